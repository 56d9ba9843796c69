/*
 * Turns the level's moments into gestures of the guest: Awake finds the order box and the guest
 * among the object's children, Start subscribes to the completed-order event, and the overrides
 * reach her through a handle and do nothing without her.
 */
#include "goals/guest_led_mode.h"

#include "core/event_manager.h"
#include "goals/guest.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"

namespace wc {

void GuestLedMode::Awake() {
    m_OrderBox = SharedReference::orderBox;
    if (auto* girl = Object().GetComponentInChildren<Guest>()) m_Girl = engine::MakeHandle(*girl);
}

void GuestLedMode::Start() {
    EventManager::StartListening(UIOrder::ORDER_COMPLETED, [this] { OnOrderCompleted(); }, Object());
}

// A completed order brings no cheer while the box is not finished.
void GuestLedMode::OnOrderCompleted() {
    if (const UIOrderBox* box = m_OrderBox.Get(); box && box->IsFinish()) PlayWinAnimation();
}

void GuestLedMode::PlayWinAnimation() {
    if (Guest* girl = m_Girl.Get()) girl->SetWinTrigger();
}

void GuestLedMode::RunOutOfMoves() {
    if (Guest* girl = m_Girl.Get()) girl->SetLoseTrigger();
}

void GuestLedMode::PlayFearAnimation() {
    if (Guest* girl = m_Girl.Get()) girl->PlayFearAnimation();
}

void GuestLedMode::PlayRebuyAnimation() {
    if (Guest* girl = m_Girl.Get()) girl->SetRebuyTrigger();
}

} // namespace wc
