#pragma once
// One move on the busiest level the game ships (jam that spreads, gift boxes that hop, butterflies that fly), in the
// play scene as the game builds it, headless and in play-test mode: from the swap to the moment the board takes
// moves again, with every end-of-move step of those hazards. Its floor is that of `one_move.h`: as many headless
// floor frames as the move took.
#include "figure.h"
#include "one_move.h"

namespace wc::bench {

// The level measured: jam and spiders, gift boxes and butterflies on one board.
constexpr int BUSY_LEVEL = 71;

// The cost of one move on the busy level and of as many floor frames as it took, in microseconds; skipped when the
// level archive has no such level or its board does not start. `argv0` is the program's own path.
Figure MeasureBusyMove(const MovePlan& plan, const char* argv0);

} // namespace wc::bench
