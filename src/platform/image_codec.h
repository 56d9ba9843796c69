#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace wc::platform {

// A picture in memory as the renderer and the tools want it: 8-bit RGBA, rows top first, no padding between rows.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The picture in a PNG or JPEG file's bytes; none for anything else, damaged data or a picture too large to hold.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes);

// The image as PNG file bytes; empty when the image is malformed (sizes that disagree with its pixels).
std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes the image as a PNG file; answers whether the whole file was written.
bool WritePng(const std::filesystem::path& file, const Image& image);

} // namespace wc::platform
