/*
 * Load finds a template by name and keeps it in m_GO, which Instantiate reuses; both spawn through
 * MakeCopies.
 */
#include "devtools/test_scene.h"

#include "engine/world.h"

#include <spdlog/spdlog.h>

namespace wc {

void TestScene::Load() {
    const auto found = m_Resources.find(PREFAB);
    // A failed lookup leaves m_GO alone, so Instantiate goes on copying the earlier template.
    if (found == m_Resources.end()) {
        spdlog::warn("the test scene has no template {}", PREFAB);
        return;
    }
    m_GO = found->second;
    MakeCopies(*m_GO);
}

void TestScene::Instantiate() {
    if (m_GO) MakeCopies(*m_GO);
}

void TestScene::ReloadScene() {
    GetWorld().LoadScene(SCENE);
}

void TestScene::MakeCopies(const engine::Template& made) {
    engine::World& world = GetWorld();
    for (int i = 0; i < COPIES; ++i)
        world.Instantiate(made, nullptr, {0, 0, 0});
}

} // namespace wc
