#pragma once
// A run whose levels are the loose files of a folder, with the boot scene's game manager started on them and nothing
// else: what the level tools read the levels through. Each test has a scratch folder of its own, with an empty
// content folder and a levels folder to copy shipped levels into; it goes with the test, whatever its outcome.
#include "core/game_manager.h"
#include "engine/world.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "tests/support/read_whole.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wc::testing {

class LooseLevels : public ::testing::Test {
protected:
    // `prefix` names the scratch folder and `argv0` stands for the program's path.
    LooseLevels(std::string_view prefix, const char* argv0) : m_Scratch(prefix), m_Argv0(argv0) {
        std::filesystem::create_directories(m_Dir / "content");
        std::filesystem::create_directories(m_Dir / "levels");
    }
    void TearDown() override {
        m_World.reset();
        m_Content.reset();
    }

    // Starts the game manager on the loose levels of `levels`; it throws, failing the test, when none starts.
    GameManager& Start(const std::filesystem::path& levels) {
        m_Content = std::make_unique<platform::Content>(m_Dir / "content", levels, m_Argv0);
        m_Store = platform::SettingsStore::Open(":memory:");
        m_World = std::make_unique<engine::World>(engine::World::Options{.seed = 1});
        m_World->RegisterScene("FirstScene", [this](engine::World& w, engine::Scene&) {
            w.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
        });
        m_World->LoadScene("FirstScene");
        m_World->Step(ONE_FRAME);
        if (!GameManager::Instance()) throw std::runtime_error("the game manager did not start");
        return *GameManager::Instance();
    }
    // The same on the scratch folder's own levels.
    GameManager& Start() { return Start(m_Dir / "levels"); }
    // Copies shipped level `from` in as level `to`.
    void Ship(int from, int to) {
        std::filesystem::copy_file(Shipped(from), m_Dir / "levels" / fmt::format("{}.json", to));
    }
    // The shipped file of a level.
    static std::filesystem::path Shipped(int level) {
        return std::filesystem::path(WOBBLE_LEVELS_DIR) / fmt::format("{}.json", level);
    }

    static constexpr double ONE_FRAME = 1.0 / 60;

    ScratchFolder m_Scratch;
    const std::filesystem::path m_Dir = m_Scratch.Path();
    std::unique_ptr<platform::Content> m_Content;
    std::unique_ptr<platform::SettingsStore> m_Store;
    std::unique_ptr<engine::World> m_World;

private:
    const char* m_Argv0;
};

} // namespace wc::testing
