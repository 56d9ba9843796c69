#pragma once
// The drawn frame: a background, the board's cells and a piece on each, drawn in a real window at the design's
// 1080 by 1920 through the engine's draw list, against plain SDL copies of the same quads into the same kind of
// window. Both use SDL's OpenGL renderer.
#include "figure.h"

#include <string>

namespace wc::bench {

struct DrawnPlan {
    int warmUpFrames = 30; // drawn before timing: textures uploaded, the driver's caches filled
    int frames = 300;
};

// The cost of one drawn frame of ours, and of its floor, in milliseconds; skipped when there is no display.
// `argv0` is the program's own path, which the content's file system asks for.
Figure MeasureDrawnFrame(const DrawnPlan& plan, const char* argv0);

// Opens SDL's video for drawn figures, through its OpenGL renderer unpaced; false when there is no display.
bool StartDrawing();
void StopDrawing();
// The drawn floor alone (between `StartDrawing` and `StopDrawing`): milliseconds per frame, with `why` empty, or 0
// with why it could not draw.
double DrawnFloorMs(const DrawnPlan& plan, std::string& why);
// The window size the drawn figures draw at: the design's own.
constexpr int DRAWN_WIDTH = 1080, DRAWN_HEIGHT = 1920;

} // namespace wc::bench
