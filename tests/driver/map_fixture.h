#pragma once
// The game under the test driver for the map's tests: a run of its own on a scratch data folder, headless at 540 by
// 960 with a seed, booted from its boot screen with the wall clock where the test sets it, and the way into the main
// map that a returning player takes. The scratch folder goes with the test, whatever its outcome.
#include "scenes/game.h"
#include "tests/driver/driver.h"
#include "tests/support/scratch_folder.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wc {
class UIProgMap;
namespace engine {
class GameObject;
}
} // namespace wc

namespace wc::test {

class MapFixture : public ::testing::Test {
protected:
    // Runs the game with `seed`; `prefix` names the scratch folder and `argv0` stands for the program's path.
    MapFixture(std::string_view prefix, std::uint64_t seed, const char* argv0)
        : m_Scratch(prefix), m_Seed(seed), m_Argv0(argv0) {}

    void TearDown() override { StopGame(); }

    // Ends the run there is and boots a new one on the same data folder, the wall clock at `now`; `config`, when
    // given, is written as the service settings.
    void BootGame(const char* now, const std::optional<nlohmann::json>& config = std::nullopt);
    // Ends the run, the driver first; the data folder stays for the next.
    void StopGame();
    // The driver's reply to one command line.
    virtual nlohmann::json Run(std::string_view line) { return m_Driver->Execute(line); }
    // Switches to the main map (or to `scene`) as a returning player enters it, level popups allowed at once, and
    // lets it come to rest.
    UIProgMap& EnterMap(const char* scene = "ProgMap");
    // Whether a JSON list of names holds `name`.
    static bool Has(const nlohmann::json& list, const std::string& name);
    // The object of that name in any loaded scene, shown or not; null when there is none.
    engine::GameObject* Object(const std::string& name);

    wc::testing::ScratchFolder m_Scratch;
    const std::filesystem::path m_Dir = m_Scratch.Path();
    std::unique_ptr<Game> m_Game;
    std::unique_ptr<Driver> m_Driver;

private:
    std::uint64_t m_Seed;
    const char* m_Argv0;
};

} // namespace wc::test
