/*
 * Names the stages of a frame and writes the slowest of them as one line of text, from times kept
 * in microseconds.
 */
#include "engine/frame_profile.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>
#include <vector>

namespace wc::engine {

const char* StageName(FrameStage stage) {
    // The names follow the order of `FrameStage`; a stage added there needs its name at the same
    // place.
    static constexpr std::array<const char*, std::size_t(FrameStage::Count)> NAMES{
        "input",     "scene loads", "starts", "update",       "routines",   "tweens",
        "animators", "late update", "draw",   "end of frame", "destruction"};
    return stage < FrameStage::Count ? NAMES[std::size_t(stage)] : "?";
}

std::string FrameProfile::Slowest(std::size_t count) const {
    std::vector<std::size_t> order(micros.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts stage numbers, not times, so the names survive. Equal times keep the frame's order.
    std::ranges::sort(
        order, [this](std::size_t a, std::size_t b) { return micros[a] != micros[b] ? micros[a] > micros[b] : a < b; });
    std::string text;
    for (std::size_t i = 0; i < std::min(count, order.size()); ++i) {
        if (!text.empty()) text += ", ";
        // 41200 microseconds read as "41.2 ms".
        text += fmt::format("{} {:.1f} ms", StageName(FrameStage(order[i])), micros[order[i]] / 1000);
    }
    return text;
}

} // namespace wc::engine
