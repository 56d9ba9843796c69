#pragma once
// How the play screen's counters and bars follow a value: each frame they close a share of the distance that grows
// with the frame's time, and they rest once the shown value is within a float's tolerance of its target.
#include <algorithm>
#include <cmath>

namespace wc {

// Whether two shown values are the same for the eye and for a float.
inline bool Approximately(float a, float b) {
    constexpr float RELATIVE = 1e-6f, FLOOR = 1e-6f;
    return std::abs(b - a) <= std::max(RELATIVE * std::max(std::abs(a), std::abs(b)), FLOOR);
}

// `current` moved towards `target` by the share `deltaTime` x `rate` of the distance (at most all of it).
inline float Approach(float current, float target, float deltaTime, float rate) {
    const float t = std::clamp(deltaTime * rate, 0.f, 1.f);
    return current + (target - current) * t;
}

} // namespace wc
