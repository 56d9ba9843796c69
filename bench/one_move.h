#pragma once
// One move: a random legal swap on level 1 in play-test mode, headless, from the swap to the moment the board takes
// moves again, its cascades, refills and reshuffles included.
//
// Its floor is the headless-frame floor (`frame_floor.h`) run for as many frames as the move took. A move in play
// test spans a handful of frames, in which the board does its real work (finding lines, exploding, refilling); the
// floor is what the same number of frames of a busy board costs with no engine and no rules at all. So the ratio
// says how much a frame of a move costs beyond the bare frame loop: the price of the rules, which nothing else in
// the benchmark shows.
#include "figure.h"

namespace wc::bench {

struct MovePlan {
    int moves = 1'000; // moves of one timed run
    int runs = 3;      // the best run counts: the others only show what else the machine was doing
};

// The cost of one move of ours, and of as many floor frames as it took, in microseconds; skipped when the level
// archive has no level 1 or the reader refuses it. `argv0` is the program's own path.
Figure MeasureOneMove(const MovePlan& plan, const char* argv0);

} // namespace wc::bench
