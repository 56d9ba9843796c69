/*
 * Runs two developer commands on the level data as the running game sees it. Both go through
 * StartManager, which loads the boot scene and checks that there is something to read, before a
 * helper does the actual work. A failure ends in a log line and status 1, while a finished run
 * prints its result on standard output and returns 0.
 */
#include "devtools/level_commands.h"

#include "core/game_manager.h"
#include "devtools/level_modes.h"
#include "devtools/score_fixer.h"
#include "engine/world.h"
#include "platform/content.h"

#include <fmt/format.h>
#include <iostream>
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>

namespace wc {

namespace {

constexpr double ONE_FRAME = 1.0 / 60;
constexpr const char* BOOT_SCENE = "FirstScene";

// Starts the boot scene's game manager; null, said in one line, when there are no levels to read `forWhat` from.
const GameManager* StartManager(engine::World& world, const platform::Content& content, std::string_view forWhat) {
    world.LoadScene(BOOT_SCENE);
    world.Step(ONE_FRAME); // the manager opens the archive when it starts
    const GameManager* manager = GameManager::Instance();
    // A manager may be there without any levels, so both are checked. Null tells the caller to
    // stop, and the reason is already logged by then.
    if (!manager || !content.HasLevels()) {
        spdlog::error("no level archive to read {} from", forWhat);
        return nullptr;
    }
    return manager;
}

} // namespace

int RunModes(engine::World& world, const platform::Content& content, const std::filesystem::path& dataDir) {
    const GameManager* manager = StartManager(world, content, "the modes");
    if (!manager) return 1;
    std::string problem;
    if (!ReadAllLevelMode(*manager, dataDir, &problem)) {
        spdlog::error("{}", problem);
        return 1;
    }
    std::cout << (GetLevelPath(dataDir) / "LevelMode.txt").string() << '\n';
    return 0;
}

int RunFixScores(engine::World& world, const platform::Content& content, const std::filesystem::path& folder,
                 bool projectFolder) {
    // Tested before the boot scene is loaded, so a missing project folder is reported without
    // opening a level. Any other folder goes on to FixScore unchecked.
    if (projectFolder && !std::filesystem::is_directory(folder)) {
        spdlog::error("the project's level folder {} is not there: name one with --out", folder.string());
        return 1;
    }
    if (!StartManager(world, content, "the levels")) return 1;
    std::string problem;
    const auto report = FixScore(folder, &problem);
    if (!report) {
        spdlog::error("{}", problem);
        return 1;
    }
    std::cout << fmt::format("wrote {} levels to {}; the star scores of {} changed\n", report->written, folder.string(),
                             report->changedLevels.size());
    return 0;
}

} // namespace wc
