/*
 * Plays sound through OpenAL from clips that libsndfile decodes. A clip id is either the name of
 * an OpenAL buffer holding the whole decoded clip, or `STREAM_FLAG` plus an index into the
 * compressed clips in `State`. `SetClip` settles which kind a source plays: for a streamed clip it
 * adds an entry to `streams`, and the playing, stopping and looping calls branch on that entry.
 * Streamed sound goes from the kept bytes through a `Decoder` and `Fill` into the source's queue,
 * which `Update` must refill regularly.
 */
#include "platform/audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <sndfile.h>
#include <spdlog/spdlog.h>
#include <string>
#include <unordered_map>

namespace wc::platform {

namespace {

constexpr std::size_t ONE_SHOT_SOURCES = 16;
// The limit counts frames, 14,400,000 of them, so a clip at 24 kHz may last ten minutes. Decoded
// as 16-bit stereo that is 57.6 MB, which still fits the `ALsizei` byte count.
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
    // The position stays within the bytes: in a clip of 100 bytes, seeking 200 back from the end
    // lands on 0.
    m->at = std::clamp<sf_count_t>(base + offset, 0, sf_count_t(m->bytes.size()));
    return m->at;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    // A short count tells libsndfile that the data is ending: asked for 4096 bytes with 100 left,
    // this gives 100, and then 0.
    const sf_count_t n = std::clamp<sf_count_t>(count, 0, sf_count_t(m->bytes.size()) - m->at);
    std::memcpy(out, m->bytes.data() + m->at, std::size_t(n));
    m->at += n;
    return n;
}
sf_count_t Tell(void* user) {
    return static_cast<Memory*>(user)->at;
}

// A clip's bytes opened for decoding; it reads them where they lie, so they must outlive it.
struct Decoder {
    Memory memory;
    SF_INFO info{};
    SNDFILE* file = nullptr;

    explicit Decoder(std::span<const std::uint8_t> bytes) : memory{bytes} {
        // The empty slot is the write callback, which a file opened for reading does not need.
        SF_VIRTUAL_IO io{Length, Seek, Read, nullptr, Tell};
        file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    }
    ~Decoder() {
        if (file) sf_close(file);
    }
    // libsndfile keeps the address of `memory`, so a decoder must stay where it was built.
    // `Stream` therefore holds it by pointer.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Whether it holds a clip the device plays: one or two channels, of a sane length.
    bool Playable() const {
        return file && info.channels >= 1 && info.channels <= 2 && info.frames > 0 && info.frames <= MAX_CLIP_FRAMES;
    }
    ALenum Format() const { return info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }
};

// Streamed clips have ids of their own, apart from the device's buffer names.
constexpr ClipId STREAM_FLAG = 0x8000'0000u;
constexpr std::size_t STREAM_BUFFERS = 4;
constexpr sf_count_t STREAM_CHUNK_FRAMES = 16'384; // four of them: about 1.5 s queued at 44.1 kHz

// 0x80000002 is the streamed clip at index 2, while 2 is an OpenAL buffer.
bool IsStream(ClipId clip) {
    return (clip & STREAM_FLAG) != 0;
}

// A clip kept compressed.
struct StreamClip {
    std::vector<std::uint8_t> bytes;
    std::string name;
};

// A source playing a streamed clip: its own decoder and queue of buffers.
struct Stream {
    ClipId clip = 0;
    // Null until the first `Play`, which makes a fresh one each time.
    std::unique_ptr<Decoder> decoder;
    std::array<ALuint, STREAM_BUFFERS> buffers{};
    // `Fill` reads this when the decoder runs out, so a change made during play is heard only
    // after the chunks already queued.
    bool looping = false;
    bool playing = false; // from Play until Stop, or until a clip that does not loop has been heard to its end
    bool ended = false;   // the decoder has nothing more to give
};

} // namespace

struct AudioDevice::State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr; // loopback devices only
    std::vector<ALuint> buffers, sources, oneShots;
    std::size_t nextOneShot = 0;
    std::deque<StreamClip> streamClips; // clip id STREAM_FLAG | index; a deque, as decoders read them in place
    std::unordered_map<SourceId, Stream> streams;
    // Shared by all streams: `alBufferData` copies the samples out, so each `Fill` may overwrite
    // them.
    std::vector<short> scratch;

    // The order matters: OpenAL refuses to delete a buffer that a source still uses, so the
    // sources go first. All of these deletions need the context, which is then released before it
    // is destroyed, and the device closes last. The checks let a half-opened state be destroyed
    // too.
    ~State() {
        if (!sources.empty()) alDeleteSources(ALsizei(sources.size()), sources.data());
        for (auto& [source, stream] : streams)
            alDeleteBuffers(ALsizei(stream.buffers.size()), stream.buffers.data());
        if (!buffers.empty()) alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
        alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

// `CreateSource` needs a current context, so both opening functions make theirs current before
// they construct the device.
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
        // Dropping `state` here closes the device and any context already made.
        return nullptr;
    }
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int rate) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        spdlog::warn("no loopback sound device");
        return nullptr;
    }
    // Extension functions are looked up at run time rather than linked.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto state = std::make_unique<State>();
    state->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    state->device = open ? open(nullptr) : nullptr;
    if (!state->device || !state->render) return nullptr;
    // Pairs of name and value, ended by 0. Stereo floats are what `Render` hands over, so the two
    // must change together.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate, 0};
    state->context = alcCreateContext(state->device, attributes);
    if (!state->context || alcMakeContextCurrent(state->context) == ALC_FALSE) return nullptr;
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(state)));
}

ClipId AudioDevice::LoadClip(std::span<const std::uint8_t> bytes, std::string_view name) {
    Decoder decoder(bytes);
    if (!decoder.Playable()) {
        spdlog::warn("the sound '{}' does not decode{}", name,
                     decoder.file ? "" : std::string(": ") + sf_strerror(nullptr));
        return 0;
    }
    const SF_INFO& info = decoder.info;
    std::vector<short> samples(std::size_t(info.frames) * std::size_t(info.channels));
    // The header's frame count sizes the vector, but the count really read sizes the buffer. If a
    // stereo header promises 1000 frames and 800 decode, 800 * 2 * 2 = 3200 bytes are passed on
    // and the clip is simply shorter.
    const sf_count_t frames = sf_readf_short(decoder.file, samples.data(), info.frames);
    if (frames <= 0) {
        spdlog::warn("the sound '{}' does not decode", name);
        return 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, decoder.Format(), samples.data(),
                 ALsizei(std::size_t(frames) * std::size_t(info.channels) * sizeof(short)), info.samplerate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        spdlog::warn("the sound '{}' cannot be played", name);
        return 0;
    }
    // Kept for the destructor to delete; until then the clip stays loaded.
    m_State->buffers.push_back(buffer);
    return buffer;
}

ClipId AudioDevice::LoadStream(std::span<const std::uint8_t> bytes, std::string_view name) {
    // This decoder only checks the clip. The bytes are then copied into `State`, so the caller may
    // free its own.
    const Decoder decoder(bytes);
    if (!decoder.Playable()) {
        spdlog::warn("the sound '{}' does not decode{}", name,
                     decoder.file ? "" : std::string(": ") + sf_strerror(nullptr));
        return 0;
    }
    m_State->streamClips.push_back({{bytes.begin(), bytes.end()}, std::string(name)});
    // The flag keeps even the first streamed clip, index 0, from having the id 0 that means none.
    return STREAM_FLAG | ClipId(m_State->streamClips.size() - 1);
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

// The source is stopped first because OpenAL refuses a new buffer on a playing one, and the queue
// is emptied before its buffers are deleted.
void AudioDevice::SetClip(SourceId source, ClipId clip) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0); // empties a stream's queue too
    if (auto it = m_State->streams.find(source); it != m_State->streams.end()) {
        alDeleteBuffers(ALsizei(it->second.buffers.size()), it->second.buffers.data());
        m_State->streams.erase(it);
    }
    if (!IsStream(clip)) {
        // Clip 0 leaves the source with nothing to play.
        alSourcei(source, AL_BUFFER, ALint(clip));
        return;
    }
    if ((clip & ~STREAM_FLAG) >= m_State->streamClips.size()) return;
    // A new entry starts with looping off, so `SetLooping` must come after `SetClip` for a
    // streamed clip.
    Stream& stream = m_State->streams[source];
    stream.clip = clip;
    alGenBuffers(ALsizei(stream.buffers.size()), stream.buffers.data());
    // A stream loops by going back to its start as it decodes, never by replaying its queue.
    alSourcei(source, AL_LOOPING, AL_FALSE);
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
    if (auto it = m_State->streams.find(source); it != m_State->streams.end()) {
        it->second.looping = looping;
        return;
    }
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

// The source must have a stream entry whose decoder is open. `Play` calls this to fill the queue
// and `Update` to refill it.
bool AudioDevice::Fill(SourceId source, unsigned buffer) {
    Stream& stream = m_State->streams.at(source);
    Decoder& decoder = *stream.decoder;
    const int channels = decoder.info.channels;
    m_State->scratch.resize(std::size_t(STREAM_CHUNK_FRAMES) * std::size_t(channels));
    sf_count_t frames = sf_readf_short(decoder.file, m_State->scratch.data(), STREAM_CHUNK_FRAMES);
    // The clip goes back to its start only once a read gives nothing, so the chunk before that may
    // be short. A looping clip of 20,000 frames gives 16,384, then 3,616, then 16,384 again.
    if (frames <= 0 && stream.looping && sf_seek(decoder.file, 0, SEEK_SET) == 0)
        frames = sf_readf_short(decoder.file, m_State->scratch.data(), STREAM_CHUNK_FRAMES);
    if (frames <= 0) {
        // The buffer is left out of the queue but still belongs to the stream, ready for the next
        // `Play`.
        stream.ended = true;
        return false;
    }
    alBufferData(buffer, decoder.Format(), m_State->scratch.data(),
                 ALsizei(std::size_t(frames) * std::size_t(channels) * sizeof(short)), decoder.info.samplerate);
    alSourceQueueBuffers(source, 1, &buffer);
    return true;
}

void AudioDevice::Play(SourceId source) {
    auto it = m_State->streams.find(source);
    if (it == m_State->streams.end()) {
        alSourceRewind(source);
        alSourcePlay(source);
        return;
    }
    Stream& stream = it->second;
    // Emptying the queue frees all the stream's buffers for refilling, and the new decoder begins
    // at the first frame.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    stream.decoder = std::make_unique<Decoder>(m_State->streamClips[stream.clip & ~STREAM_FLAG].bytes);
    stream.ended = false;
    stream.playing = false;
    if (!stream.decoder->Playable()) return;
    for (const ALuint buffer : stream.buffers)
        if (!Fill(source, buffer)) break;
    // A clip of 20,000 frames that does not loop has queued two buffers by now, and the other two
    // stay idle. If nothing was queued, the next `Update` clears this flag.
    stream.playing = true;
    alSourcePlay(source);
}

void AudioDevice::Update() {
    for (auto& [source, stream] : m_State->streams) {
        if (!stream.playing) continue;
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        // Only buffers already heard can be taken off the queue. Each is refilled and goes to the
        // back, which keeps the sound in order.
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            if (!stream.ended) Fill(source, buffer);
        }
        // Asked after the refill, so an empty queue means that the decoder had nothing more to
        // give.
        ALint queued = 0, state = AL_STOPPED;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (queued == 0)
            stream.playing = false; // heard to its end
        else if (state != AL_PLAYING)
            alSourcePlay(source); // it ran dry between two frames: go on
    }
}

void AudioDevice::Stop(SourceId source) {
    alSourceStop(source);
    // Without this, `Update` would take the stopped source for one that ran dry and start it
    // again.
    if (auto it = m_State->streams.find(source); it != m_State->streams.end()) it->second.playing = false;
}

bool AudioDevice::IsPlaying(SourceId source) const {
    // The flag answers for a stream because OpenAL also reports a source as stopped when its queue
    // has merely run dry.
    if (auto it = m_State->streams.find(source); it != m_State->streams.end()) return it->second.playing;
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void AudioDevice::PlayOneShot(ClipId clip, float volume) {
    if (clip == 0 || IsStream(clip)) return; // a streamed clip needs a source of its own
    const auto free = std::ranges::find_if(m_State->oneShots, [this](SourceId s) { return !IsPlaying(s); });
    SourceId source = 0;
    if (free != m_State->oneShots.end()) {
        source = *free;
    } else {
        // With all 16 sources busy, the sound at index 0 is cut off first, then index 1, and after
        // 15 it is 0 again. The turn moves on only when a busy source is taken.
        source = m_State->oneShots[m_State->nextOneShot];
        m_State->nextOneShot = (m_State->nextOneShot + 1) % m_State->oneShots.size();
    }
    // `SetClip` comes first, as it stops whatever a taken source was still playing.
    SetClip(source, clip);
    SetVolume(source, volume);
    SetPitch(source, 1);
    Play(source);
}

void AudioDevice::Render(std::span<float> stereo) {
    if (!m_State->render) return;
    // The count is in frames of two floats: a span of 1024 floats asks for 512 frames.
    m_State->render(m_State->device, stereo.data(), ALCsizei(stereo.size() / 2));
}

} // namespace wc::platform
