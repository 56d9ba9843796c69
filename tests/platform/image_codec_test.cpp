/*
 * Checks that images survive being encoded and decoded, and that bytes which are no usable picture
 * are turned down without a result. Random pixels from fixed seeds go through the PNG encoder and
 * back and must return exactly; a JPEG made with SDL_image must only come close. The refusal tests
 * start from valid data or hand-written headers and spoil one thing at a time. Pixels are compared
 * as rows of four bytes in the order red, green, blue, alpha.
 */
#include "platform/image_codec.h"
#include "test_support.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace wc::platform {
namespace {

using testing::ReadFile;
using testing::ScratchDir;

// The same seed gives the same picture in each run, so a failure can be repeated. Alpha is random
// too, so an encoder that altered the colours of transparent pixels would be caught. The size is
// four bytes a pixel: 7 x 5 makes 140.
Image RandomImage(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Image image{.width = width, .height = height, .rgba = {}};
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::uint8_t& byte : image.rgba)
        byte = static_cast<std::uint8_t>(random());
    return image;
}

// The decoded picture; an empty one (and a failure) when the bytes do not decode.
Image MustDecode(std::span<const std::uint8_t> bytes) {
    // GoogleTest's ASSERT macros cannot be used in a function that returns a value, so a failure
    // is recorded and an empty image goes back. Callers then fail on their own comparisons.
    std::optional<Image> decoded = DecodeImage(bytes);
    EXPECT_TRUE(decoded.has_value());
    return std::move(decoded).value_or(Image{});
}

// Only a view of the string, which must stay alive while the span is in use.
std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    // A size with odd sides, a single pixel, and a wide image of two rows, so mistakes in row
    // length or in swapping the sides show up.
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{1, 1}, std::pair{300, 2}}) {
        const Image image = RandomImage(width, height, 42);
        const std::vector<std::uint8_t> png = EncodePng(image);
        // The PNG signature alone takes eight bytes, so anything useful is longer.
        ASSERT_GT(png.size(), 8U);
        const Image got = MustDecode(png);
        EXPECT_EQ(got.width, width);
        EXPECT_EQ(got.height, height);
        EXPECT_EQ(got.rgba, image.rgba) << width << "x" << height;
    }
}

TEST(ImageCodec, WritePngWritesTheSameBytesToAFile) {
    const ScratchDir dir;
    const Image image = RandomImage(16, 9, 7);
    ASSERT_TRUE(WritePng(dir.path() / "shot.png", image));
    const std::string file = ReadFile(dir.path() / "shot.png");
    EXPECT_EQ(MustDecode(Bytes(file)).rgba, image.rgba);
    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(WritePng(dir.path() / "no-such-folder" / "shot.png", image));
}

TEST(ImageCodec, MalformedImagesAreNotEncoded) {
    Image shortPixels = RandomImage(4, 4, 1);
    // A 4 x 4 image needs 64 bytes and now has 63, so an encoder trusting the sides would read
    // past the end.
    shortPixels.rgba.pop_back();
    Image negative = RandomImage(2, 2, 1);
    // Only the width changes and the 16 bytes of pixels stay, so the sign itself has to be
    // checked. Converted to an unsigned type, -2 would become a huge width.
    negative.width = -2;
    for (const Image& image : {shortPixels, Image{}, negative})
        EXPECT_TRUE(EncodePng(image).empty());
}

TEST(ImageCodec, DecodesAJpeg) {
    // Two flat halves, each a whole number of JPEG blocks, so the lossy codec lands close to the colours.
    constexpr int kWidth = 16;
    constexpr int kHeight = 8;
    constexpr int kQuality = 95;
    // Allowed for each channel either way: a red of 200 may come back as anything from 188 to 212.
    constexpr int kTolerance = 12;
    SDL_Surface* const surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    const SDL_Rect left{0, 0, kWidth / 2, kHeight};
    const SDL_Rect right{kWidth / 2, 0, kWidth / 2, kHeight};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 200, 40, 60, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 30, 160, 220, 255));
    // A memory stream cannot grow, so the buffer must be large enough from the start. The raw
    // picture is only 16 x 8 x 4 = 512 bytes, which leaves ample room.
    std::vector<std::uint8_t> buffer(64 * 1024);
    SDL_RWops* const rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 tells SDL_image not to close the stream, which is still needed for its position.
    ASSERT_EQ(IMG_SaveJPG_RW(surface, rw, 0, kQuality), 0) << IMG_GetError();
    // The position after saving is the length of the JPEG. It has to be read before the stream
    // closes, and the cut keeps unused zero bytes away from the decoder.
    buffer.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);

    const Image got = MustDecode(buffer);
    // The sizes are asserted because the lookups below index the pixels by them.
    ASSERT_EQ(got.width, kWidth);
    ASSERT_EQ(got.height, kHeight);
    const auto near = [&](int x, int y, std::array<int, 4> rgba) {
        // Rows follow each other without gaps, four bytes a pixel: the point (13, 5) starts at (5
        // * 16 + 13) * 4 = 372.
        const std::size_t at = (static_cast<std::size_t>(y) * kWidth + x) * 4;
        for (std::size_t channel = 0; channel < 4; ++channel) {
            EXPECT_NEAR(got.rgba[at + channel], rgba[channel], kTolerance) << x << "," << y << " " << channel;
        }
    };
    // One point in each half, both away from the seam at x = 8, where the lossy codec could mix
    // the two colours.
    near(2, 3, {200, 40, 60, 255});
    near(13, 5, {30, 160, 220, 255});
}

// A PNG header whose IHDR claims the given size, followed by nothing.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t side : {width, height}) {
        // PNG stores numbers with the highest byte first: 60000 is 0xEA60 and becomes 00 00 EA 60.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(side >> shift));
    }
    // Eight bits a channel and colour type 6, which is RGBA, so 60000 x 60000 would need
    // 14,400,000,000 bytes, far more than a 32-bit count can hold.
    bytes.insert(bytes.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

TEST(ImageCodec, GarbageAnswersNone) {
    std::mt19937 random(99);
    std::vector<std::uint8_t> noise(2048);
    for (std::uint8_t& byte : noise)
        byte = static_cast<std::uint8_t>(random());
    const std::vector<std::uint8_t> png = EncodePng(RandomImage(32, 32, 3));
    // Half of a valid file keeps its signature and header, so the decoder gets as far as the pixel
    // data before the bytes run out.
    const std::vector<std::uint8_t> truncatedPng(png.begin(),
                                                 png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    const std::vector<std::uint8_t> pngSignatureThenNoise = [&] {
        // The first eight bytes are the signature. They make the data look like a PNG, so the
        // noise behind them reaches the PNG decoder.
        std::vector<std::uint8_t> bytes(png.begin(), png.begin() + 8);
        bytes.insert(bytes.end(), noise.begin(), noise.end());
        return bytes;
    }();
    // A JPEG frame header claiming 65000 x 65000 pixels, and no picture data.
    const std::vector<std::uint8_t> hugeJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x11, 0x08, 0xFD, 0xE8, 0xFD, 0xE8, 0x03,
                                                0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0xFF, 0xD9};
    const std::vector<std::uint8_t> bmpHeader = {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};

    // The name beside each input is printed when that input decodes after all, which tells the
    // cases of the one loop apart.
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases = {
        {"empty", {}},
        {"noise", noise},
        {"truncated png", truncatedPng},
        {"png signature then noise", pngSignatureThenNoise},
        {"png claiming 60000x60000", PngClaiming(60000, 60000)},
        {"png claiming zero width", PngClaiming(0, 10)},
        {"jpeg start only", {0xFF, 0xD8, 0xFF}},
        {"jpeg claiming 65000x65000", hugeJpeg},
        {"bitmap header", bmpHeader},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(DecodeImage(bytes).has_value()) << name;
}

} // namespace
} // namespace wc::platform
