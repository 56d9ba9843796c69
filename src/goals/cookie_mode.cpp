/*
 * Flies each cracked cookie to the order box and counts it when it lands. Setting the target
 * clears the count and places the order; after that each crack starts its own routine, so several
 * cookies can be in the air at once. Only an arrival raises the count, which the label, the win
 * effect and the completion test all read.
 */
#include "goals/cookie_mode.h"

#include "board/flyer.h"
#include "board/level_info.h"
#include "core/event_manager.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/goal_flight.h"
#include "goals/goal_types.h"
#include "goals/guest.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"
#include "match/formation.h"

#include <fmt/format.h>

namespace wc {

void CookieMode::Awake() {
    GuestLedMode::Awake();
    m_MovesBox = SharedReference::movesBox;
}

engine::Routine CookieMode::SetTarget(const LevelTarget& target) {
    SetTarget(target.m_Cookie);
    return {};
}

void CookieMode::SetTarget(int target) {
    m_Target = target;
    m_Cracked = 0;
    // The label shows target minus count, so both are set before it is redrawn.
    RefreshCrackedText();
    if (UIOrderBox* box = m_OrderBox.Get()) {
        box->Clear(); // a level set up again on the same board shows only its own order
        box->InsertSingleOrders(int(OrderType::COOKIE), target);
    }
}

void CookieMode::HandleCookieCrack(engine::GameObject& cookie) {
    GetWorld().StartRoutine(Object(), MoveCookieToDish(cookie.Self()));
}

engine::Routine CookieMode::MoveCookieToDish(engine::Handle<engine::GameObject> cookie) {
    GoalFlight flight;
    const UIOrderBox* box = m_OrderBox.Get();
    const glm::vec3 target = box ? box->GetPositionForCookieFlyTo() : Object().Position();
    engine::GameObject* flying = cookie.Get();
    // The cookie is held by handle and looked up again after the flight, because it may be gone by
    // then.
    Flyer* flyer = flying ? flying->GetComponent<Flyer>() : nullptr;
    if (!GoalFlight::InPlaytest() && flyer) {
        co_await flyer->FlyToTargetOneSide(target, true);
    } else {
        // In the play test, or with no flyer on the cookie, it jumps to the target and still lands
        // a frame later.
        if (flying) flying->SetPosition(target);
        co_await engine::NextFrame{};
    }

    // Ends the flight here, since the routine itself lives one more frame.
    flight.Land();
    ++m_Cracked;
    RefreshCrackedText();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCookieCollected();
    // Equality picks out one arrival: with a target of 9 the ninth cookie plays the effect and the
    // eighth does not.
    if (m_Cracked == m_Target)
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->PlayWinEffect();
    if (UIOrderBox* arrived = m_OrderBox.Get()) arrived->OnCookieCollected();
    if (Guest* girl = m_Girl.Get()) girl->Feed();
    if (engine::GameObject* landed = cookie.Get()) SimplePool::Despawn(*landed);
    co_await engine::NextFrame{};
}

int CookieMode::GetFomationScore(const Fomation& fm) const {
    GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    return board ? GetCookieScore(*board, fm) : 0;
}

void CookieMode::GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const {
    const UIOrderBox* box = m_OrderBox.Get();
    const UIOrder* order = box ? box->Order(0) : nullptr;
    type = {int(OrderType::COOKIE)};
    // Without an order to read, the remainder is worked out: target 9 with 4 arrived shows 5.
    amount = {order ? order->GetNumber() : m_Target - m_Cracked};
}

void CookieMode::RefreshCrackedText() {
    if (engine::TextRenderer* text = m_CrackedText.Get()) text->m_Text = fmt::format("{}", m_Target - m_Cracked);
}

} // namespace wc
