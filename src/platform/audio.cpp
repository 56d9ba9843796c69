#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cstring>
#include <sndfile.h>
#include <spdlog/spdlog.h>
#include <string>

namespace wc::platform {

namespace {

constexpr std::size_t ONE_SHOT_SOURCES = 16;
constexpr sf_count_t MAX_CLIP_FRAMES = sf_count_t(48'000) * 60 * 5; // five minutes: a longer clip is damage

// libsndfile reads from memory through these.
struct Memory {
    std::span<const std::uint8_t> bytes;
    sf_count_t at = 0;
};
sf_count_t Length(void* user) {
    return sf_count_t(static_cast<Memory*>(user)->bytes.size());
}
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->at : sf_count_t(m->bytes.size());
    m->at = std::clamp<sf_count_t>(base + offset, 0, sf_count_t(m->bytes.size()));
    return m->at;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(m->bytes.size()) - m->at);
    std::memcpy(out, m->bytes.data() + m->at, std::size_t(n));
    m->at += n;
    return n;
}
sf_count_t Tell(void* user) {
    return static_cast<Memory*>(user)->at;
}

} // namespace

struct AudioDevice::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr; // loopback devices only
    std::vector<ALuint> buffers, sources, oneShots;
    std::size_t nextOneShot = 0;

    ~State() {
        if (!sources.empty()) alDeleteSources(ALsizei(sources.size()), sources.data());
        if (!buffers.empty()) alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

AudioDevice::AudioDevice(std::unique_ptr<State> state) : m_State(std::move(state)) {
    for (std::size_t i = 0; i < ONE_SHOT_SOURCES; ++i)
        m_State->oneShots.push_back(CreateSource());
}

AudioDevice::~AudioDevice() = default;

std::unique_ptr<AudioDevice> AudioDevice::Open() {
    auto state = std::make_unique<State>();
    state->device = alcOpenDevice(nullptr);
    if (!state->device) {
        spdlog::warn("no sound output: playing silently");
        return nullptr;
    }
    state->context = alcCreateContext(state->device, nullptr);
    if (!state->context || alcMakeContextCurrent(state->context) == ALC_FALSE) {
        spdlog::warn("the sound output cannot be used: playing silently");
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int rate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        spdlog::warn("no loopback sound device");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto state = std::make_unique<State>();
    state->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    state->device = open ? open(nullptr) : nullptr;
    if (!state->device || !state->render) return nullptr;
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate, 0};
    state->context = alcCreateContext(state->device, attributes);
    if (!state->context || alcMakeContextCurrent(state->context) == ALC_FALSE) return nullptr;
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

ClipId AudioDevice::LoadClip(std::span<const std::uint8_t> bytes, std::string_view name) {
    Memory memory{bytes};
    SF_VIRTUAL_IO io{Length, Seek, Read, nullptr, Tell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file || info.channels < 1 || info.channels > 2 || info.frames <= 0 || info.frames > MAX_CLIP_FRAMES) {
        spdlog::warn("the sound '{}' does not decode{}", name, file ? "" : std::string(": ") + sf_strerror(nullptr));
        if (file) sf_close(file);
        return 0;
    }
    std::vector<short> samples(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t frames = sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    if (frames <= 0) {
        spdlog::warn("the sound '{}' does not decode", name);
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 ALsizei(std::size_t(frames) * std::size_t(info.channels) * sizeof(short)), info.samplerate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        spdlog::warn("the sound '{}' cannot be played", name);
        return 0;
    }
    m_State->buffers.push_back(buffer);
    return buffer;
}

SourceId AudioDevice::CreateSource() {
    ALuint source = 0;
    alGenSources(1, &source);
    // At the listener: no distance, no panning.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    m_State->sources.push_back(source);
    return source;
}

void AudioDevice::SetClip(SourceId source, ClipId clip) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(clip));
}
void AudioDevice::SetVolume(SourceId source, float volume) {
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.f, 1.f));
}
float AudioDevice::Volume(SourceId source) const {
    ALfloat gain = 0;
    alGetSourcef(source, AL_GAIN, &gain);
    return gain;
}
void AudioDevice::SetPitch(SourceId source, float pitch) {
    alSourcef(source, AL_PITCH, pitch);
}
float AudioDevice::Pitch(SourceId source) const {
    ALfloat pitch = 1;
    alGetSourcef(source, AL_PITCH, &pitch);
    return pitch;
}
void AudioDevice::SetLooping(SourceId source, bool looping) {
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}
void AudioDevice::Play(SourceId source) {
    alSourceRewind(source);
    alSourcePlay(source);
}
void AudioDevice::Stop(SourceId source) {
    alSourceStop(source);
}
bool AudioDevice::IsPlaying(SourceId source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioDevice::PlayOneShot(ClipId clip, float volume) {
    if (clip == 0) return;
    const auto free = std::ranges::find_if(m_State->oneShots, [this](SourceId s) { return !IsPlaying(s); });
    SourceId source = 0;
    if (free != m_State->oneShots.end()) {
        source = *free;
    } else {
        source = m_State->oneShots[m_State->nextOneShot];
        m_State->nextOneShot = (m_State->nextOneShot + 1) % m_State->oneShots.size();
    }
    SetClip(source, clip);
    SetVolume(source, volume);
    SetPitch(source, 1);
    Play(source);
}

void AudioDevice::Render(std::span<float> stereo) {
    if (!m_State->render) return;
    m_State->render(m_State->device, stereo.data(), ALCsizei(stereo.size() / 2));
}

} // namespace wc::platform
