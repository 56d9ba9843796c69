/*
 * Feeds the level's orders into the order box and decides when the goal is met. An order passes
 * from the pending lists, filled by SetTarget, to the queue once coSetTarget has waited, and from
 * there through ServeQueue into a free slot. Kinds and counts travel in parallel vectors, so each
 * step must change both sides together.
 */
#include "goals/guest_mode.h"

#include "board/level_info.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "engine/world.h"
#include "goals/guest.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"

namespace wc {

engine::Routine GuestMode::SetTarget(const LevelTarget& target) {
    return SetTarget(target.m_TypeNeed, target.m_Quantity);
}

engine::Routine GuestMode::SetTarget(std::vector<int> orderType, std::vector<int> orderQuantity) {
    // A level set up again on the same board (the play test) shows none of the orders before.
    if (UIOrderBox* box = m_OrderBox.Get()) box->Clear();
    // These copies let GetShownOrders list the orders during the pause and keep IsCompleted false
    // until they are queued.
    m_PendingType = orderType;
    m_PendingQuantity = orderQuantity;
    return coSetTarget(HandleOf(this), std::move(orderType), std::move(orderQuantity));
}

// Static, with a handle and its own copies of the lists, because the mode may be destroyed during
// the wait.
engine::Routine GuestMode::coSetTarget(engine::Handle<GuestMode> self, std::vector<int> orderType,
                                       std::vector<int> orderQuantity) {
    co_await engine::WaitSeconds{SET_UP_SECONDS};
    GuestMode* mode = self.Get();
    if (!mode) co_return;
    mode->m_PendingType.clear();
    mode->m_PendingQuantity.clear();
    mode->m_OrderType = std::move(orderType);
    mode->m_OrderQuantity = std::move(orderQuantity);
    mode->ServeQueue();
}

void GuestMode::ServeQueue() {
    UIOrderBox* box = m_OrderBox.Get();
    if (!box) return;
    // With two free slots and three orders, the first two are shown and the third stays queued
    // until an order is completed.
    while (box->HasFreeSlot() && !m_OrderType.empty() && !m_OrderQuantity.empty()) {
        const int kind = m_OrderType.front(), count = m_OrderQuantity.front();
        m_OrderType.erase(m_OrderType.begin());
        m_OrderQuantity.erase(m_OrderQuantity.begin());
        box->InsertOrder(kind, count);
    }
}

bool GuestMode::IsCompleted(bool /*movesLeft*/) const {
    const UIOrderBox* box = m_OrderBox.Get();
    // A finished box is not enough, since orders may still be queued or waiting for the set-up
    // pause to end.
    return box && box->IsFinish() && m_OrderType.empty() && m_PendingType.empty();
}

bool GuestMode::WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID) {
    UIOrderBox* box = m_OrderBox.Get();
    return box && box->WillBeEarn(type, color, targetPos, orderID);
}

void GuestMode::OnTileEarn(TileType type, int color, int orderID) {
    if (UIOrderBox* box = m_OrderBox.Get()) box->OnTileEarn(type, color, orderID);
    if (Guest* girl = m_Girl.Get()) girl->Feed();
}

bool GuestMode::IsOrderSlot(int orderID) const {
    const UIOrderBox* box = m_OrderBox.Get();
    return box && box->Order(orderID) != nullptr;
}

void GuestMode::GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const {
    if (const UIOrderBox* box = m_OrderBox.Get()) box->GetCurrentDemand(type, amount);
}

void GuestMode::GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const {
    type.clear();
    amount.clear();
    if (const UIOrderBox* box = m_OrderBox.Get())
        for (int i = 0; i < box->SlotCount(); ++i)
            if (const UIOrder* order = box->Order(i)) {
                type.push_back(order->GetID());
                amount.push_back(order->GetNumber());
            }
    // coSetTarget empties the pending lists as it fills the queue, so no order is listed twice;
    // both loops go pending first, which keeps each kind at the index of its count.
    for (const auto* queue : {&m_PendingType, &m_OrderType})
        type.insert(type.end(), queue->begin(), queue->end());
    for (const auto* queue : {&m_PendingQuantity, &m_OrderQuantity})
        amount.insert(amount.end(), queue->begin(), queue->end());
}

void GuestMode::OnOrderCompleted() {
    // The queue is served first, so that the base class asks the box whether it is finished with
    // the next orders already in it.
    ServeQueue();
    GuestLedMode::OnOrderCompleted();
}

void GuestMode::OnOrderEndFinishAnim(int /*id*/) {
    if (!IsCompleted()) return;
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->PlayWinEffect();
}

} // namespace wc
