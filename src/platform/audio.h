#pragma once
// Sound output: clips decoded from Ogg Vorbis or WAV bytes, and sources that play a clip with a volume, a pitch and
// looping. One device lives at a time. Sources are not placed in space: every sound plays at the listener, so a
// volume is the plain gain of the mix.
//
// A long clip (music) can be kept compressed and streamed instead: each source that plays it decodes it a little
// ahead into a short queue of buffers, topped up by `Update` once a frame, so a minute of music costs its file's
// bytes rather than its samples.
//
// A loopback device mixes into memory instead of the sound card, so that a test can measure what the player would
// hear, with no sound card at all.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace wc::platform {

// A decoded clip; 0 is none.
using ClipId = std::uint32_t;
// A player of clips; 0 is none.
using SourceId = std::uint32_t;

class AudioDevice {
public:
    // The machine's sound output, or nullptr (with one warning) when there is none.
    static std::unique_ptr<AudioDevice> Open();
    // A device that mixes stereo 32-bit float frames at `rate` Hz into memory (see `Render`), or nullptr.
    static std::unique_ptr<AudioDevice> OpenLoopback(int rate);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Decodes a clip from a file's bytes; 0, with one warning naming it, when they do not decode.
    ClipId LoadClip(std::span<const std::uint8_t> bytes, std::string_view name);
    // Keeps a clip's bytes to be decoded as it plays; 0, with one warning naming it, when they do not decode.
    ClipId LoadStream(std::span<const std::uint8_t> bytes, std::string_view name);
    // Tops up the queues of the sources that play streamed clips; call it once a frame.
    void Update();
    // A new source, at volume 1 and pitch 1, not looping.
    SourceId CreateSource();
    void SetClip(SourceId source, ClipId clip);
    void SetVolume(SourceId source, float volume); // clamped to 0..1
    float Volume(SourceId source) const;
    void SetPitch(SourceId source, float pitch);
    float Pitch(SourceId source) const;
    void SetLooping(SourceId source, bool looping);
    // Plays the source's clip from its start, restarting it when it is playing.
    void Play(SourceId source);
    void Stop(SourceId source);
    bool IsPlaying(SourceId source) const;
    // Plays a clip once at `volume` on a source of its own, taken from a small set; when all of them are busy,
    // they make way in turn.
    void PlayOneShot(ClipId clip, float volume);

    // Loopback devices only: mixes the next frames into `stereo` (left, right, left, ...).
    void Render(std::span<float> stereo);

private:
    struct State;
    // Decodes the next stretch of a source's stream into `buffer` and queues it; false at the end of a clip that
    // does not loop.
    bool Fill(SourceId source, unsigned buffer);
    explicit AudioDevice(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

} // namespace wc::platform
