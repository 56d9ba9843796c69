/*
 * Gathers each frame's rate into running totals, publishes them when a window of `endCaculateTime`
 * seconds has passed, and rewrites the label every frame.
 */
#include "devtools/fps_display.h"

#include <cmath>
#include <fmt/format.h>

namespace wc {

namespace {

constexpr float WINDOW_RESET_MIN = 999999; // what a fresh window's lowest starts at

// A figure with `places` decimals, a half rounded away from zero as designers expect ("50.5" reads 51).
std::string Fixed(float value, int places) {
    // Rounds before formatting, since formatting alone takes an exact half to the even digit and
    // would print 50.5 as "50". With one place, 16.66 becomes 166.6, then 167, then "16.7".
    const double scale = std::pow(10.0, places);
    const double rounded = std::round(double(value) * scale) / scale;
    return fmt::format("{:.{}f}", rounded, places);
}

} // namespace

std::string FPSDisplay::Format(float frameTime, float fps, float average, float lowest, float highest) {
    return fmt::format("{} ms ({} fps) - average: {} - min: {} - max: {}", Fixed(frameTime * 1000, 1), Fixed(fps, 0),
                       Fixed(average, 0), Fixed(lowest, 0), Fixed(highest, 0));
}

void FPSDisplay::Update(float frameTime) {
    deltaTime = frameTime;
    if (startCaculateTime < endCaculateTime) {
        startCaculateTime += frameTime;
        if (startCaculateTime >= endCaculateTime) {
            // The mean of the single frames' rates, not frames divided by time: frames of 0.1 s
            // and 0.3 s give (10 + 3.33) / 2, about 6.7.
            averageFPS = totalFPSRecords / float(totalRecords);
            minFPS = minFPSRecord;
            maxFPS = maxFPSRecord;
            totalRecords = 0;
            totalFPSRecords = 0;
            startCaculateTime = 0;
            minFPSRecord = WINDOW_RESET_MIN;
            maxFPSRecord = 0;
        }
    }
    const float fps = 1 / deltaTime;
    ++totalRecords;
    totalFPSRecords += fps;
    if (fps > maxFPSRecord) maxFPSRecord = fps;
    if (fps < minFPSRecord) minFPSRecord = fps;
    if (engine::TextRenderer* label = m_LabelFPS.Get())
        label->m_Text = Format(deltaTime, fps, averageFPS, minFPS, maxFPS);
}

} // namespace wc
