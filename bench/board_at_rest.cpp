#include "board_at_rest.h"

#include "frame_floor.h"
#include "level_board.h"

#include <chrono>
#include <fmt/format.h>

namespace wc::bench {

namespace {

// Frames run after the build and before timing: the board's start-up wait of one second is over and it is idle.
constexpr int SETTLE_FRAMES = 2 * 60;

double TimeFrames(LevelBoard& board, int frames) {
    const auto start = std::chrono::steady_clock::now();
    board.Step(frames);
    return Microseconds(std::chrono::steady_clock::now() - start) / frames;
}

} // namespace

Figure MeasureBoardAtRest(const HeadlessPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = fmt::format("board at rest (level {})", MEASURED_LEVEL);
    figure.unit = "us";
    const std::unique_ptr<LevelBoard> board = LevelBoard::Open(argv0, figure.skipped);
    if (!board) return figure;
    board->Step(SETTLE_FRAMES);
    figure.name = fmt::format("board at rest ({}, vs the headless floor)", board->Describe());
    FrameFloor floor;
    floor.Run(FLOOR_WARM_UP_FRAMES);
    const Best best =
        BestOfTurns(plan.runs, [&] { return TimeFrames(*board, plan.frames); }, [&] { return floor.Run(plan.frames); });
    figure.ours = best.ours;
    figure.floor = best.floor;
    return figure;
}

} // namespace wc::bench
