// wobblecrest-drive: the game headless, driven by one command a line on standard input.
#include "tests/driver/driver.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {
constexpr const char* DEFAULT_NOW = "2026-06-01T12:00:00Z"; // a fixed wall clock: a run is a function of its input
}

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("drive"));
    CLI::App app{"Runs Wobblecrest headless and takes one command a line (wait, settle, swap, cell, tap, drag, back, "
                 "type, now, get, set, shot, state); answers each with one line of JSON"};
    wc::RunOptions options;
    wc::AddRunOptions(app, options, "wobblecrest-dev");
    std::string size = "540x960", now = DEFAULT_NOW;
    app.add_option("--size", size, "window size in pixels, WxH (default 540x960)");
    app.add_option("--now", now, "the wall clock's start, ISO 8601 (default " + std::string(DEFAULT_NOW) + ")");
    CLI11_PARSE(app, argc, argv);
    if (options.seed == 0) options.seed = 1;
    wc::ResolveRunOptions(options, "wobblecrest-dev");

    int w = 0, h = 0;
    char x = 0;
    std::istringstream sizeText(size);
    if (!(sizeText >> w >> x >> h) || x != 'x' || w < 16 || h < 16 || w > 8192 || h > 8192) {
        std::cerr << "drive: --size must be WxH, e.g. 540x960\n";
        return 2;
    }
    const auto start = wc::engine::ParseIsoTime(now);
    if (!start) {
        std::cerr << "drive: --now is not an ISO 8601 date and time\n";
        return 2;
    }

    wc::Game game(options, true, argv[0]);
    wc::test::Driver driver(game, {w, h}, *start);
    game.Boot();
    for (std::string line; std::getline(std::cin, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << driver.Answer(line) << std::endl; // flushed: the caller reads it at once
        if (game.World().QuitRequested()) break;       // the player quit the game
    }
    return 0;
}
