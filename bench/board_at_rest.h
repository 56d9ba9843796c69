#pragma once
// The board at rest: one `World::Step` of level 1's board built and settled, nothing moving and no routine waiting,
// against the floor of a busy headless frame (`frame_floor.h`). Pieces at rest cost nothing per frame, so a whole
// board of them should cost less than that bare loop of a board in motion.
#include "figure.h"
#include "headless_frame.h"

namespace wc::bench {

// The cost of one headless frame of the settled board, and of the headless floor, in microseconds; skipped when
// the level archive has no level 1 or the reader refuses it. `argv0` is the program's own path, which the
// content's file system asks for.
Figure MeasureBoardAtRest(const HeadlessPlan& plan, const char* argv0);

} // namespace wc::bench
