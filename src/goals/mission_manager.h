#pragma once
// The play scene's goal keeper: it sets up the level's mode from the level's goal, counts the moves used against the
// allowance, keeps the score, answers whether the level has ended and how, reserves and delivers the pieces that fly
// from the board to a goal, forwards the board's reports to the mode, switches the Cheshire sub-mode, plays the
// mode's effects and opens the results panel. One exists per play scene; everything reaches it through the game
// manager's registry.
#include "board/level_info.h"
#include "board/tile_type.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

#include <array>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace wc {

class CheshireGoal;
class Cell;
class Fish;
class GameMode;
class MovesBox;
class Tile;
class UIScoreBar;
struct Fomation;

class MissionManager : public engine::Component {
public:
    // What the scene sets: the five mode templates (indexed by the level's mode; one left empty makes no mode
    // object), the Cheshire sub-mode, the results panel with the call that hands it the outcome (mode, won, score,
    // stars) once it shows, and the score bar.
    struct Scene {
        std::array<engine::Template, 5> m_GameModeTemplate;
        engine::Handle<CheshireGoal> m_CheshireMode;
        engine::Handle<engine::GameObject> m_EndGamePopup;
        std::function<void(int mode, bool win, int score, int star)> m_SetResult;
        engine::Handle<UIScoreBar> m_ScoreBar;
    };
    explicit MissionManager(Scene scene = {});

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- set-up ---
    void SetMissionFromLevelInfo(const LevelInfo& li);
    // Sets up the default goal of the board that stands in for a level whose file is missing or broken. Having no
    // orders and no moves it is met at once, so such a level's result counts for nothing.
    void SetStandInMission();
    // Whether the goal is a stand-in's: the level stores no result, pays nothing and opens no level.
    bool IsStandIn() const { return m_IsStandIn; }
    // The level being played, once it has been set up.
    const LevelInfo* GetLevelInfo() const { return m_LevelInfo ? &*m_LevelInfo : nullptr; }
    // ORDER levels: the kinds and counts the orders were set up with (only the pairs present in both lists).
    const std::vector<int>& OrderKinds() const { return m_OrderKinds; }
    const std::vector<int>& OrderCounts() const { return m_OrderCounts; }
    GameMode* Mode() const { return m_Mode.Get(); }

    // --- moves ---
    void OnTileMoved();
    void DecreseMove();
    void AddMoves();
    void RefreshMoveText();
    bool IsMovesLeft() const { return GetMovesLeft() > 0; }
    int GetMovesLeft() const;

    // --- the mode ---
    int GetMode() const;
    int GetCurrentGameMode() const { return GetMode(); }
    bool IsBossMode() const { return GetMode() == int(LevelTargetType::BOSS); }
    bool IsChickenRunMode() const { return GetMode() == int(LevelTargetType::CHICKEN_RUN); }
    // Whether the level's goals are still being set up, a moment after the level was loaded.
    bool IsSettingUp() const { return m_SetUp.IsRunning(); }
    bool IsInChesireMode() const { return m_IsCheshireEnabled; }

    // --- score ---
    void AddScore(int score);
    int GetScore() const { return m_Score; }
    int GetStar() const;
    int GetFomationScore(const Fomation& fm) const;

    // --- goal pieces: reserve before the flight, deliver on arrival ---
    bool WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID, bool& cheshireMode);
    bool OnTileEarn(TileType type, int color, int orderid, bool cheshireMode);
    void GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const;
    // The level's goal as kinds and counts still to come: the mode's orders, or the goal as set up while the
    // scene has no mode object for the level.
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const;

    // --- the board's reports ---
    // A fish the board has let go: the fish mode flies it to the order box and scores it; in a level without one it
    // is destroyed at once, unscored, since nothing else would take it off the scene.
    void HandleFishFree(Fish& fish);
    void HandleCookieCrack(Cell& cell);
    void OnGreenRemoved();
    void OnRedRemoved();
    void SetFairyTile(engine::GameObject& fairy);
    void OnFairyBeginRelease(Tile& tile);
    void OnFairyRelease(Tile& tile);
    void PlayWinEffectBossMode() {}
    void OnChickenRelease(Tile& tile);

    // --- the Cheshire sub-mode ---
    void EnterCheshrieMode();
    void ExitCheshrieMode();
    // The Cheshire sub-mode's object, which stands where the view stands; nullptr in a scene without one.
    const engine::GameObject* CheshireView() const;

    // --- the end of the level ---
    void CheckEndGame(bool& ended, bool& result) const;
    bool IsMissionComplete() const;
    void PlayWinEffect();
    void PlayLostEffect();
    void RunOutOfMoves();
    void PlayFearAnimation();
    void PlayRebuyAnimation();
    void ShowEndGame(bool win);
    glm::vec3 GetBonusStarStartPosition() const;

private:
    Scene m_Scene;
    int m_Score = 0;
    int m_Moves = 0; // moves used, not moves left
    std::optional<LevelInfo> m_LevelInfo;
    engine::Handle<GameMode> m_Mode; // made from the template of the level's mode; none for an unknown mode
    std::vector<int> m_OrderKinds, m_OrderCounts;
    bool m_IsCheshireEnabled = false;
    bool m_IsStandIn = false;
    engine::Handle<MovesBox> m_MoveBox;
    engine::RoutineHandle m_SetUp; // the mode's set-up, while it waits
};

} // namespace wc
