/*
 * Counts freed fish towards a level's target and flies each one from the board to the order box.
 * SetTarget zeroes the count and lists one order; each call to FeedFlamingo then starts a separate
 * routine, so several fish can be in the air at once. The count rises when a flight ends, not when
 * a fish is freed. Box, guest and fish are looked up again through their handles after a wait,
 * since they may be gone by then.
 */
#include "goals/fish_mode.h"

#include "board/board.h"
#include "board/flyer.h"
#include "board/level_info.h"
#include "core/event_manager.h"
#include "engine/drawable.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "goals/fish_release.h"
#include "goals/goal_flight.h"
#include "goals/goal_types.h"
#include "goals/guest.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"

#include <optional>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr int FLYING_SORTING_ORDER = 1; // over the board and the order box while it flies
constexpr float BIG_FISH_END_SCALE = 0.5f;

} // namespace

void FishMode::Awake() {
    GuestLedMode::Awake();
    m_MovesBox = SharedReference::movesBox;
}

engine::Routine FishMode::SetTarget(const LevelTarget& target) {
    SetTarget(target.m_IceCream);
    return {};
}

void FishMode::SetTarget(int target) {
    m_FishEaten = 0;
    m_Target = target;
    if (UIOrderBox* box = m_OrderBox.Get()) {
        box->Clear(); // a level set up again on the same board shows only its own order
        box->InsertSingleOrders(int(OrderType::FISH), target);
    }
}

void FishMode::FeedFlamingo(Fish& fish) {
    GetWorld().StartRoutine(Object(), FlyToMountBeforeEat(engine::MakeHandle(fish)));
}

// Square blocks turn by -225 whatever their size, and a shape not listed turns by 0. The result is
// added to the fish's current rotation: a fish 1 wide and 2 high lying at 90 degrees ends at 0.
float FishMode::TurnAngle(int width, int height) {
    if (width == height) return -225;
    if (width == 1 && height == 2) return -90;
    if (width == 3 && height == 2) return -180;
    if (width == 2 && height == 1) return -180;
    if (width == 2 && height == 3) return -90;
    return 0;
}

engine::Routine FishMode::FlyToMountBeforeEat(engine::Handle<Fish> fish) {
    GoalFlight flight;
    const UIOrderBox* box = m_OrderBox.Get();
    const glm::vec3 target = box ? box->GetPositionForFishFlyTo() : Object().Position();
    engine::Tweens& tweens = GetWorld().GetTweens();
    // Declared outside the block so that it lasts for the whole flight; it stays empty when the
    // fish is already gone.
    std::optional<Flyer::OverDisplay> lifted;
    if (Fish* f = fish.Get()) {
        engine::GameObject& o = f->Object();
        lifted.emplace(o);
        if (engine::GameObject* image = o.FindChild("Image"))
            if (auto* sprite = image->GetComponent<engine::SpriteRenderer>()) {
                sprite->m_SortingOrder = FLYING_SORTING_ORDER;
                // Indexed by FishSize, so its values must stay within 0 to 3; an empty entry keeps
                // the current picture.
                const std::string& thawed = m_FreedPictures[std::size_t(f->Size())];
                if (!thawed.empty()) sprite->m_Picture = thawed;
            }
        tweens.Scale(o, glm::vec3(SWELL_SCALE, SWELL_SCALE, 1), SWELL_SECONDS, engine::Ease::OutBack);
    }
    co_await engine::WaitSeconds{SWELL_SECONDS};

    if (Fish* f = fish.Get()) {
        engine::GameObject& o = f->Object();
        const bool big = f->Size() == FishSize::SQUARE22 || f->Size() == FishSize::RECT23;
        const float endScale = big ? BIG_FISH_END_SCALE : 1;
        tweens.Move(o, target, FLIGHT_SECONDS, engine::Ease::InSine);
        tweens.Scale(o, glm::vec3(endScale, endScale, 1), FLIGHT_SECONDS, engine::Ease::InSine);
        tweens.Rotate(o, o.LocalRotation() + TurnAngle(f->Width(), f->Height()), FLIGHT_SECONDS, engine::Ease::InSine);
    }
    // The two waits, 0.6 and 0.15 seconds, add up to the 0.75 of the tweens.
    co_await engine::WaitSeconds{FLIGHT_SECONDS - LANDING_SECONDS};
    co_await engine::WaitSeconds{LANDING_SECONDS};

    if (Fish* f = fish.Get()) GetWorld().Destroy(f->Object());
    if (UIOrderBox* arrived = m_OrderBox.Get()) arrived->OnFishCollected();
    // Counted even if the fish vanished on the way, so the goal can still be reached.
    ++m_FishEaten;
    if (Guest* girl = m_Girl.Get()) girl->Feed();
    if (m_FishEaten == m_Target)
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->PlayWinEffect();
    // Last, so that the count and the win effect are in place before the board stops counting this
    // flight.
    flight.Land();
}

int FishMode::GetFomationScore(const Fomation& fm) const {
    GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    return board ? GetFishScore(*board, fm) : 0;
}

void FishMode::GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const {
    const UIOrderBox* box = m_OrderBox.Get();
    const UIOrder* order = box ? box->Order(0) : nullptr;
    type = {int(OrderType::FISH)};
    // Without an order to read, the remainder is worked out: 5 wanted and 2 eaten gives 3.
    amount = {order ? order->GetNumber() : m_Target - m_FishEaten};
}

void FishMode::OnOrderCompleted() {
    spdlog::info("On Order Complete");
    GuestLedMode::OnOrderCompleted();
}

} // namespace wc
