#pragma once
// The run's clocks of game time: what a frame took, scaled and capped, and how far the run has come.
#include <cstdint>

namespace wc::engine {

struct FrameTime {
    static constexpr double MAX_FRAME_SECONDS = 0.1; // a stalled frame never jumps the game further than this
    static constexpr double FIXED_STEP = 1.0 / 60.0; // the headless step, and the window's target

    float deltaTime = 0;         // this frame's game time: capped, then scaled by `timeScale`
    float unscaledDeltaTime = 0; // this frame's time, capped, unscaled
    double time = 0;             // game time since the run started
    double unscaledTime = 0;     // unscaled time since the run started
    std::uint64_t frameCount = 0;
    float timeScale = 1;      // 0 pauses game time; routines waiting for frames still run
    int targetFrameRate = 60; // the window's frame-rate cap; headless runs ignore it
};

// How long a frame that took `spentSeconds` should rest so that frames come no faster than `targetFrameRate` a
// second; 0 when it took its share already or when there is no cap (a rate of 0 or less).
constexpr double FrameCapRest(double spentSeconds, int targetFrameRate) {
    if (targetFrameRate <= 0) return 0;
    const double budget = 1.0 / double(targetFrameRate);
    return spentSeconds < budget ? budget - spentSeconds : 0;
}

} // namespace wc::engine
