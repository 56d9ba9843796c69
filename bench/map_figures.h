#pragma once
// The start-up and the progress map, in the game's own scenes:
//
// - boot to an interactive map, headless: a returning player's run from `Game::Boot()` until the map takes taps (the
//   boot screen's Play shown and tapped, the boot screen gone, the map standing with its controller registered, no
//   loading overlay and level popups allowed), in process CPU time, since the boot waits out game-time gates that
//   headless frames of 1/60 s run through as fast as they can. The floor is the plainest code that does the same
//   work: a tree of as many plain named objects as the boot's scenes hold at its end, built and then run for as many
//   frames, each frame visiting every object once through a virtual call, as the engine's components are.
// - the map's drawn frame while it scrolls from world 1 to world 42 in a real window at 1080 by 1920, as a long drag
//   would move it, against the drawn floor of `drawn_frame.h`, and its slowest frame against 60 a second, with that
//   frame's cause when it is over.
#include "drawn_frame.h"
#include "figure.h"

#include <functional>
#include <string>
#include <vector>

namespace wc {
class Game;
}

namespace wc::bench {

struct MapPlan {
    int bootRuns = 3;        // boots timed, taking turns with the floor; the best counts
    int framesPerWorld = 30; // frames the scroll takes over one world (30: two worlds a second, a brisk fling)
    bool drawBoot = true;    // false: the boot runs undrawn and only the map's warm-up frames are drawn (quick)
};

// Boots `game` as a returning player and steps `frame` until the map takes taps; answers the frames it took, with
// `why` empty, or 0 with why the map did not come.
int BootToMap(Game& game, const std::function<void()>& frame, std::string& why);

// The boot's CPU time in milliseconds against its floor's, headless.
Figure MeasureBootToMap(const MapPlan& plan, const char* argv0);

// The mean drawn frame of the scroll against the drawn floor (goal 2x) and the slowest against 16.7 ms (goal 1x);
// skipped when there is no display.
std::vector<Figure> MeasureMapScroll(const MapPlan& plan, const DrawnPlan& floorPlan, const char* argv0);

} // namespace wc::bench
