// The board's own effects: the praise after a good move, the dance of the pieces an order asks for, the slow motion
// and the star shower.
#include "board/board.h"
#include "board/effects/cheering_text.h"
#include "board/tile.h"
#include "core/simple_pool.h"
#include "engine/camera.h"
#include "engine/random.h"
#include "engine/world.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace wc {

namespace {

constexpr float CHEER_SECONDS = 2;
constexpr float CHEER_SCALE = 2;
constexpr const char* CHEER_POOL = "CheeringText";
constexpr int HIGHEST_COLOUR = 5;

constexpr float SLOW_START_SECONDS = 0.1f;
constexpr float SLOW_DOWN_SPEED = 10; // of the curve's parameter a second: a tenth of a second
constexpr float SLOWEST_SCALE = 0.2f;
constexpr float SLOW_HOLD_SECONDS = 0.2f;
constexpr float SPEED_UP_SPEED = 5; // a fifth of a second

constexpr float STAR_GAP_SECONDS = 0.9f;
constexpr float STAR_LIFE_SECONDS = 3;
constexpr float STAR_CLEAR_RADIUS = 4; // no star this close to the middle of the world
constexpr float STAR_TOP_MARGIN = 2;
constexpr int STAR_ATTEMPTS = 1000;

engine::Routine DestroyAfter(engine::World& world, engine::Handle<engine::GameObject> object, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* o = object.Get()) world.Destroy(*o);
}

} // namespace

engine::Routine Board::ShowCheeringText(int score) {
    m_CheeringTextOn = true;
    engine::GameObject* text = SimplePool::Has(CHEER_POOL) ? SimplePool::Spawn(CHEER_POOL, {0, 0, 0}, 0) : nullptr;
    const engine::Handle<engine::GameObject> shown = text ? text->Self() : engine::Handle<engine::GameObject>{};
    if (text) {
        if (auto* cheer = text->GetComponent<CheeringText>()) cheer->SetScore(score);
        text->SetLocalScale(glm::vec3(CHEER_SCALE));
    }
    co_await engine::WaitSeconds{CHEER_SECONDS};
    if (engine::GameObject* o = shown.Get()) SimplePool::Despawn(*o);
    m_CheeringTextOn = false;
}

void Board::PlaySelfie(TileType kind, int color) {
    if (color > HIGHEST_COLOUR) return;
    for (const auto& handle : m_CellMat) {
        const Cell* cell = handle.Get();
        Tile* tile = cell ? cell->GetTile() : nullptr;
        if (tile && tile->Type() == kind && tile->Color() == color) tile->PlaySelfie();
    }
}

void Board::PlaySlowMotion() {
    GetWorld().StartRoutine(Object(), coSlowMotion());
}

engine::Routine Board::coSlowMotion() {
    engine::FrameTime& time = GetWorld().Time();
    co_await engine::WaitSeconds{SLOW_START_SECONDS};
    for (float t = 0; t < 1;) {
        t = std::min(t + SLOW_DOWN_SPEED * time.deltaTime, 1.f);
        time.timeScale = SLOWEST_SCALE + (1 - SLOWEST_SCALE) * (1 - t); // 1 - 0.8 t, exactly a fifth at the end
        co_await engine::NextFrame{};
    }
    co_await engine::WaitSeconds{SLOW_HOLD_SECONDS};
    for (float t = 0; t < 1;) {
        t = std::min(t + SPEED_UP_SPEED * time.deltaTime, 1.f);
        time.timeScale = SLOWEST_SCALE + (1 - SLOWEST_SCALE) * t;
        co_await engine::NextFrame{};
    }
}

engine::Routine Board::PlayFxStarEffect() {
    engine::World& world = GetWorld();
    for (;;) {
        const auto found = m_Templates.pooled.find(STAR_SHOWER_TEMPLATE);
        if (found == m_Templates.pooled.end()) co_return;
        const engine::Camera* camera = world.FindComponent<engine::Camera>();
        const float h = camera ? camera->m_HalfHeight : engine::DESIGN_HALF_HEIGHT;
        const glm::ivec2 screen = world.ScreenSize();
        const float w = screen.y > 0 ? h / float(screen.y) * float(screen.x) : h;
        engine::Random& random = world.DecorRandom();
        glm::vec3 at{0};
        bool placed = false;
        // A screen too small to leave room outside the middle shows no star this time, instead of drawing for ever.
        for (int attempt = 0; attempt < STAR_ATTEMPTS && !placed; ++attempt) {
            at = {random.Range(1 - w, w + 1), random.Range(0.f, h - STAR_TOP_MARGIN), 0};
            placed = glm::length(at) >= STAR_CLEAR_RADIUS;
        }
        if (placed) {
            // Around the middle of the screen, wherever the camera stands.
            if (camera) at += camera->Object().Position() * glm::vec3(1, 1, 0);
            engine::GameObject& star = world.Instantiate(found->second, nullptr, at, 0);
            world.StartRoutine(star, DestroyAfter(world, star.Self(), STAR_LIFE_SECONDS));
        }
        co_await engine::WaitSeconds{STAR_GAP_SECONDS};
    }
}

} // namespace wc
