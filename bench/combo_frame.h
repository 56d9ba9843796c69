#pragma once
// The busiest combo, two colour bombs swapped together, in the game's own play scene on level 1 (not the play test:
// every effect shows): the cost of its frames headless against the headless floor, and drawn in a real window at
// 1080 by 1920 against the drawn floor, with its slowest drawn frame beside the frame time of 60 a second.
#include "drawn_frame.h"
#include "figure.h"

#include <vector>

namespace wc::bench {

struct ComboPlan {
    int runs = 3; // combos played and timed; the best counts
};

// The headless figure (microseconds per frame of the combo) and, with a display, the drawn one (milliseconds) and
// the slowest drawn frame (milliseconds, goal: within one frame at 60 a second).
std::vector<Figure> MeasureBombCombo(const ComboPlan& plan, const DrawnPlan& floorPlan, const char* argv0);

} // namespace wc::bench
