#pragma once
// Level runs: level 1 played from its build to its last move by random legal moves in play-test mode, headless,
// as the play test and level tuning play a level many times over. The goal is a hundred runs in under a second of
// one core's processor time, so the figure is the processor time of a hundred runs against that second (goal 1x);
// its name gives the runs a second of processor time.
#include "figure.h"

namespace wc::bench {

struct RunPlan {
    int levels = 100; // whole runs of the level in one timed run
    int runs = 3;     // the best run counts: the others only show what else the machine was doing
};

// The processor time of a hundred runs of the level, and the second they should fit in, in milliseconds; skipped
// when the level archive has no level 1 or the reader refuses it. `argv0` is the program's own path.
Figure MeasureLevelRuns(const RunPlan& plan, const char* argv0);

} // namespace wc::bench
