#pragma once
// Peak resident memory with SDL's software renderer, in a real window at 1080 by 1920: the process's peak resident
// set (VmHWM) after a returning player's boot has shown the map, after the map has been scrolled through all its
// worlds, and after level 1 has been played (its intro, then a few moves). A peak only grows within a process, so
// the map and the level are each measured in a process of their own: the benchmark runs itself again as a child with
// `--peak-memory map` or `--peak-memory level`, which starts with nothing of the other figures' memory.
//
// The child asks SDL for its software renderer by the render-driver hint, as a player may; the game's window then
// shows the software surface directly rather than through an OpenGL texture, which would load a graphics driver.
//
// The floor is the goal's own 150 MB (goal 1x): the figure is the peak against what the game may hold.
#include "figure.h"

#include <string_view>
#include <vector>

namespace wc::bench {

struct MemoryPlan {
    int levelMoves = 5;     // moves played on level 1 before its peak is read
    int framesPerWorld = 4; // frames the map's scroll takes over one world; 0: the map is not scrolled
    int shownFrames = 60;   // frames drawn on the map, or after the level's moves, before the peak is read
    bool drawAll = true;    // false: only the shown frames are drawn, the boot and the moves run undrawn (quick)
};

// The peak figures, each from a child process run with the quick plan or the full one; skipped when there is no
// display.
std::vector<Figure> MeasurePeakMemory(bool quick);

// The child's side: measures `what` ("map" or "level") and prints its readings on standard output, one a line, for
// the parent to read; answers the process's exit code.
int RunPeakMemoryChild(std::string_view what, const MemoryPlan& plan, const char* argv0);

} // namespace wc::bench
