#pragma once
// The game's one sound service: the map music, the in-level music, the win jingle, and one cue per game event.
// Every part of the game calls these cues instead of touching audio itself. Cues sound only while the "Sound"
// setting is on and music only while "Music" is on (both kept by the game manager); a number of cues are called by
// their callers and make no sound. Music plays at 0.8 when fully up, cues at 1.
//
// It lives on a run-long object of the boot scene. Without a sound device (or a clip that does not decode) it goes
// on silently, deciding everything it would have played.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "platform/audio.h"

#include <string_view>
#include <vector>

namespace wc::platform {
class Content;
}

namespace wc {

class SoundManager : public engine::Component {
public:
    static constexpr float MUSIC_VOLUME = 0.8f;
    static constexpr float THROTTLE_SECONDS = 0.3f; // landing and wrapped-blast cues: at most one per this
    static constexpr float BLAST_CHAIN_SECONDS = 2; // blasts closer than this climb in pitch
    static constexpr float BLAST_PITCH_STEP = 0.1f;
    static constexpr float BLAST_PITCH_MAX = 1.3f;

    // `device` may be null (no sound output); it and the content must outlive the manager.
    SoundManager(platform::AudioDevice* device, const platform::Content& content);

    static SoundManager* Instance() { return m_sInstnace.Get(); }

    void Awake() override;
    void OnDestroy() override;
    // Keeps the music's streams fed.
    void Update(float deltaTime) override;

    bool IsSoundOn() const;
    bool IsMusicOn() const;

    // --- music ---
    void PlayMainMenuBG();
    void PlayInGameBG();
    void FadeFromProgMapToGame();
    void FadeFromGameToProgMap();
    void FadeOutInGame();
    void PlayWinEffect();
    void OnMusicChange();

    // --- cues that play a clip once ---
    void PlayButtonClick() { Cue(m_ButtonClick); }
    void PlayStarBonus() { Cue(m_StarBonusClip); }
    void PlayBoostBounce();
    void PlayCandyDropDown();
    void PlayMatchWrong() { Cue(m_MatchWrong); }
    void PlaySpawnJam() { Cue(m_SpawnJam); }
    void PlayStarUp() { Cue(m_Starup); }
    void PlayStarEffect() { Cue(m_StarEffect); }
    void PlayStripEffect() { Cue(m_StripExplode); }
    void PlayUseBoost() { Cue(m_UseBoost); }
    void PlayStartuseBooster() { Cue(m_StartUseBoost); }
    void PlayStrip() { Cue(m_Strip); }
    void PlayWrapped() { Cue(m_Wrapped); }
    void PlayWrappedExplosion();
    void PlayChocolate() { Cue(m_Chocolate); }
    void PlaySwapCandy() { Cue(m_SwapCandy); }
    void PlayRainbowBomb() { Cue(m_RainBowCombo); }
    void PlayFlamingoEat() { Cue(m_FlamingoEat); }
    void PlayCookieCollected() { Cue(m_CookieCollected); }
    void PlayCollectFish() { Cue(m_CollectFish); }
    void PlayCollectChilly() { Cue(m_ChillyCollected); }
    void PlayFiveMatch() { Cue(m_FiveMatch); }
    // The matched cakes popping: fast chains climb in pitch.
    void PlayCandyBlast();

    // --- cues that make no sound: they only read their setting ---
    void PlayRollingBall() { (void)IsSoundOn(); }
    void PlaySpinWinSound() { (void)IsSoundOn(); }
    void PlayCookieCrack() {}
    void PlayOpenSound() { (void)IsMusicOn(); }
    void PlayCharacterAppear() { (void)IsSoundOn(); }
    void PlayButterFlyStart() { (void)IsSoundOn(); }
    void PlayButterFlyEnd() { (void)IsSoundOn(); }
    void PlayDisappointOrder() { (void)IsSoundOn(); }
    void PlayDisappointTwin() { (void)IsSoundOn(); }
    void PlayDisappointFish() { (void)IsSoundOn(); }
    void PlayDisappointQueen() { (void)IsSoundOn(); }
    void StopRollingBall() { (void)IsSoundOn(); }
    void PlayAfterEat() { (void)IsSoundOn(); }
    void PlayCheshireAppear() { (void)IsSoundOn(); }
    void PlayNoMove() { (void)IsSoundOn(); }
    void PlayNoMoveVoice() { (void)IsSoundOn(); }
    void PlayRandomTile() { (void)IsSoundOn(); }
    void PlayLoseAnimation() { (void)IsSoundOn(); }
    void PlaySweet() { (void)IsSoundOn(); }
    void PlayDelicious() { (void)IsSoundOn(); }
    void PlayWonderful() { (void)IsSoundOn(); }
    void PlayFantastic() { (void)IsSoundOn(); }
    void PlayJuicy() { (void)IsSoundOn(); }
    void PlaySpin() { (void)IsSoundOn(); }
    void PlayFriendRescued() { (void)IsSoundOn(); }
    void PlayBossLoseSound() { (void)IsSoundOn(); }
    void PlayBossHurtSound() { (void)IsSoundOn(); }
    void PlayChickenStartSound() { (void)IsSoundOn(); }
    void PlayChickenStepSound() { (void)IsSoundOn(); }
    void PlayChickenEndSound() { (void)IsSoundOn(); }

    // What the sources are doing, for the play screen's checks and the tests.
    float ProgmapVolume() const { return Volume(m_ProgmapBG); }
    float PlaySceneVolume() const { return Volume(m_PlaySceneBG); }
    float WinVolume() const { return Volume(m_WinSound); }
    float CandyBlastPitch() const { return m_BlastPitch; }
    bool IsProgmapPlaying() const;
    bool IsPlaySceneMusicPlaying() const;
    // The in-level track last put on, or -1.
    int PlaySceneTrack() const { return m_PlaySceneTrack; }

private:
    // A source whose volume is known even without a device.
    struct Source {
        platform::SourceId id = 0;
        float volume = 1;
        bool playing = false;
    };
    void Cue(platform::ClipId clip);
    platform::ClipId Clip(std::string_view name);
    Source MakeSource(platform::ClipId clip, bool looping);
    void SetVolume(Source& source, float volume);
    float Volume(const Source& source) const { return source.volume; }
    void Play(Source& source);
    void Stop(Source& source);
    float Now() const;
    engine::Routine Fade(int kind);

    platform::AudioDevice* m_Device;
    const platform::Content* m_Content;

    platform::ClipId m_StarBonusClip = 0, m_CandyDropDown = 0, m_SpawnJam = 0, m_MatchWrong = 0;
    std::vector<platform::ClipId> m_BoostBouncClip;
    std::vector<platform::ClipId> m_PlaySceneBGClips;
    Source m_ProgmapBG, m_PlaySceneBG, m_CandyBlast, m_WinSound;
    platform::ClipId m_Starup = 0, m_StripExplode = 0, m_UseBoost = 0, m_Strip = 0, m_Wrapped = 0, m_Chocolate = 0,
                     m_FlamingoEat = 0, m_SwapCandy = 0, m_RainBowCombo = 0, m_StarEffect = 0, m_CollectFish = 0,
                     m_StartUseBoost = 0, m_FiveMatch = 0, m_ChillyCollected = 0, m_CookieCollected = 0;
    static engine::Handle<SoundManager> m_sInstnace;
    float lastDropTime = 0;
    float lastWrappedTime = 0;
    float lastTimePlayCandyBlast = 0;
    platform::ClipId m_ButtonClick = 0;
    float m_BlastPitch = 1;
    int m_PlaySceneTrack = -1;
};

} // namespace wc
