// Streamed clips heard through a loopback device: they play on past the little they decode ahead while the device is
// kept fed once a frame, loop back to their start, and end when they do not loop.
#include "platform/audio.h"
#include "tests/support/tone_wav.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace wc::platform {
namespace {

constexpr int RATE = 48'000;
constexpr int FRAMES_A_SECOND = 60;

// The loudness of `seconds` of the mix, fed as a running game feeds it: an update after each frame's worth.
double Loudness(AudioDevice& device, double seconds) {
    const auto frames = int(seconds * FRAMES_A_SECOND);
    double sum = 0;
    std::size_t count = 0;
    std::vector<float> stereo(std::size_t(RATE / FRAMES_A_SECOND) * 2);
    for (int f = 0; f < frames; ++f) {
        device.Update();
        device.Render(stereo);
        for (const float s : stereo)
            sum += double(s) * s;
        count += stereo.size();
    }
    return count ? std::sqrt(sum / double(count)) : 0;
}

std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(AudioStreamTest, AStreamPlaysOnLoopsAndEndsLikeADecodedClip) {
    const auto device = AudioDevice::OpenLoopback(RATE);
    ASSERT_NE(device, nullptr) << "no loopback device";
    const std::string tone = testing::ToneWav(3, RATE);
    const ClipId decoded = device->LoadClip(Bytes(tone), "decoded");
    const ClipId streamed = device->LoadStream(Bytes(tone), "streamed");
    ASSERT_NE(decoded, 0u);
    ASSERT_NE(streamed, 0u);

    const SourceId reference = device->CreateSource();
    device->SetClip(reference, decoded);
    device->Play(reference);
    const double loud = Loudness(*device, 0.5);
    device->Stop(reference);
    EXPECT_GT(loud, 0.1);

    // Played once: heard for its three seconds, far past what it decodes ahead, then silent and over.
    const SourceId music = device->CreateSource();
    device->SetClip(music, streamed);
    device->Play(music);
    EXPECT_NEAR(Loudness(*device, 2.5), loud, 0.02);
    Loudness(*device, 1);
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_EQ(Loudness(*device, 0.5), 0);

    // Looping: still going well past its end, and Stop silences it at once.
    device->SetLooping(music, true);
    device->Play(music);
    EXPECT_NEAR(Loudness(*device, 7), loud, 0.02);
    EXPECT_TRUE(device->IsPlaying(music));
    device->Stop(music);
    EXPECT_FALSE(device->IsPlaying(music));
    EXPECT_EQ(Loudness(*device, 0.2), 0);

    // A source given a decoded clip again leaves its stream behind.
    device->SetClip(music, decoded);
    device->Play(music);
    EXPECT_NEAR(Loudness(*device, 0.5), loud, 0.02);
}

TEST(AudioStreamTest, BytesThatDoNotDecodeGiveNoStream) {
    const auto device = AudioDevice::OpenLoopback(RATE);
    ASSERT_NE(device, nullptr) << "no loopback device";
    EXPECT_EQ(device->LoadStream(Bytes("not a sound at all"), "garbage"), 0u);
    const SourceId source = device->CreateSource();
    device->SetClip(source, 0);
    device->Play(source);
    EXPECT_FALSE(device->IsPlaying(source));
}

} // namespace
} // namespace wc::platform
