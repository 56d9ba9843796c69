// wobblecrest-trial: how often the scripted player wins each level, over a run of seeds.
//
// Each level is played from its start by the greedy player of the driver tests, once for each seed, in the real game
// headless, and counts as won when its results panel says so. The runs go side by side in child processes, one run
// each. It prints one line a level: the wins, and the moves the won runs used against the level's allowance.
//
//   wobblecrest-trial 50 51 ev_6          16 seeds each
//   wobblecrest-trial --seeds 32 12       32 seeds
//   wobblecrest-trial --levels DIR 80     level 80 from a folder of drafts
//   wobblecrest-trial --first-seed 1001 7 seeds 1001 to 1016
#include "devtools/child_jobs.h"
#include "devtools/level_names.h"
#include "tests/driver/driver.h"
#include "tests/driver/greedy_player.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <spdlog/spdlog.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* NOW = "2026-06-01T12:00:00Z";
constexpr int LOST = -1;  // a run's outcome: the moves a won run used, or one of these
constexpr int STUCK = -2; // no swap the board would take, or the driver refused the level

// One run of the level with the seed, in this process: the moves it took to win, or LOST or STUCK. `allowance`
// receives the level's moves.
int PlayOnce(const wc::LevelName& level, std::uint64_t seed, const fs::path& dataDir,
             const std::optional<fs::path>& levels, const char* argv0, int& allowance) {
    wc::RunOptions options;
    options.levels = levels;
    options.dataDir = dataDir;
    options.seed = seed;
    options.level = level.number;
    options.event = level.event;
    wc::ResolveRunOptions(options, "wobblecrest-dev");
    wc::Game game(options, true, argv0);
    wc::test::Driver driver(game, {540, 960}, wc::engine::ParseIsoTime(NOW).value());
    game.Boot();
    if (!driver.Execute("settle")["ok"].get<bool>()) return STUCK;
    json state = driver.Execute("state");
    if (!state.contains("movesLeft")) return STUCK;
    allowance = state["movesLeft"].get<int>();
    int played = 0;
    while (state["result"].is_null()) {
        if (state["movesLeft"].get<int>() <= 0) return LOST; // the offer of more moves stands: a player would stop
        if (!wc::test::PlayBestMove(driver)) return STUCK;
        ++played;
        state = driver.Execute("state");
    }
    return state["result"] == "won" ? played : LOST;
}

struct Run {
    wc::LevelName level;
    std::uint64_t seed = 0;
};

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays each level with the scripted player once for each seed and prints how often it wins"};
    std::vector<std::string> names;
    std::uint64_t seeds = 16;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    app.add_option("levels", names,
                   "levels to play: 12 for main level 12, ev_3 for event level 3, 10-20 for a run of levels")
        ->required();
    app.add_option("--seeds", seeds, "seeds 1 to N for each level (default 16)")->check(CLI::Range(1, 1000));
    std::uint64_t firstSeed = 1;
    app.add_option("--first-seed", firstSeed, "the seeds start here instead of at 1");
    std::optional<fs::path> levelFolder;
    app.add_option("--levels", levelFolder, "a folder of loose level files, read before the level archive");
    bool each = false;
    app.add_flag("--each", each, "print every run's outcome too");
    app.add_option("--jobs", jobs, "runs side by side (default half the processors)")->check(CLI::Range(1, 256));
    CLI11_PARSE(app, argc, argv);
    std::string problem;
    const std::optional<std::vector<wc::LevelName>> levels = wc::ParseLevelNames(names, false, {}, &problem);
    if (!levels) {
        fmt::print(stderr, "trial: {}\n", problem);
        return 2;
    }
    spdlog::set_level(spdlog::level::off);
    const fs::path scratch = fs::temp_directory_path() / fmt::format("wobblecrest-trial-{}", ::getpid());

    std::vector<Run> queue;
    for (const wc::LevelName& level : *levels)
        for (std::uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed)
            queue.push_back({level, seed});
    // Each child answers "moves allowance".
    std::map<std::string, std::vector<int>> outcomes;
    std::map<std::string, int> allowances;
    const auto play = [&](std::size_t i) {
        const Run& run = queue[i];
        int allowance = 0;
        const fs::path dir = scratch / fmt::format("{}-{}", run.level.Name(), run.seed);
        const int moves = PlayOnce(run.level, run.seed, dir, levelFolder, argv[0], allowance);
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        return fmt::format("{} {}\n", moves, allowance);
    };
    const auto collect = [&](std::size_t i, std::optional<std::string> answer) {
        int moves = STUCK, allowance = 0;
        if (!answer || std::sscanf(answer->c_str(), "%d %d", &moves, &allowance) != 2) moves = STUCK;
        const std::string name = queue[i].level.Name();
        outcomes[name].push_back(moves);
        if (each)
            fmt::print("level {} seed {}: {}\n", name, queue[i].seed,
                       moves >= 0      ? fmt::format("won in {} moves", moves)
                       : moves == LOST ? "lost"
                                       : "stuck");
        if (allowance > 0) allowances[name] = allowance;
    };
    if (!wc::RunChildJobs(queue.size(), jobs, play, collect)) return 1;
    std::error_code ignored;
    fs::remove_all(scratch, ignored);

    for (const wc::LevelName& level : *levels) {
        std::vector<int>& runs = outcomes[level.Name()];
        std::vector<int> won;
        for (const int moves : runs)
            if (moves >= 0) won.push_back(moves);
        std::ranges::sort(won);
        const auto stuck = std::ranges::count(runs, STUCK);
        std::string line = fmt::format("level {:>5}: won {:>2} of {}", level.Name(), won.size(), runs.size());
        if (!won.empty())
            line += fmt::format(", moves used {}..{} (median {}) of {}", won.front(), won.back(), won[won.size() / 2],
                                allowances[level.Name()]);
        if (stuck > 0) line += fmt::format(", {} stuck", stuck);
        fmt::print("{}\n", line);
    }
    return 0;
}
