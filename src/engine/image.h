#pragma once

#include <cstdint>
#include <vector>

namespace wc::engine {

// A picture in memory as the renderer and the tools want it: 8-bit RGBA, rows top first, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

} // namespace wc::engine
