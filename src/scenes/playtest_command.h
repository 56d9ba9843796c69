#pragma once
// The developers' program's "playtest" command: each named level play-tested headless (`PlaytestLevel`), side by side
// in child processes, each on a data folder of its own so that no two share a settings store. Each level's report is
// printed in the order the levels were named, as soon as it and those before it are in, and the data folders go
// afterwards.
#include "devtools/play_test.h"
#include "scenes/run_options.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace wc {

struct PlaytestCommand {
    std::vector<std::string> levels; // the words that name them: 12 (an event level with --event), ev_3, 10-20, all
    int runs = PLAYTEST_RUNS;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    bool json = false; // each level's report as one JSON line, every run's moves in it, for the tuning tools
};

// Play-tests the levels with the content, levels folder, seed and config of `options`, under its data folder;
// `argv0` is the program's own path. Answers the exit status: 1 when a word names no level or a named level has no
// file (said in one line), or when a level could not be played to its end, else 0.
int RunPlaytest(const PlaytestCommand& command, const RunOptions& options, const char* argv0);

} // namespace wc
