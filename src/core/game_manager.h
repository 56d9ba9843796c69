#pragma once
// The one application object of the run: the player's stored progress, wallet and options behind typed reads and
// writes with fixed keys and defaults (best results are never lowered), the daily free spin, the level archive, the
// per-level mode list, and the registry through which the current scene's main objects reach each other.
//
// It lives on an object of the boot scene that is kept across scene loads; nothing makes it on demand, so code that
// may run without the boot scene (the level editor) checks `Instance()` first. Every value but the coin cache is read
// afresh from the store at each call.
#include "core/time_refill_unit.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::platform {
class Content;
class SettingsStore;
} // namespace wc::platform

namespace wc {

class Board;
class MissionManager;
class UIIngame;
class UIProgMap;

class GameManager : public engine::Component {
public:
    static constexpr int FREE_SPIN_PERIOD = 86'400; // seconds
    static constexpr std::size_t MODE_LIST_SIZE = 200;

    // The store and the content must outlive the manager.
    GameManager(platform::SettingsStore& store, const platform::Content& content);

    // The manager of the run, or nullptr before the boot scene made one.
    static GameManager* Instance() { return m_sInstnace.Get(); }

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // --- the registry of the current scene's main objects (nullptr when not in this scene) ---
    Board* BoardInstance() const { return m_BoardInstance.Get(); }
    void BoardInstance(engine::Handle<Board> board) { m_BoardInstance = std::move(board); }
    MissionManager* MissionMgrInstance() const { return m_MissionMgrInstance.Get(); }
    // The current scene's goal keeper, or nullptr (also when no manager has been made).
    static MissionManager* CurrentMissionMgr() {
        const GameManager* gm = Instance();
        return gm ? gm->MissionMgrInstance() : nullptr;
    }
    void MissionMgrInstance(engine::Handle<MissionManager> manager) { m_MissionMgrInstance = std::move(manager); }
    UIIngame* UIIngameInstance() const { return m_UIIngameInstance.Get(); }
    void UIIngameInstance(engine::Handle<UIIngame> ui) { m_UIIngameInstance = std::move(ui); }
    UIProgMap* UIProgMapInstance() const { return m_UIProgMapInstance.Get(); }
    void UIProgMapInstance(engine::Handle<UIProgMap> map) { m_UIProgMapInstance = std::move(map); }

    // --- the level archive ---
    // The text asset of that name ("12", "12_rule", "ev_3", "ev_3_rule"), or none.
    std::optional<std::string> GetMap(std::string_view name) const;
    // Whether there is a text asset of that name.
    bool HasMap(std::string_view name) const;

    // --- progress ---
    int GetCurrentLevel() const;
    void SetCurrentLevel(int level);
    int GetCurrentLevelEvent() const;
    void SetCurrentLevelEvent(int level);
    int GetLevelResult(int level) const;
    void SetLevelResult(int level, int result); // kept when lower than the stored stars
    int GetLevelScore(int level) const;
    void SetLevelScore(int level, int score); // written only when strictly higher
    int GetLevelResultEvent(int level) const;
    void SetLevelResultEvent(int level, int result);
    int GetLevelScoreEvent(int level) const;
    void SetLevelScoreEvent(int level, int score);
    int GetLevelTryCount(int level) const;
    void SetLevelTryCount(int level, int count);
    // One more start of the level (the daily challenge counts under 0).
    void OnLevelPlay(int level);
    // Runs `writes`, and whatever they store lands in one go: after a crash all of it is there or none, so the end
    // of a level never leaves its coins paid and the level still to pass. Calls within join it. Answers whether it
    // was all stored.
    bool SaveTogether(const std::function<void()>& writes);

    // --- options ---
    int GetSoundState() const;
    void SetSoundState(int value);
    int GetMusicState() const;
    void SetMusicState(int value);

    // --- boosters and coins ---
    int GetBoostLeft(int id) const;
    void UseBooster(int id);           // one fewer, never below 0
    void AddBoost(int id, int amount); // the stock stays from 0 to the largest int
    int GetCoin();
    // The wallet, like every payment below, stays from 0 to the largest int: a huge payment fills it and no more.
    void SetCoin(int coin); // no event: the cloud sync sets the coins
    void AddCoin(int amount);
    void UseCoin(int amount); // the callers check that the coins suffice
    void SaveCoin();

    // --- the free spin ---
    int GetFreeSpin() const;
    void ConsumeFreeSpin();
    // "HH:MM:SS" to the next free spin while none is available, the empty text otherwise.
    std::string GetTimeToNextFreeSpin() const;
    double GetTimeToNexFreeSpinDouble() const;
    bool GetAdsSpin() const;
    void UseAdsSpin();
    // The video spin is to be had again in this period: its video never played.
    void RestoreAdsSpin();

    // --- the level mode list: entry n - 1 is the mode name of main level n ---
    const std::vector<std::string>& strsGameMode() const { return m_strsGameMode; }

    // --- developer tools ---
    // The play-test request: the next board to start plays main level `level` (an event level with `isEvent`) in
    // the play test, and so does every board after it for the rest of the run. The caller opens the play scene.
    static void RequestPlaytest(int level, bool isEvent);

    bool IsStressTest = false;
    int StressTestLevel = 0;
    bool enterProgMap = false;
    int endGameCount = 0;

private:
    platform::SettingsStore& Store() const { return *m_Store; }

    platform::SettingsStore* m_Store;
    const platform::Content* m_Content;
    std::optional<TimeRefillUnit> m_FreeSpinCounter; // made and loaded when the manager wakes
    static engine::Handle<GameManager> m_sInstnace;
    std::vector<std::string> m_strsGameMode;
    engine::Handle<Board> m_BoardInstance;
    engine::Handle<MissionManager> m_MissionMgrInstance;
    engine::Handle<UIIngame> m_UIIngameInstance;
    engine::Handle<UIProgMap> m_UIProgMapInstance;
    int m_Coin = 0;
    bool m_HasArchive = false; // the level archive could be opened
};

} // namespace wc
