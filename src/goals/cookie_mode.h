#pragma once
// The cookie levels' mode: every cookie floor that cracks releases a cookie, which flies from its cell into the
// order box's big slot; the goal is met when as many cookies have arrived as the level has cookie cells. The guest,
// a child of this object, is fed on every arrival.
//
// Lifetimes: each cookie's flight is a routine on this object. It counts itself in the board's flights to a goal
// from take-off to arrival, and out again if it is stopped on the way, so that the end test never waits for a
// cookie that will not land.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "goals/guest_led_mode.h"

namespace wc {

class MovesBox;

class CookieMode : public GuestLedMode {
public:
    // The scene may give a label of the cookies still to collect.
    explicit CookieMode(engine::Handle<engine::TextRenderer> crackedText = {})
        : m_CrackedText(std::move(crackedText)) {}

    void Awake() override;

    engine::Routine SetTarget(const LevelTarget& target) override;
    // The cookies to collect: none collected yet, and the single order in the big slot.
    void SetTarget(int target);
    // A cookie the goal keeper has just placed on a cracked cell: it flies to the dish.
    void HandleCookieCrack(engine::GameObject& cookie) override;
    bool IsCompleted(bool /*movesLeft*/) const override { return m_Target == m_Cracked; }
    int GetFomationScore(const Fomation& fm) const override;
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const override;

    void RefreshCrackedText();

    int Target() const { return m_Target; }
    void Target(int target) { m_Target = target; }
    int Cracked() const { return m_Cracked; }
    void Cracked(int cracked) { m_Cracked = cracked; }

private:
    engine::Routine MoveCookieToDish(engine::Handle<engine::GameObject> cookie);

    int m_Target = 0;
    int m_Cracked = 0; // cookies that have arrived
    engine::Handle<engine::TextRenderer> m_CrackedText;
    engine::Handle<MovesBox> m_MovesBox;
};

} // namespace wc
