#pragma once
// The play test's figures. Runs: a hundred play-test runs of a 25-move level, headless in this process, their
// processor time against a second of one core (goal 0.3x). Archive: every level of the archive play-tested by the
// developers' program with a job on each core, its time against the time one job takes for the same work shared out
// perfectly over the cores, both measured in this run; the goal 1.25x is a speed-up of at least 0.8 times the cores.
// Its name gives the levels a second and the speed-up.
#include "figure.h"

namespace wc::bench {

struct PlaytestPlan {
    int runs = 100;           // play-test runs of the level, timed
    int tries = 3;            // the best try counts
    int archiveRuns = 10;     // runs of each level in the archive figure
    bool wholeArchive = true; // false: only the first levels, one for each job (quick)
    unsigned maxJobs = 0;     // 0: one job for each processor
};

// The runs figure; skipped when the level cannot be play-tested. `argv0` is the program's own path.
Figure MeasurePlaytestRuns(const PlaytestPlan& plan, const char* argv0);
// The archive figure, from the developers' program beside this one; skipped when it is missing or fails.
Figure MeasureArchivePlaytest(const PlaytestPlan& plan, const char* argv0);

} // namespace wc::bench
