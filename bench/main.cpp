// The benchmark: what a frame of ours costs, each figure as a multiple of a floor measured in the same run.
//
// Speed is a figure here, never a pass or a fail: the program prints every figure with its goal and ends well
// whether the goals were met or not. `--quick` runs every measurement briefly, for a smoke run.
#include "board_at_rest.h"
#include "board_build.h"
#include "broken_sync.h"
#include "busy_move.h"
#include "combo_frame.h"
#include "drawn_frame.h"
#include "figure.h"
#include "headless_frame.h"
#include "level_runs.h"
#include "map_figures.h"
#include "one_move.h"
#include "peak_memory.h"
#include "playtest_figures.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fmt/format.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace {

// A smoke run: enough frames to exercise every path, few enough to take well under a second in all.
constexpr wc::bench::HeadlessPlan QUICK_HEADLESS{.frames = 20'000, .runs = 3};
constexpr wc::bench::DrawnPlan QUICK_DRAWN{.warmUpFrames = 3, .frames = 10};
constexpr wc::bench::BuildPlan QUICK_BUILD{.builds = 100, .runs = 3};
constexpr wc::bench::MovePlan QUICK_MOVES{.moves = 30, .runs = 2};
constexpr wc::bench::RunPlan QUICK_RUNS{.levels = 3, .runs = 1};
constexpr wc::bench::ComboPlan QUICK_COMBO{.runs = 1};
constexpr wc::bench::PlaytestPlan QUICK_PLAYTEST{
    .runs = 5, .tries = 1, .archiveRuns = 1, .wholeArchive = false, .maxJobs = 4};
constexpr wc::bench::MapPlan QUICK_MAP{.bootRuns = 1, .framesPerWorld = 1, .drawBoot = false};
// The software renderer takes a tenth of a second a frame at 1080 by 1920: only the frames that show are drawn.
constexpr wc::bench::MemoryPlan QUICK_MEMORY{.levelMoves = 1, .framesPerWorld = 0, .shownFrames = 5, .drawAll = false};

} // namespace

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt("wobblecrest-bench"));
    CLI::App app{"Wobblecrest's benchmark: each frame's cost as a ratio to a floor measured in the same run.\n"
                 "The drawn frame needs a display (run it under xvfb-run); without one it is skipped."};
    bool quick = false;
    app.add_flag("--quick", quick, "run each measurement briefly (a smoke run; the figures are rough)");
    std::string peakChild;
    app.add_option("--peak-memory", peakChild, "(the benchmark's own child process) measure one peak: map or level")
        ->group("");
    CLI11_PARSE(app, argc, argv);
    if (!peakChild.empty())
        return wc::bench::RunPeakMemoryChild(peakChild, quick ? QUICK_MEMORY : wc::bench::MemoryPlan{}, argv[0]);

    std::vector<wc::bench::Figure> figures;
    const auto report = [&](wc::bench::Figure figure) {
        fmt::print("{}\n", wc::bench::FigureLine(figure));
        std::fflush(stdout);
        figures.push_back(std::move(figure));
    };
    report(wc::bench::MeasureHeadlessFrame(quick ? QUICK_HEADLESS : wc::bench::HeadlessPlan{}));
    report(wc::bench::MeasureBoardAtRest(quick ? QUICK_HEADLESS : wc::bench::HeadlessPlan{}, argv[0]));
    report(wc::bench::MeasureBoardBuild(quick ? QUICK_BUILD : wc::bench::BuildPlan{}, argv[0]));
    report(wc::bench::MeasureOneMove(quick ? QUICK_MOVES : wc::bench::MovePlan{}, argv[0]));
    report(wc::bench::MeasureBusyMove(quick ? QUICK_MOVES : wc::bench::MovePlan{}, argv[0]));
    report(wc::bench::MeasureLevelRuns(quick ? QUICK_RUNS : wc::bench::RunPlan{}, argv[0]));
    report(wc::bench::MeasurePlaytestRuns(quick ? QUICK_PLAYTEST : wc::bench::PlaytestPlan{}, argv[0]));
    report(wc::bench::MeasureArchivePlaytest(quick ? QUICK_PLAYTEST : wc::bench::PlaytestPlan{}, argv[0]));
    report(wc::bench::MeasureDrawnFrame(quick ? QUICK_DRAWN : wc::bench::DrawnPlan{}, argv[0]));
    for (wc::bench::Figure& figure : wc::bench::MeasureBombCombo(quick ? QUICK_COMBO : wc::bench::ComboPlan{},
                                                                 quick ? QUICK_DRAWN : wc::bench::DrawnPlan{}, argv[0]))
        report(std::move(figure));
    report(wc::bench::MeasureBootToMap(quick ? QUICK_MAP : wc::bench::MapPlan{}, argv[0]));
    for (wc::bench::Figure& figure : wc::bench::MeasureMapScroll(quick ? QUICK_MAP : wc::bench::MapPlan{},
                                                                 quick ? QUICK_DRAWN : wc::bench::DrawnPlan{}, argv[0]))
        report(std::move(figure));
    for (wc::bench::Figure& figure : wc::bench::MeasureBrokenSync({}, argv[0]))
        report(std::move(figure));
    for (wc::bench::Figure& figure : wc::bench::MeasurePeakMemory(quick))
        report(std::move(figure));
    fmt::print("\n{}", wc::bench::FigureTable(figures));
    return 0;
}
