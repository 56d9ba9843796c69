#pragma once
// One level play-tested headless, as the developers' program and the benchmark play it: a run of the game of its own
// (it needs a process to itself, see `devtools/child_jobs.h`), opened straight in the play scene on the level with
// the play-test request set, its frames stepped at a fixed 1/60 s as fast as the processor allows until the play
// test has counted its last run. The run is a function of the options' seed and the level.
#include "devtools/level_names.h"
#include "devtools/playtest_report.h"
#include "scenes/run_options.h"

namespace wc {

// The longest one run of the play test may take, in game time, before the level is reported stuck.
inline constexpr double PLAYTEST_RUN_LIMIT_SECONDS = 20 * 60;

// Play-tests the level with `runs` runs; `options` gives the data folder, the seed, the config and the levels
// folder. `argv0` is the program's own path, which the content asks for.
PlaytestReport PlaytestLevel(const RunOptions& options, const LevelName& level, int runs, const char* argv0);

} // namespace wc
