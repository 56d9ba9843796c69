#pragma once
// The frames a player sees while the boot's progress sync meets a server that goes wrong: the real server program
// behind a loopback proxy that kills the connection of the record's find (the server dies under the sync), or takes
// it and never answers (it stalls until the request's time-out), and a server that answers every request with a
// reply cut short. Each run is a new player's boot in a real window at 1080 by 1920, paced at 60 frames a
// second so that the network's time passes as it would, from the frame the first request goes out until the sync
// ends and the boot screen's Play shows; its slowest frame is the figure, against 16.7 ms.
#include "figure.h"

#include <vector>

namespace wc::bench {

struct SyncPlan {
    double limitSeconds = 40; // real time a run may take before it counts as a sync that never ended
};

// One figure for each way the server goes wrong; skipped when there is no display or no server program.
std::vector<Figure> MeasureBrokenSync(const SyncPlan& plan, const char* argv0);

} // namespace wc::bench
