#pragma once
// The fish levels' mode: fish lie frozen under ice on the board; a fish whose whole block is free of ice swells,
// turns and flies into the order box's big slot. The goal is met when as many fish have arrived as the level has.
// The guest, a child of this object, is fed on every arrival; the flamingos of the template only idle.
//
// Lifetimes: each fish's flight is a routine on this object, counted in the board's flights to a goal from take-off
// to arrival (or to its stop, if it is stopped on the way).
#include "engine/handle.h"
#include "goals/guest_led_mode.h"

#include <array>
#include <string>

namespace wc {

class MovesBox;

class FishMode : public GuestLedMode {
public:
    static constexpr float SWELL_SECONDS = 0.5f;
    static constexpr float SWELL_SCALE = 1.2f;
    static constexpr float FLIGHT_SECONDS = 0.75f;
    static constexpr float LANDING_SECONDS = 0.15f; // the last stretch of the flight, waited for on its own

    // The scene may give the pictures of a thawed fish, by `FishSize`: a freed fish shows it as it leaves.
    explicit FishMode(std::array<std::string, 4> freedPictures = {}) : m_FreedPictures(std::move(freedPictures)) {}

    void Awake() override;

    engine::Routine SetTarget(const LevelTarget& target) override;
    // The fish to collect: none eaten yet, and the single order in the big slot.
    void SetTarget(int target);
    void HandleFishFree(Fish& fish) override { FeedFlamingo(fish); }
    // A freed fish (already off the board's list) flies to the big slot.
    void FeedFlamingo(Fish& fish);
    bool IsCompleted(bool /*movesLeft*/) const override { return m_FishEaten == m_Target; }
    int GetFomationScore(const Fomation& fm) const override;
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const override;

    // "OrderCompleted": said in the log, and with the box done she cheers.
    void OnOrderCompleted() override;

    int FishEaten() const { return m_FishEaten; }
    int Target() const { return m_Target; }
    // The turn a fish of that block takes on its way to the box, in degrees.
    static float TurnAngle(int width, int height);

private:
    engine::Routine FlyToMountBeforeEat(engine::Handle<Fish> fish);

    std::array<std::string, 4> m_FreedPictures;
    int m_FishEaten = 0;
    int m_Target = 0;
    engine::Handle<MovesBox> m_MovesBox;
};

} // namespace wc
