// The player's program: the game in a window.
#include "platform/window.h"
#include "scenes/game.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
constexpr int WINDOW_WIDTH = 540, WINDOW_HEIGHT = 960; // half the design size: fits most desktops
}

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("wobblecrest"));
    CLI::App app{"Wobblecrest: a match-3 game about cakes"};
    wc::RunOptions options;
    wc::AddRunOptions(app, options, "wobblecrest");
    int width = WINDOW_WIDTH, height = WINDOW_HEIGHT;
    app.add_option("--width", width, "window width in pixels")->check(CLI::Range(200, 8000));
    app.add_option("--height", height, "window height in pixels")->check(CLI::Range(200, 8000));
    CLI11_PARSE(app, argc, argv);
    wc::ResolveRunOptions(options, "wobblecrest");

    // The game comes before the window because the window is given its content; on the way out the
    // window is destroyed first, while the game still exists.
    wc::Game game(options, false, argv[0]);
    wc::platform::Window window("Wobblecrest", width, height, game.Content());
    if (!window.Valid()) return 1;
    // The world gets the window's real output size, which can differ from the width and height
    // asked for, before Boot starts the game.
    game.World().SetScreenSize(window.Device().OutputSize());
    game.Boot();
    window.Run(game.World());
    return 0;
}
