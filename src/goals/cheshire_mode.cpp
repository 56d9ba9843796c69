/*
 * Links the goal keeper, the order panel and the cat. Enable shows the mode without an order and
 * SetTarget supplies one; after that WillBeEarn reserves a unit as a piece sets off and OnTileEarn
 * settles it on arrival. The last arrival starts the finish, which comes back through
 * OnOrderEndFinishAnim to leave the mode.
 */
#include "goals/cheshire_mode.h"

#include "core/game_manager.h"
#include "goals/mission_manager.h"

namespace wc {

void CheshireMode::Enable() {
    ShowOrder(false); // until the order is set, there is nothing to show
    Object().SetActive(true);
    if (Cheshire* cat = m_Scene.m_Cheshire.Get()) cat->Reset();
}

void CheshireMode::Disable() {
    Object().SetActive(false);
}

void CheshireMode::SetTarget(const std::array<int, 4>& colors, int quantity) {
    m_OrderType = colors;
    m_OrderQuantity = quantity;
    if (CheshireOrder* order = m_Scene.m_Order.Get()) order->SetOrder(TileType::COLOR, colors, quantity);
    ShowOrder(true);
}

void CheshireMode::ShowOrder(bool shown) {
    if (CheshireOrder* order = m_Scene.m_Order.Get()) order->Object().SetActive(shown);
    if (engine::GameObject* dishes = m_Scene.m_Dishes.Get()) dishes->SetActive(shown);
}

bool CheshireMode::WillBeEarn(TileType type, int color, glm::vec3& targetPos) {
    CheshireOrder* order = m_Scene.m_Order.Get();
    // WillTake lowers the count of free units, so this is no mere query: call it once for a piece
    // that will really fly. On refusal targetPos is left untouched.
    if (!order || !order->WillTake(type, color)) return false;
    const engine::GameObject* target = m_Scene.m_OrdersTaget.Get();
    targetPos = (target ? target->Position() : Object().Position()) + TARGET_DEPTH;
    return true;
}

bool CheshireMode::OnTileEarn(TileType type, int color) {
    CheshireOrder* order = m_Scene.m_Order.Get();
    if (!order || !order->Take(type, color)) return false;
    Cheshire* cat = m_Scene.m_Cheshire.Get();
    if (cat) cat->Feed();
    // With an order of 2 and both units reserved, the first arrival leaves 1 to come and the
    // second leaves 0, which completes it. Later arrivals are refused by Take above, so the finish
    // is not started twice.
    if (order->IsCompleted()) {
        order->Disappear();
        if (cat)
            cat->FinishOrder();
        else
            OnOrderEndFinishAnim(0); // with no cat to play the finish, the order ends at once
    }
    return true;
}

void CheshireMode::OnOrderEndFinishAnim(int /*id*/) {
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->ExitCheshrieMode();
}

bool CheshireMode::IsCompleted() const {
    const CheshireOrder* order = m_Scene.m_Order.Get();
    // A missing panel counts as completed, so that nothing waits for an order that cannot be
    // filled.
    return !order || order->IsCompleted();
}

} // namespace wc
