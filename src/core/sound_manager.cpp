/*
 * Loads the clips at start-up, then turns game events into one-shot cues and into play, stop and
 * volume calls on four lasting sources: two for music, one for the win jingle, one for blasts. The
 * sound and music settings are read from the game manager when a call comes in, and again at each
 * step of a fade. Fades only move volumes; starting a music source is a separate call. Volume and
 * playing state are kept here as well as on the device, so the same decisions are made without
 * one.
 */
#include "core/sound_manager.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/yielders.h"
#include "engine/random.h"
#include "engine/world.h"
#include "platform/content.h"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr int PLAY_SCENE_TRACKS = 3;
// The prefix decides how a clip is loaded: a track named without it would be decoded as an
// ordinary clip instead of streamed.
constexpr std::string_view MUSIC_PREFIX = "music_";
constexpr int BOOST_BOUNCES = 3;
enum FadeKind { PROGMAP_TO_GAME, GAME_TO_PROGMAP, OUT_IN_GAME };

} // namespace

engine::Handle<SoundManager> SoundManager::m_sInstnace;

SoundManager::SoundManager(platform::AudioDevice* device, const platform::Content& content)
    : engine::Component(engine::Tick::Update), m_Device(device), m_Content(&content) {}

void SoundManager::Update(float /*deltaTime*/) {
    if (m_Device) m_Device->Update();
}

// Answers 0, standing for no clip, when there is no device or the file is missing, so a lost sound
// costs a warning and not the start-up.
platform::ClipId SoundManager::Clip(std::string_view name) {
    if (!m_Device) return 0;
    const std::string path = fmt::format("sounds/{}.ogg", name);
    const auto bytes = m_Content->ReadBytes(path);
    if (!bytes) {
        spdlog::warn("sound '{}' is missing", path);
        return 0;
    }
    // Music plays for minutes: it stays compressed and is decoded as it plays.
    return name.starts_with(MUSIC_PREFIX) ? m_Device->LoadStream(*bytes, path) : m_Device->LoadClip(*bytes, path);
}

SoundManager::Source SoundManager::MakeSource(platform::ClipId clip, bool looping) {
    Source source;
    if (m_Device) {
        source.id = m_Device->CreateSource();
        m_Device->SetClip(source.id, clip);
        m_Device->SetLooping(source.id, looping);
    }
    return source;
}

void SoundManager::Awake() {
    m_StarBonusClip = Clip("star_bonus");
    m_CandyDropDown = Clip("candy_drop_down");
    m_SpawnJam = Clip("spawn_jam");
    m_MatchWrong = Clip("match_wrong");
    for (int i = 1; i <= BOOST_BOUNCES; ++i)
        m_BoostBouncClip.push_back(Clip(fmt::format("boost_bounce_{}", i)));
    for (int i = 1; i <= PLAY_SCENE_TRACKS; ++i)
        m_PlaySceneBGClips.push_back(Clip(fmt::format("music_play_{}", i)));
    m_ProgmapBG = MakeSource(Clip("music_map"), true);
    // No clip yet: the track is picked each time the in-level music starts.
    m_PlaySceneBG = MakeSource(0, true);
    m_CandyBlast = MakeSource(Clip("candy_blast"), false);
    m_WinSound = MakeSource(Clip("win_jingle"), false);
    SetVolume(m_ProgmapBG, MUSIC_VOLUME);
    SetVolume(m_PlaySceneBG, MUSIC_VOLUME);
    m_Starup = Clip("star_up");
    m_StripExplode = Clip("strip_explode");
    m_UseBoost = Clip("use_boost");
    m_Strip = Clip("strip");
    m_Wrapped = Clip("wrapped");
    m_Chocolate = Clip("chocolate");
    m_FlamingoEat = Clip("flamingo_eat");
    m_SwapCandy = Clip("swap_candy");
    m_RainBowCombo = Clip("rainbow_combo");
    m_StarEffect = Clip("star_effect");
    m_CollectFish = Clip("collect_fish");
    m_StartUseBoost = Clip("start_use_boost");
    m_FiveMatch = Clip("five_match");
    m_ChillyCollected = Clip("chilly_collected");
    m_CookieCollected = Clip("cookie_collected");
    m_ButtonClick = Clip("button_click");

    m_sInstnace = HandleOf(this);
    // The handle is static and would otherwise carry over from one world to the next.
    GetWorld().AtEnd([] { m_sInstnace = {}; });
    GetWorld().KeepAcrossLoads(Object());
    EventManager::StartListening("MusicChange", [this] { OnMusicChange(); }, Object());
}

void SoundManager::OnDestroy() {
    // Clears the handle only if it still names this object, so the end of another instance leaves
    // the current one reachable.
    if (m_sInstnace.Get() == this) m_sInstnace = {};
}

bool SoundManager::IsSoundOn() const {
    // With no game manager the setting reads as off, so nothing sounds.
    const GameManager* gm = GameManager::Instance();
    return gm && gm->GetSoundState() == 1;
}
bool SoundManager::IsMusicOn() const {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->GetMusicState() == 1;
}

float SoundManager::Now() const {
    return float(GetWorld().Time().time);
}

void SoundManager::SetVolume(Source& source, float volume) {
    // The volume is recorded before the device is asked for, because fades and the volume getters
    // read it back. The clamp also absorbs the slightly negative values a fade's last step can
    // give.
    source.volume = std::clamp(volume, 0.f, 1.f);
    if (m_Device && source.id) m_Device->SetVolume(source.id, source.volume);
}
void SoundManager::Play(Source& source) {
    // Records that play was asked for. Only Stop clears it, not the clip reaching its end.
    source.playing = true;
    if (m_Device && source.id) m_Device->Play(source.id);
}
void SoundManager::Stop(Source& source) {
    source.playing = false;
    if (m_Device && source.id) m_Device->Stop(source.id);
}
bool SoundManager::IsProgmapPlaying() const {
    return m_ProgmapBG.playing;
}
bool SoundManager::IsPlaySceneMusicPlaying() const {
    return m_PlaySceneBG.playing;
}

void SoundManager::Cue(platform::ClipId clip) {
    if (!IsSoundOn()) return;
    if (m_Device) m_Device->PlayOneShot(clip, 1);
}

void SoundManager::PlayBoostBounce() {
    if (!IsSoundOn()) return;
    // The setting is checked before this, so no random number is drawn while sound is off.
    Cue(m_BoostBouncClip[std::size_t(GetWorld().DecorRandom().Range(0, int(m_BoostBouncClip.size())))]);
}

void SoundManager::PlayCandyDropDown() {
    // A refused call leaves the time alone, so the gap is measured from the last cue that sounded:
    // with calls at 10.0, 10.2 and 10.35 seconds, the first and third play.
    if (!IsSoundOn() || Now() - lastDropTime <= THROTTLE_SECONDS) return;
    lastDropTime = Now();
    Cue(m_CandyDropDown);
}

void SoundManager::PlayWrappedExplosion() {
    if (!IsSoundOn() || Now() - lastWrappedTime <= THROTTLE_SECONDS) return;
    lastWrappedTime = Now();
    Cue(m_Wrapped);
}

// Uses a source of its own, since a one-shot cue takes no pitch. Each blast is compared with the
// one before it: blasts at 10, 11, 12, 13 and 14 seconds play at 1, 1.1, 1.2, 1.3 and 1.3, and a
// gap of two seconds or more starts again at 1.
void SoundManager::PlayCandyBlast() {
    if (!IsSoundOn()) return;
    m_BlastPitch = Now() - lastTimePlayCandyBlast < BLAST_CHAIN_SECONDS
                       ? std::clamp(m_BlastPitch + BLAST_PITCH_STEP, 1.f, BLAST_PITCH_MAX)
                       : 1.f;
    lastTimePlayCandyBlast = Now();
    if (m_Device && m_CandyBlast.id) m_Device->SetPitch(m_CandyBlast.id, m_BlastPitch);
    Play(m_CandyBlast);
}

void SoundManager::PlayMainMenuBG() {
    if (IsMusicOn()) Play(m_ProgmapBG);
}

void SoundManager::PlayInGameBG() {
    if (!IsMusicOn()) return;
    m_PlaySceneTrack = GetWorld().DecorRandom().Range(0, int(m_PlaySceneBGClips.size()));
    // The clip has to be on the source before it is played.
    if (m_Device && m_PlaySceneBG.id)
        m_Device->SetClip(m_PlaySceneBG.id, m_PlaySceneBGClips[std::size_t(m_PlaySceneTrack)]);
    Play(m_PlaySceneBG);
}

void SoundManager::PlayWinEffect() {
    if (IsSoundOn()) {
        // Fades to and from the map leave the jingle at volume 0, so it must be raised again
        // before each win.
        SetVolume(m_WinSound, 1);
        Play(m_WinSound);
    }
    if (IsMusicOn()) FadeOutInGame();
}

void SoundManager::FadeFromProgMapToGame() {
    // Runs even with music off, unlike the other two fades, because it also silences the win
    // jingle.
    GetWorld().StartRoutine(Object(), Fade(PROGMAP_TO_GAME));
}
void SoundManager::FadeFromGameToProgMap() {
    if (IsMusicOn()) GetWorld().StartRoutine(Object(), Fade(GAME_TO_PROGMAP));
}
void SoundManager::FadeOutInGame() {
    if (IsMusicOn()) GetWorld().StartRoutine(Object(), Fade(OUT_IN_GAME));
}

engine::Routine SoundManager::Fade(int kind) {
    // Read once before the loop, which overwrites this volume at every step. After a finished win
    // fade it is 0, so the level music stays silent on the way to the map.
    const float start = Volume(m_PlaySceneBG); // where the in-level music fades from
    float t = 0;
    while (true) {
        if (t >= 1) break;
        // Adds up frame times, so a fade lasts about one second at any frame rate. Advancing
        // before the volumes are set lets the last step reach 1: with frames of 0.25 seconds, the
        // map music leaving goes 0.6, 0.4, 0.2, 0.
        t += GetWorld().Time().deltaTime;
        // Asked again at every step, so turning music off during a fade silences it at once.
        const bool music = IsMusicOn();
        switch (kind) {
        case PROGMAP_TO_GAME:
            SetVolume(m_WinSound, 0);
            SetVolume(m_ProgmapBG, music ? MUSIC_VOLUME * (1 - t) : 0);
            SetVolume(m_PlaySceneBG, music ? MUSIC_VOLUME * t : 0);
            break;
        case GAME_TO_PROGMAP:
            SetVolume(m_ProgmapBG, music ? MUSIC_VOLUME * t : 0);
            SetVolume(m_PlaySceneBG, music ? MUSIC_VOLUME * start * (1 - t) : 0);
            SetVolume(m_WinSound, music ? 1 - t : 0);
            break;
        default:
            SetVolume(m_PlaySceneBG, music ? MUSIC_VOLUME * (1 - t) : 0);
            break;
        }
        co_await Yielders::EndOfFrame();
    }
    // The jingle is silent by now; stopping it keeps it from running on unheard.
    if (kind == GAME_TO_PROGMAP) {
        Stop(m_WinSound);
        SetVolume(m_WinSound, 0);
    }
}

void SoundManager::OnMusicChange() {
    const engine::Scene* active = GetWorld().ActiveScene();
    const std::string_view scene = active ? std::string_view(active->Name()) : std::string_view();
    // Turning music on restarts the track of the scene being shown, and any other scene stays as
    // it is. Turning it off only drops the volumes to 0, without stopping the sources.
    if (IsMusicOn()) {
        if (scene == "ProgMap") {
            SetVolume(m_ProgmapBG, MUSIC_VOLUME);
            PlayMainMenuBG();
        } else if (scene == "PlayScene") {
            SetVolume(m_PlaySceneBG, MUSIC_VOLUME);
            PlayInGameBG();
        }
    } else {
        SetVolume(m_ProgmapBG, 0);
        SetVolume(m_PlaySceneBG, 0);
    }
}

} // namespace wc
