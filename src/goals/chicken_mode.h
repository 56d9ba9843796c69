#pragma once
// The chicken levels' mode: chickens stand on the board, the hits lay grass, and after each move every chicken that
// the grass leads to a house runs home (the board's chicken run, goals/chicken_run.h). Each that gets in releases a
// chick, which this mode flies to the order box's big slot, where it counts one. The level is won when no chicken
// is left that cannot reach a house; the count the level asks for only says when to stop the board's reshuffles.
// The big hen beside the box (a child of this object, made by its template) cheers every chick home and the win,
// and droops at a loss.
//
// Lifetimes: each chick's flight is the chick's own routine and is counted in the board's flights until it lands;
// the wait for its arrival is a routine on this object.
#include "engine/animator.h"
#include "engine/handle.h"
#include "goals/game_mode.h"

#include <cstdint>

namespace wc {

class MovesBox;
class UIOrderBox;

class ChickenMode : public GameMode {
public:
    // The scene gives the big hen's animator (states "Win" and "Lose", bools "IsWin" and "IsLost").
    explicit ChickenMode(engine::Handle<engine::Animator> hen = {})
        : GameMode(engine::Tick::Update), m_Chicken(std::move(hen)) {}

    void Awake() override;
    void Update(float deltaTime) override;

    engine::Routine SetTarget(const LevelTarget& target) override;
    // The chickens to bring home: none in yet, and the single order in the big slot.
    void SetTarget(int target);
    // Whether every chicken left on the board can reach a house.
    bool IsCompleted(bool movesLeft) const override;
    // A chicken is in: her chick flies to the big slot; once enough are in and none is left stuck, the board stops
    // reshuffling.
    void OnChickenRelease(Tile& chick) override;
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const override;

    void PlayWinAnimation() override;
    void PlayLoseAnimation() override;
    void RunOutOfMoves() override { PlayLoseAnimation(); }

    // The share of the chicks delivered.
    float GetProgress() const { return m_Target > 0 ? float(m_Cracked) / float(m_Target) : 0; }
    // Shows the mode's object.
    void Enable() { Object().SetActive(true); }
    // The hen has no text to refresh and takes no part in a move.
    void RefreshText() {}
    void MakeAMove() {}

    int Target() const { return m_Target; }
    void Target(int target) { m_Target = target; }
    // Chicks that have reached the big slot.
    int Cracked() const { return m_Cracked; }
    void Cracked(int cracked) { m_Cracked = cracked; }
    // Chickens that have reached a house.
    int LogicCracked() const { return m_LogicCracked; }

private:
    engine::Routine WaitChickenReach(engine::Handle<Tile> chick);

    int m_Target = 0;
    int m_Cracked = 0;
    int m_LogicCracked = 0;
    engine::Handle<engine::Animator> m_Chicken;
    bool isLost = false;           // the lose animation has begun: its bool is set in the next frame
    std::uint64_t m_LostFrame = 0; // the frame it began in
    engine::Handle<UIOrderBox> m_OrderBox;
    engine::Handle<MovesBox> m_MovesBox;
};

} // namespace wc
