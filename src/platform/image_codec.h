#pragma once

#include "engine/image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace wc::platform {

using Image = engine::Image;

// The picture in a PNG or JPEG file's bytes; none for anything else, damaged data or a picture too large to hold.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes);

// The image made smaller, keeping its shape, so that neither side is over `side` pixels (filtered); the image
// itself when it already fits or is malformed.
Image FitWithin(const Image& image, int side);

// The image as PNG file bytes; empty when the image is malformed (sizes that disagree with its pixels).
std::vector<std::uint8_t> EncodePng(const Image& image);

// Writes the image as a PNG file; answers whether the whole file was written.
bool WritePng(const std::filesystem::path& file, const Image& image);

} // namespace wc::platform
