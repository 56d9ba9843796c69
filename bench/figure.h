#pragma once
// One speed figure of the benchmark: what a frame of ours costs, what its floor costs in the same run, and the ratio
// we aim to stay within.
//
// A floor is the same work done by the plainest code that can do it (no engine), measured in the same process right
// beside ours, so the ratio holds steady across machines and loads where the raw times do not. Each measurement
// hands back a `Figure`; the program prints each one as it comes and all of them again in one table at the end.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace wc::bench {

struct Figure {
    std::string name;    // what was measured, e.g. "headless frame (81 anchored pieces, 20 routines)"
    std::string unit;    // "us" or "ms": the unit `ours` and `floor` are in
    double ours = 0;     // our cost of one frame
    double floor = 0;    // the floor's cost of one frame
    double goal = 0;     // the ratio we aim to stay within; 0 for a figure that is only reported
    std::string skipped; // why it was not measured; empty when it was
    std::string note;    // what else a reader should know, printed under the figure's line (a slow frame's cause)

    // Our cost as a multiple of the floor's.
    double Ratio() const { return floor > 0 ? ours / floor : 0; }
    bool HasGoal() const { return goal > 0; }
    // Whether the ratio is within the goal.
    bool Met() const { return skipped.empty() && floor > 0 && Ratio() <= goal; }
};

// The figure as one line: "name: 0.41 us vs floor 0.19 us = 2.2x (goal 3x)", or why it was skipped.
std::string FigureLine(const Figure& figure);

// Every figure as a table, one row each, with a column that says whether its goal was met.
std::string FigureTable(const std::vector<Figure>& figures);

// Seconds on the steady clock between two of its readings, in the unit a figure shows.
inline double Microseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}
inline double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The best of `runs` timed runs of ours and of the floor. They take turns, floor first, so that a slow spell of the
// machine falls on both rather than on one; the best run counts, the others only show what else the machine did.
struct Best {
    double ours = 0;
    double floor = 0;
};
template <class Ours, class Floor> Best BestOfTurns(int runs, Ours&& ours, Floor&& floor) {
    Best best;
    for (int run = 0; run < runs; ++run) {
        const double f = floor();
        const double o = ours();
        best.floor = run == 0 ? f : std::min(best.floor, f);
        best.ours = run == 0 ? o : std::min(best.ours, o);
    }
    return best;
}

// Keeps a value the optimiser would otherwise see as unused, so that a floor's work is not folded away.
inline void KeepAlive(float value) {
    static volatile float sink = 0;
    sink = sink + value;
}

} // namespace wc::bench
