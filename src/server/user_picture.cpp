#include "server/user_picture.h"

#include "platform/image_codec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace wc::server {
namespace {

// Cake colours: strawberry, pistachio, blueberry, lemon, plum, mint, caramel, raspberry.
constexpr std::array<std::array<float, 3>, 8> kPalette = {{{0.93F, 0.42F, 0.55F},
                                                           {0.55F, 0.78F, 0.42F},
                                                           {0.38F, 0.52F, 0.90F},
                                                           {0.98F, 0.85F, 0.35F},
                                                           {0.62F, 0.38F, 0.72F},
                                                           {0.45F, 0.85F, 0.78F},
                                                           {0.85F, 0.58F, 0.30F},
                                                           {0.86F, 0.25F, 0.40F}}};
constexpr float kRadius = 0.46F;      // of the side
constexpr float kHighlightX = -0.15F; // where the light falls, from the centre, as a share of the side
constexpr float kHighlightY = -0.18F;
constexpr float kEdgeSoftness = 1.5F; // pixels of anti-aliased rim
constexpr std::size_t kChannels = 4;

// FNV-1a: a stable spread of ids over the palette, the same on every machine.
std::uint32_t Spread(std::string_view text) {
    constexpr std::uint32_t kOffset = 2166136261U, kPrime = 16777619U;
    std::uint32_t hash = kOffset;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
    return hash;
}

std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0F, 1.0F) * 255.0F);
}

} // namespace

std::vector<std::uint8_t> DrawUserPicture(std::string_view userId) {
    const auto& colour = kPalette[Spread(userId) % kPalette.size()];
    const auto side = static_cast<float>(kUserPictureSide);
    platform::Image image{.width = kUserPictureSide, .height = kUserPictureSide, .rgba = {}};
    image.rgba.resize(static_cast<std::size_t>(kUserPictureSide) * kUserPictureSide * kChannels);
    for (int y = 0; y < kUserPictureSide; ++y) {
        for (int x = 0; x < kUserPictureSide; ++x) {
            const float dx = (static_cast<float>(x) + 0.5F) / side - 0.5F;
            const float dy = (static_cast<float>(y) + 0.5F) / side - 0.5F;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float coverage = std::clamp((kRadius - distance) * side / kEdgeSoftness, 0.0F, 1.0F);
            // Lighter towards the highlight, darker towards the rim: a glazed, rounded look.
            const float light = std::hypot(dx - kHighlightX, dy - kHighlightY);
            const float shade = 1.25F - light * 1.1F;
            const std::size_t at = (static_cast<std::size_t>(y) * kUserPictureSide + x) * kChannels;
            for (std::size_t c = 0; c < 3; ++c)
                image.rgba[at + c] = Channel(colour[c] * shade);
            image.rgba[at + 3] = Channel(coverage);
        }
    }
    return platform::EncodePng(image);
}

} // namespace wc::server
