#pragma once
// Sound files made in memory for the audio tests.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace wc::testing {

// A mono 16-bit WAV of a 440 Hz tone at half scale, `seconds` long at `rate` Hz.
inline std::string ToneWav(double seconds, int rate) {
    const auto frames = std::uint32_t(seconds * rate);
    std::string wav;
    const auto put = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(char((v >> (8 * i)) & 0xff));
    };
    wav += "RIFF";
    put(36 + frames * 2, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(std::uint32_t(rate), 4);
    put(std::uint32_t(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = 0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate);
        put(std::uint32_t(std::uint16_t(std::int16_t(std::lround(s * 32767)))), 2);
    }
    return wav;
}

} // namespace wc::testing
