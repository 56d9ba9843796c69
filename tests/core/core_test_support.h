#pragma once
// What the tests of the shared state lean on: a headless run with scenes made on the spot, and the log captured.
#include "engine/world.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace wc::testing {

constexpr double FRAME = 1.0 / 60;

// A headless run, seeded, with a scene loaded from a builder given on the spot.
class RunTest : public ::testing::Test {
protected:
    // Registers and loads a scene of that name built by `build`.
    engine::Scene& Load(const std::string& name, engine::SceneBuilder build,
                        engine::LoadMode mode = engine::LoadMode::Single) {
        world.RegisterScene(name, std::move(build));
        engine::Scene* scene = world.LoadScene(name, mode);
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(FRAME);
    }
    engine::GameObject& Named(std::string_view name) {
        engine::GameObject* found = world.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    engine::World world{engine::World::Options{.seed = 1}};
};

} // namespace wc::testing
