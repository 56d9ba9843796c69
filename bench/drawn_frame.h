#pragma once
// The drawn frame: a background, the board's cells and a piece on each, drawn in a real window at the design's
// 1080 by 1920 through the engine's draw list, against plain SDL copies of the same quads into the same kind of
// window. Both use SDL's OpenGL renderer.
#include "figure.h"

namespace wc::bench {

struct DrawnPlan {
    int warmUpFrames = 30; // drawn before timing: textures uploaded, the driver's caches filled
    int frames = 300;
};

// The cost of one drawn frame of ours, and of its floor, in milliseconds; skipped when there is no display.
// `argv0` is the program's own path, which the content's file system asks for.
Figure MeasureDrawnFrame(const DrawnPlan& plan, const char* argv0);

} // namespace wc::bench
