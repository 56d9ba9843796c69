#pragma once
// The headless frame: one `World::Step` of a board of anchored pieces with walks running, against a bare loop that
// does the same easing and the same coroutine resumes with no engine at all (`frame_floor.h`).
#include "figure.h"

namespace wc::bench {

struct HeadlessPlan {
    int frames = 200'000; // frames of one timed run
    int runs = 3;         // the best run counts: the others only show what else the machine was doing
};

// The cost of one headless frame of ours, and of its floor, in microseconds.
Figure MeasureHeadlessFrame(const HeadlessPlan& plan);

} // namespace wc::bench
