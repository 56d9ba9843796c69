/*
 * Turns PNG and JPEG bytes into RGBA pixels, and pixels back into PNG bytes or a file, with
 * SDL_image doing the format work. Decoding reads the size out of the header first and refuses
 * unknown or oversized pictures before the decoder runs, then copies the converted surface into
 * tightly packed rows. Scaling and encoding first check that an image's sizes agree with its byte
 * count, since they read the pixels through raw pointers. Writing a file goes through the same
 * encoder, which collects its output in a growing byte vector.
 */
#include "platform/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <spdlog/spdlog.h>

// The codecs start themselves on first use, so nothing here calls IMG_Init.

namespace wc::platform {
namespace {

constexpr int kBytesPerPixel = 4;
// The largest picture we agree to decode. A few bytes of header can claim a picture of gigabytes, and the decoder
// would clear all of that memory before finding the data missing; nothing the game draws comes near this.
constexpr std::int64_t kMaxPixels = std::int64_t{8192} * 8192;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The 8 signature bytes, the chunk's 4-byte length and its 4-byte type come first, so the width
// starts at 16, the height at 20, and 24 bytes are enough to read both.
constexpr std::size_t kPngWidthOffset = 16; // the IHDR chunk's width, then height, big-endian
constexpr std::size_t kPngHeaderSize = 24;

constexpr std::uint8_t kJpegMarker = 0xFF;
constexpr std::uint8_t kJpegStartOfImage = 0xD8;
constexpr std::uint8_t kJpegStartOfScan = 0xDA;
constexpr std::uint8_t kJpegFirstFrame = 0xC0; // SOF0 .. SOF15, except the three below
constexpr std::uint8_t kJpegLastFrame = 0xCF;
constexpr std::array<std::uint8_t, 3> kJpegNotFrames = {0xC4, 0xC8, 0xCC}; // DHT, JPG, DAC

// 64-bit sides, because a PNG header can claim up to 4294967295, which an int would turn negative.
struct Size {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_FreeRW(rw); }
};
using RwPtr = std::unique_ptr<SDL_RWops, RwDeleter>;

// The caller makes sure that four bytes exist from `at` on. For example 00 00 02 80 gives 640.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint32_t BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 8) | std::uint32_t{bytes[at + 1]};
}

// Checks the length before the signature, so neither the comparison nor the two reads below can
// run past the end.
std::optional<Size> PngSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kPngHeaderSize || !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return std::nullopt;
    }
    return Size{BigEndian32(bytes, kPngWidthOffset), BigEndian32(bytes, kPngWidthOffset + 4)};
}

bool IsJpegFrameMarker(std::uint8_t marker) {
    return marker >= kJpegFirstFrame && marker <= kJpegLastFrame &&
           std::find(kJpegNotFrames.begin(), kJpegNotFrames.end(), marker) == kJpegNotFrames.end();
}

// Walks the markers ahead of the first scan to the frame header, which holds the picture's size.
std::optional<Size> JpegSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 3 || bytes[0] != kJpegMarker || bytes[1] != kJpegStartOfImage || bytes[2] != kJpegMarker) {
        return std::nullopt;
    }
    // Starts on the 0xFF of the first marker after the start of image; each turn of the loop needs
    // a marker and its length, four bytes.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != kJpegMarker) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        // A marker may be preceded by extra 0xFF bytes, so step by one until the marker's code is
        // next.
        if (marker == kJpegMarker) { // fill byte
            ++at;
            continue;
        }
        // The frame header comes before the first scan; past this point lies compressed data that
        // cannot be walked as segments.
        if (marker == kJpegStartOfScan) return std::nullopt;
        const std::size_t length = BigEndian16(bytes, at + 2);
        if (IsJpegFrameMarker(marker)) {
            // length(2) precision(1) height(2) width(2)
            if (at + 9 > bytes.size()) return std::nullopt;
            // Height is stored before width, so the width is read from the later offset.
            return Size{BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        }
        // The length counts its own two bytes but not the marker's. A smaller value is damage.
        if (length < 2) return std::nullopt;
        // With a length of 16 at position 2, the next marker is expected at 2 + 2 + 16 = 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// The size a PNG or JPEG header claims; none for any other kind of file.
std::optional<Size> ClaimedSize(std::span<const std::uint8_t> bytes) {
    if (auto size = PngSize(bytes)) return size;
    return JpegSize(bytes);
}

// Whether a picture of that size is one we agree to hold; each side is checked first so the product cannot overflow.
bool FitsLimit(std::int64_t width, std::int64_t height) {
    // The shape does not matter, only the product: 16384 by 4096 is exactly the limit and passes,
    // while a zero or negative side fails.
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels && width * height <= kMaxPixels;
}

// FitsLimit runs first, so a negative side never reaches the conversion to an unsigned size. A 2
// by 3 image must hold exactly 24 bytes.
bool IsWellFormed(const Image& image) {
    return FitsLimit(image.width, image.height) &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * kBytesPerPixel;
}

// A write-only stream that grows a byte vector, so a PNG of any size can be written to memory.
class GrowingStream {
public:
    // Keeps a reference to the caller's vector, which must outlive this object.
    explicit GrowingStream(std::vector<std::uint8_t>& out) : out_(out) {}

    // The stream as SDL sees it; null when SDL cannot make one.
    RwPtr Open() {
        RwPtr rw(SDL_AllocRW());
        if (!rw) return rw;
        rw->type = SDL_RWOPS_UNKNOWN;
        // SDL's callbacks are plain functions without captures, so the object travels in the
        // stream's user data and Self fetches it back. The object must stay in place while the
        // stream is in use.
        rw->hidden.unknown.data1 = this;
        rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(Self(ops).out_.size()); };
        rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 { return Self(ops).Seek(offset, whence); };
        rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
            return Self(ops).Write(data, size, count);
        };
        // There is nothing to release here: the vector is the caller's, and RwDeleter frees the
        // SDL_RWops itself.
        rw->close = [](SDL_RWops*) -> int { return 0; };
        return rw;
    }

private:
    static GrowingStream& Self(SDL_RWops* ops) { return *static_cast<GrowingStream*>(ops->hidden.unknown.data1); }

    // Positions past the end are accepted and change nothing until the next Write, which fills the
    // gap with zeros. A position before the start leaves the old one in place and returns SDL's
    // error value, -1.
    Sint64 Seek(Sint64 offset, int whence) {
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(position_)
                                                    : static_cast<Sint64>(out_.size());
        const Sint64 target = base + offset;
        if (target < 0) return SDL_SetError("seek before the start");
        position_ = static_cast<std::size_t>(target);
        return target;
    }

    size_t Write(const void* data, size_t size, size_t count) {
        if (size == 0 || count == 0) return 0;
        const std::size_t bytes = size * count;
        // Grows only when the write passes the end, so writing after a seek back replaces bytes in
        // place. With 100 bytes held, 8 written at 96 make the size 104.
        if (position_ + bytes > out_.size()) out_.resize(position_ + bytes);
        std::memcpy(out_.data() + position_, data, bytes);
        position_ += bytes;
        return count;
    }

    std::vector<std::uint8_t>& out_;
    std::size_t position_ = 0;
};

} // namespace

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes) {
    const std::optional<Size> claimed = ClaimedSize(bytes);
    // SDL takes the length of the memory as an int, hence the last test.
    if (!claimed || !FitsLimit(claimed->width, claimed->height) || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::nullopt;
    }
    // The stream reads straight from the caller's bytes. It is a raw pointer because the 1 passed
    // to IMG_Load_RW makes that call free it, even on failure; a RwPtr would free it twice.
    SDL_RWops* const rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return std::nullopt;
    const SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded) return std::nullopt;
    // Files decode to various pixel layouts; this brings them all to four bytes per pixel. The
    // size is checked again because the one tested above was only the header's claim.
    const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    if (!rgba || !FitsLimit(rgba->w, rgba->h)) return std::nullopt;

    Image image{.width = rgba->w, .height = rgba->h, .rgba = {}};
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * kBytesPerPixel;
    image.rgba.resize(rowBytes * image.height);
    if (SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
    const auto* const pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // A surface's rows may be padded to a pitch longer than the pixels, so they are copied one by
    // one.
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(image.rgba.data() + rowBytes * row, pixels + static_cast<std::size_t>(rgba->pitch) * row, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

// One scale, taken from the longer side, serves both: 800 by 400 within 200 gives 0.25, so 200 by
// 100. Rounding down could leave a very thin picture with no pixels, hence the minimum of 1: 1000
// by 2 within 250 becomes 250 by 1.
Image FitWithin(const Image& image, int side) {
    if (side <= 0 || !IsWellFormed(image) || (image.width <= side && image.height <= side)) return image;
    const double scale = double(side) / double(std::max(image.width, image.height));
    Image out{
        .width = std::max(1, int(image.width * scale)), .height = std::max(1, int(image.height * scale)), .rgba = {}};
    out.rgba.resize(std::size_t(out.width) * std::size_t(out.height) * kBytesPerPixel);
    // The surfaces only borrow the pixels.
    const SurfacePtr from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                             image.height, kBytesPerPixel * CHAR_BIT,
                                                             image.width * kBytesPerPixel, SDL_PIXELFORMAT_ABGR8888));
    // Scaling writes directly into `out`, whose vector must not be resized while this surface
    // exists.
    const SurfacePtr to(SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), out.width, out.height,
                                                           kBytesPerPixel * CHAR_BIT, out.width * kBytesPerPixel,
                                                           SDL_PIXELFORMAT_ABGR8888));
    // On failure the caller gets the picture at its full size, which is then over `side`.
    if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0) {
        spdlog::warn("cannot scale a {}x{} picture down: {}", image.width, image.height, SDL_GetError());
        return image;
    }
    return out;
}

// Copies the pixels into a surface of SDL's own, then has SDL_image write that surface to memory.
// Each failure is logged here and answered with an empty vector.
std::vector<std::uint8_t> EncodePng(const Image& image) {
    if (!IsWellFormed(image)) {
        spdlog::warn("not writing a PNG of a malformed {}x{} image with {} bytes", image.width, image.height,
                     image.rgba.size());
        return {};
    }
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, kBytesPerPixel * CHAR_BIT,
                                                            SDL_PIXELFORMAT_ABGR8888));
    if (!surface || SDL_LockSurface(surface.get()) != 0) {
        spdlog::warn("cannot make a {}x{} picture to write as PNG: {}", image.width, image.height, SDL_GetError());
        return {};
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * kBytesPerPixel;
    auto* const pixels = static_cast<std::uint8_t*>(surface->pixels);
    for (int row = 0; row < image.height; ++row) {
        std::memcpy(pixels + static_cast<std::size_t>(surface->pitch) * row, image.rgba.data() + rowBytes * row,
                    rowBytes);
    }
    SDL_UnlockSurface(surface.get());

    std::vector<std::uint8_t> png;
    // Declared after the vector and before the stream handle, so the handle is freed first and the
    // bytes last.
    GrowingStream stream(png);
    const RwPtr rw = stream.Open();
    // The 0 leaves the stream open for RwPtr to free. Bytes written before a failure are dropped
    // with `png`.
    if (!rw || IMG_SavePNG_RW(surface.get(), rw.get(), 0) != 0) {
        spdlog::warn("cannot encode a {}x{} PNG: {}", image.width, image.height, SDL_GetError());
        return {};
    }
    return png;
}

bool WritePng(const std::filesystem::path& file, const Image& image) {
    const std::vector<std::uint8_t> png = EncodePng(image);
    // EncodePng has already logged why, and an existing file is left untouched.
    if (png.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes what is still buffered, so a failure at the very end also shows in the test
    // below.
    out.close();
    if (!out) {
        spdlog::warn("cannot write PNG {}", file.string());
        return false;
    }
    return true;
}

} // namespace wc::platform
