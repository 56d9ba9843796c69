// The developers' program: the game with the frame-time line over it, and the tools that are never reached from the
// game's own flow: the stress test, the level mode list and the engine's test scenes.
#include "core/game_manager.h"
#include "devtools/level_modes.h"
#include "devtools/stress_test.h"
#include "platform/window.h"
#include "scenes/dev_scenes.h"
#include "scenes/game.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {

constexpr int WINDOW_WIDTH = 540, WINDOW_HEIGHT = 960; // half the design size: fits most desktops
constexpr const char* APP_FOLDER = "wobblecrest-dev";
constexpr double ONE_FRAME = 1.0 / 60;

// Writes the level mode list from the level archive, headless; answers the exit status.
int WriteModes(wc::Game& game) {
    game.World().LoadScene("FirstScene");
    game.World().Step(ONE_FRAME); // the manager opens the archive when it starts
    const wc::GameManager* manager = wc::GameManager::Instance();
    if (!manager || !game.Content().HasLevels()) {
        spdlog::error("no level archive to read the modes from");
        return 1;
    }
    std::string problem;
    if (!wc::ReadAllLevelMode(*manager, game.Options().dataDir, &problem)) {
        spdlog::error("{}", problem);
        return 1;
    }
    std::cout << (wc::GetLevelPath(game.Options().dataDir) / "LevelMode.txt").string() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt(APP_FOLDER));
    CLI::App app{"Wobblecrest for its developers: the game with its frame times, and the developer tools"};
    wc::RunOptions options;
    wc::AddRunOptions(app, options, APP_FOLDER);
    int width = WINDOW_WIDTH, height = WINDOW_HEIGHT;
    app.add_option("--width", width, "window width in pixels")->check(CLI::Range(200, 8000));
    app.add_option("--height", height, "window height in pixels")->check(CLI::Range(200, 8000));
    CLI::App* modes = app.add_subcommand(
        "modes", "write the level mode list of the level archive to <data-dir>/Resources/LevelMode.txt and exit");
    CLI::App* stress = app.add_subcommand("stress", "walk the play scene and the map through every level, 3 s apart");
    CLI::App* scene = app.add_subcommand("scene", "open one of the engine's test scenes");
    std::string sceneName;
    scene->add_option("name", sceneName, "TestEase, TestForce, TestScene or TestColor")
        ->required()
        ->check(CLI::IsMember(std::vector<std::string>(wc::DEV_SCENES.begin(), wc::DEV_SCENES.end())));
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    wc::ResolveRunOptions(options, APP_FOLDER);

    wc::Game game(options, modes->parsed(), argv[0]);
    if (modes->parsed()) return WriteModes(game);

    wc::RegisterDevScenes(game.World());
    wc::platform::Window window("Wobblecrest (developer)", width, height, game.Content());
    if (!window.Valid()) return 1;
    game.World().SetScreenSize(window.Device().OutputSize());
    if (scene->parsed()) {
        game.World().LoadScene("FirstScene");
        game.World().LoadScene(sceneName);
    } else {
        game.Boot();
    }
    wc::AddFPSDisplay(game.World());
    if (stress->parsed()) wc::StressTest(*wc::GameManager::Instance());
    window.Run(game.World());
    return 0;
}
