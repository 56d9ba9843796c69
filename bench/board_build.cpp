#include "board_build.h"

#include "board/level_info.h"
#include "level_board.h"

#include <chrono>
#include <fmt/format.h>

namespace wc::bench {

namespace {

constexpr int WARM_UP_BUILDS = 20;

// Times `count` calls of `work`, with a frame of the world after each outside the timing (the board's start-up
// routine ends there and what the last build took down goes); answers microseconds per call.
template <class Work> double TimeEach(LevelBoard& board, int count, Work&& work) {
    std::chrono::steady_clock::duration spent{};
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        spent += std::chrono::steady_clock::now() - start;
        board.Step(1);
    }
    return Microseconds(spent) / count;
}

} // namespace

Figure MeasureBoardBuild(const BuildPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = fmt::format("board build (level {})", MEASURED_LEVEL);
    figure.unit = "us";
    const std::unique_ptr<LevelBoard> board = LevelBoard::Open(argv0, figure.skipped);
    if (!board) return figure;
    figure.name = fmt::format("board build ({}, vs parsing its document)", board->Describe());
    const auto build = [&] { board->Build(); };
    const auto parse = [&] { KeepAlive(float(LevelInfo::LoadFromJson(board->Document())->m_Width)); };
    TimeEach(*board, WARM_UP_BUILDS, build);
    TimeEach(*board, WARM_UP_BUILDS, parse);
    const Best best = BestOfTurns(
        plan.runs, [&] { return TimeEach(*board, plan.builds, build); },
        [&] { return TimeEach(*board, plan.builds, parse); });
    figure.ours = best.ours;
    figure.floor = best.floor;
    return figure;
}

} // namespace wc::bench
