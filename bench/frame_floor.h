#pragma once
// The floor of a headless frame: the board of `board.h` (81 pieces easing back to their cells, a walk started each
// frame, 20 of them running) as a bare loop with no engine, with the plainest coroutines that can wait a frame and
// the pieces behind a virtual call, as the engine's components are. Every headless figure measures against it.
#include "board.h"

#include <memory>

namespace wc::bench {

// Frames run before timing, so that the walks have filled up to their steady number.
constexpr int FLOOR_WARM_UP_FRAMES = 4 * WALK_FRAMES;

class FrameFloor {
public:
    FrameFloor();
    ~FrameFloor();
    FrameFloor(const FrameFloor&) = delete;
    FrameFloor& operator=(const FrameFloor&) = delete;

    // Runs `frames` frames, each starting one walk, resuming the waiting ones and easing every piece; answers
    // microseconds per frame.
    double Run(int frames);

private:
    struct Loop;
    std::unique_ptr<Loop> m_Loop;
};

} // namespace wc::bench
