#include "core/simple_pool.h"

#include "engine/drawable.h"
#include "engine/world.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {
// The pool of pieces: its spawns reset the piece.
constexpr std::string_view TILE_POOL = "Tile";
} // namespace

std::unique_ptr<SimplePool::Pools> SimplePool::pools;
bool SimplePool::s_EndsWithRun = false;

void SimplePool::Init(const engine::Template& tmpl, int qty, std::string_view name) {
    if (!pools) pools = std::make_unique<Pools>();
    // Once per run, however often the pools are released and made again in it (every level does so).
    if (engine::World* world = engine::World::Current(); world && !s_EndsWithRun) {
        s_EndsWithRun = true;
        world->AtEnd([] {
            pools.reset();
            s_EndsWithRun = false;
        });
    }
    if (!tmpl.build || pools->contains(name)) return;
    auto pool = std::make_shared<Pool>();
    pool->name = std::string(name);
    pool->template_ = tmpl;
    pool->inactive.reserve(std::size_t(std::max(qty, 0)));
    pools->emplace(std::string(name), std::move(pool));
}

void SimplePool::Preload(const engine::Template& tmpl, int qty, std::string_view name) {
    Init(tmpl, qty, name);
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < qty; ++i)
        if (engine::GameObject* obj = Spawn(name, glm::vec3(0), 0)) spawned.push_back(obj);
    for (engine::GameObject* obj : spawned)
        Despawn(*obj);
}

engine::GameObject* SimplePool::Spawn(std::string_view name, glm::vec3 pos, float rot) {
    const auto found = pools ? pools->find(name) : Pools::iterator{};
    if (!pools || found == pools->end()) { // every pool is preloaded before use: this is the caller's mistake
        spdlog::warn("no object pool named '{}': nothing spawned", name);
        return nullptr;
    }
    const std::shared_ptr<Pool> pool = found->second;
    engine::GameObject* obj = nullptr;
    // A returned object destroyed since (with its scene, say) is skipped.
    while (!obj && !pool->inactive.empty()) {
        obj = pool->inactive.back().Get();
        pool->inactive.pop_back();
    }
    if (!obj) {
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        obj = &world->Instantiate(pool->template_, nullptr, pos, rot);
        obj->SetName(fmt::format("{} ({})", pool->template_.name, pool->nextId++));
        obj->AddComponent<PoolMember>(pool);
    }
    obj->SetPosition(pos);
    obj->SetRotation(rot); // in the world, whatever parent a caller has put it under since its last use
    obj->SetActive(true);
    if (pool->name == TILE_POOL)
        if (auto* piece = obj->GetComponent<Poolable>()) piece->ResetFromPool();
    return obj;
}

void SimplePool::Despawn(engine::GameObject& obj) {
    const auto* member = obj.GetComponent<PoolMember>();
    const std::shared_ptr<Pool> pool = member ? member->myPool.lock() : nullptr;
    if (!pool) {
        obj.GetWorld().Destroy(obj);
        return;
    }
    obj.SetActive(false);
    if (!pool->inactive.empty() && pool->inactive.back().Get() == &obj) return; // already returned
    // A flight cut short leaves its lift over the head-up display behind: the next use starts in the world's layer.
    if (auto* lifted = obj.GetComponent<engine::DrawLayer>()) lifted->SetEnabled(false);
    obj.EndUse();
    pool->inactive.push_back(obj.Self());
}

void SimplePool::Release() {
    if (!pools) return;
    for (auto& [name, pool] : *pools)
        pool->inactive.clear();
    pools.reset();
}

} // namespace wc
