#pragma once
// The board build: level 1's board made from its document as a load makes it (parsed, readied, the last level
// taken down, built, bordered) in a headless world, against parsing the same document alone.
#include "figure.h"

namespace wc::bench {

struct BuildPlan {
    int builds = 2'000; // builds of one timed run
    int runs = 3;       // the best run counts: the others only show what else the machine was doing
};

// The cost of one build of ours, and of parsing its document, in microseconds; skipped when the level archive has
// no level 1 or the reader refuses it. `argv0` is the program's own path, which the content's file system asks for.
Figure MeasureBoardBuild(const BuildPlan& plan, const char* argv0);

} // namespace wc::bench
