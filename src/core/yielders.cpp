#include "core/yielders.h"

#include "engine/world.h"

#include <memory>
#include <unordered_map>

namespace wc {

namespace {

constexpr std::size_t EXPECTED_DISTINCT_WAITS = 100;
constexpr float EXPLOSION_STEP_SECONDS = 0.05f;

struct Waits {
    // Keyed by the exact float asked for. Map nodes stay put as it grows, so handed-out references stay good.
    std::unordered_map<float, engine::WaitSeconds> _timeInterval;
    engine::EndOfFrame _endOfFrame;

    Waits() { _timeInterval.reserve(EXPECTED_DISTINCT_WAITS); }
};
std::unique_ptr<Waits> g_Waits;

Waits& Shared() {
    if (!g_Waits) {
        g_Waits = std::make_unique<Waits>();
        if (engine::World* world = engine::World::Current()) world->AtEnd([] { g_Waits.reset(); });
    }
    return *g_Waits;
}

} // namespace

const engine::EndOfFrame& Yielders::EndOfFrame() {
    return Shared()._endOfFrame;
}

const engine::WaitSeconds& Yielders::Get(float seconds) {
    auto& waits = Shared()._timeInterval;
    return waits.try_emplace(seconds, engine::WaitSeconds{seconds}).first->second;
}

const engine::WaitSeconds& Yielders::ExplosionStep() {
    return Get(EXPLOSION_STEP_SECONDS);
}

} // namespace wc
