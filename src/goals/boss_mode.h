#pragma once
// The boss levels' mode: the queen holds the player's friends, the fairies, trapped in bubbles. Fairy pieces fall
// through the board like any other; one that leaves at a save zone breaks free, flies to the queen and hits her.
// The goal is met once as many fairies have begun their release as the level asks for, and the order box's big
// slot counts down the fairies still to reach her. The queen, a child of this object, flinches at every hit but
// the last, which beats her.
//
// Each fairy slot of the goal goes from free to spawned once, as a fairy piece is registered for it; each fairy
// goes trapped, breaking, flying and arrived. Every hit on the queen is a routine on this object that waits for its
// fairy's flight, which the board counts among its flights to a goal, so that the level is judged only once the
// last fairy has landed.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "goals/game_mode.h"

#include <vector>

namespace wc {

class Fairy;
class Queen;
class UIOrderBox;

class BossMode : public GameMode {
public:
    static constexpr float HIT_EFFECT_SECONDS = 0.5f; // the hit effect at the queen, then back to its pool
    static constexpr const char* HIT_EFFECT_POOL = "FxBossHit";

    // What the scene may set: the mode's own panel (shown by `Enable`) and a label of the fairies still to free
    // (its animator, if any, replays "Hightlight" at each change).
    struct Scene {
        engine::Handle<engine::GameObject> m_BossModeUI;
        engine::Handle<engine::TextRenderer> m_TextOrderLeft;
    };
    explicit BossMode(Scene scene = {}) : m_Scene(std::move(scene)) {}

    // Finds the queen among its children, where the fairies fly, and the order box.
    void Awake() override;

    engine::Routine SetTarget(const LevelTarget& target) override;
    // The fairies to free: none released yet, a free slot for each, and the single order in the big slot.
    void SetTarget(int target);
    // Whether as many fairies as the goal asks for have begun their release (more may: several can leave at once).
    bool IsCompleted(bool /*movesLeft*/) const override { return m_Cracked >= m_Target; }
    // The share of the goal whose release has begun; 0 for a goal of no fairies.
    float GetProgress() const;
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const override;

    // A piece has become a fairy: it takes the first free slot and shows as a trapped friend; with every slot taken
    // it keeps its template look.
    void SetFairyType(Fairy& fairy);
    void SetFairyTile(engine::GameObject& fairy) override;
    // A fairy's release has begun: from now on she counts for the goal.
    void OnFairyBeginRelease(Tile& tile) override;
    // Her break has played: she flies to the queen, and hits her on arrival.
    void OnFairyRelease(Tile& tile) override;
    void OnGreenRemoved() override;
    void OnRedRemoved() override;
    void AddGreenJelly() { ++m_GreenLeft; }
    void AddRedJelly() { ++m_RedLeft; }
    int GetGreenLeft() const { return m_GreenLeft; }
    int GetRedLeft() const { return m_RedLeft; }
    // Shows the mode object and its panel.
    void Enable();
    // A move the queen would make; she makes none.
    void MakeAMove(glm::vec3 /*point*/, int /*direction*/) {}

    // The level is lost: the queen triumphs.
    void PlayWinAnimation() override;
    // The queen is beaten.
    void PlayLoseAnimation() override;
    void RunOutOfMoves() override {}

    int Target() const { return m_Target; }
    int Cracked() const { return m_Cracked; }
    int DisplayCracked() const { return m_DisplayCracked; }
    // The fairy slots of the goal, true once a fairy piece has been registered for it.
    const std::vector<bool>& Spawned() const { return m_Spawned; }
    Queen* GetQueen() const { return m_Queen.Get(); }
    // Where freed fairies fly: the queen's heart, or this object without a queen.
    glm::vec3 FlyTarget() const;

private:
    void RefreshText();
    engine::Routine WaitFairyReach(engine::Handle<Tile> tile);

    Scene m_Scene;
    int m_GreenLeft = 0, m_RedLeft = 0; // lowered by each green or red jelly floor removed; not read by the rules
    engine::Handle<Queen> m_Queen;
    int m_Target = 0;
    std::vector<bool> m_Spawned;
    engine::Handle<engine::GameObject> m_FairyFlyTarget;
    int m_Cracked = 0;        // fairies whose release has begun: the goal counts these
    int m_DisplayCracked = 0; // fairies that have reached the queen: she reacts to these
    engine::Handle<UIOrderBox> m_OrderBox;
};

} // namespace wc
