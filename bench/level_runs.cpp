#include "level_runs.h"

#include "level_play.h"

#include <ctime>
#include <fmt/format.h>

namespace wc::bench {

namespace {

constexpr int GOAL_RUNS = 100;         // the goal's runs
constexpr double GOAL_BUDGET_MS = 1e3; // the processor time they should fit in
constexpr double LEVEL_RUNS_GOAL = 1;
constexpr int WARM_UP_LEVELS = 2;

// This process's processor time so far, in milliseconds.
double CpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Plays `levels` whole runs of the level, each from its build to its last move; answers processor milliseconds a
// run, and counts the moves played.
double TimeRuns(LevelPlay& play, int levels, long& moves) {
    const double start = CpuMilliseconds();
    for (int i = 0; i < levels; ++i) {
        play.NewRun();
        while (play.CanPlay()) {
            play.PlayMove();
            ++moves;
        }
    }
    return (CpuMilliseconds() - start) / levels;
}

} // namespace

Figure MeasureLevelRuns(const RunPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = fmt::format("level runs (level {})", MEASURED_LEVEL);
    figure.unit = "ms";
    const std::unique_ptr<LevelPlay> play = LevelPlay::Open(argv0, figure.skipped);
    if (!play) return figure;
    long moves = 0;
    TimeRuns(*play, WARM_UP_LEVELS, moves);
    moves = 0;
    double best = 0;
    for (int run = 0; run < plan.runs; ++run) {
        const double perRun = TimeRuns(*play, plan.levels, moves);
        best = run == 0 ? perRun : std::min(best, perRun);
    }
    figure.name = fmt::format("level runs ({}, {} moves, play test: {:.0f} runs/s of CPU; {} runs vs 1 s)",
                              play->Describe(), play->MovesPerRun(), 1e3 / best, GOAL_RUNS);
    figure.ours = best * GOAL_RUNS;
    figure.floor = GOAL_BUDGET_MS;
    figure.goal = LEVEL_RUNS_GOAL;
    KeepAlive(float(moves));
    return figure;
}

} // namespace wc::bench
