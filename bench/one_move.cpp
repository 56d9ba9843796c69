#include "one_move.h"

#include "frame_floor.h"
#include "level_play.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace wc::bench {

namespace {

constexpr int WARM_UP_MOVES = 20;

struct Timed {
    double micros = 0; // per move
    long frames = 0;   // in all
};

// Plays `moves` moves, each timed alone; a level out of moves starts again, outside the timing.
Timed TimeMoves(LevelPlay& play, int moves) {
    Timed timed;
    std::chrono::steady_clock::duration spent{};
    for (int i = 0; i < moves; ++i) {
        if (!play.CanPlay()) play.NewRun();
        const auto start = std::chrono::steady_clock::now();
        timed.frames += play.PlayMove();
        spent += std::chrono::steady_clock::now() - start;
    }
    timed.micros = Microseconds(spent) / moves;
    return timed;
}

} // namespace

Figure MeasureOneMove(const MovePlan& plan, const char* argv0) {
    Figure figure;
    figure.name = fmt::format("one move (level {})", MEASURED_LEVEL);
    figure.unit = "us";
    const std::unique_ptr<LevelPlay> play = LevelPlay::Open(argv0, figure.skipped);
    if (!play) return figure;
    // The floor runs as many frames as our last run's moves took; before the first, as many as the warm-up's.
    double framesPerMove = double(TimeMoves(*play, WARM_UP_MOVES).frames) / WARM_UP_MOVES;
    FrameFloor floor;
    floor.Run(FLOOR_WARM_UP_FRAMES);
    const Best best = BestOfTurns(
        plan.runs,
        [&] {
            const Timed t = TimeMoves(*play, plan.moves);
            framesPerMove = double(t.frames) / plan.moves;
            return t.micros;
        },
        [&] {
            const int frames = std::max(1, int(plan.moves * framesPerMove));
            return floor.Run(frames) * frames / plan.moves;
        });
    figure.name = fmt::format("one move ({}, play test, {:.1f} frames, vs as many headless floor frames)",
                              play->Describe(), framesPerMove);
    figure.ours = best.ours;
    figure.floor = best.floor;
    return figure;
}

} // namespace wc::bench
