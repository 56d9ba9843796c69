/*
 * Times the calls it forwards to the real device and collects the slow ones as text until
 * TakeFrameNotes hands them over. That call also clears them and the presenting time, so it
 * belongs once after each frame's Present; a second Present before it would replace the first
 * one's time.
 */
#include "timed_device.h"

#include "figure.h"

#include <chrono>
#include <fmt/format.h>
#include <fmt/ranges.h>

namespace wc::bench {

engine::TextureRegion TimedDevice::Picture(std::string_view path) {
    const auto start = std::chrono::steady_clock::now();
    const engine::TextureRegion region = m_Device.Picture(path);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    // The limit is strict and applies to any call, first use or not: 0.5 ms is left out, 0.6 ms is
    // noted.
    if (ms > NOTED_MS) m_Notes.push_back(fmt::format("{} {:.1f} ms", path, ms));
    return region;
}

engine::TextureRegion TimedDevice::Text(std::string_view font, std::string_view text, int pixelHeight) {
    const auto start = std::chrono::steady_clock::now();
    const engine::TextureRegion region = m_Device.Text(font, text, pixelHeight);
    const double ms = Milliseconds(std::chrono::steady_clock::now() - start);
    if (ms > NOTED_MS) m_Notes.push_back(fmt::format("text \"{}\" at {} px {:.1f} ms", text, pixelHeight, ms));
    return region;
}

void TimedDevice::Present(const engine::DrawList& list) {
    const auto start = std::chrono::steady_clock::now();
    m_Device.Present(list);
    m_PresentMs = Milliseconds(std::chrono::steady_clock::now() - start);
}

std::string TimedDevice::TakeFrameNotes() {
    std::string notes = fmt::format("presenting {:.1f} ms", m_PresentMs);
    if (!m_Notes.empty()) notes += fmt::format("; first drawn: {}", fmt::join(m_Notes, ", "));
    m_Notes.clear();
    m_PresentMs = 0;
    return notes;
}

} // namespace wc::bench
