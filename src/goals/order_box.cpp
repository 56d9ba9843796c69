/*
 * Carries an order from insertion to completion: WillBeEarn reserves a unit when a piece leaves,
 * and OnTileEarn counts it off when the piece lands. The slot index answered by the first call has
 * to be handed to the second, which finds the order by nothing else. Finishing an order raises an
 * event from inside OnTake, and a listener may insert the next order during it, so the slot table
 * can change under the running widget.
 */
#include "goals/order_box.h"

#include "core/event_manager.h"
#include "engine/animator.h"
#include "engine/world.h"
#include "goals/goal_types.h"
#include "goals/moves_box.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

// --- one order ---

void UIOrder::Awake() {
    // The completion animation waits for the order to be done.
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->SetEnabled(false);
    if (engine::GameObject* tick = m_Scene.m_TickIcon.Get()) tick->SetActive(false);
    if (engine::GameObject* sparkle = m_Scene.m_StarEffectObject.Get()) sparkle->SetActive(false);
}

void UIOrder::SetOrder(int id, int number) {
    m_ID = id;
    // Both counts start equal: with 5 ordered and 2 pieces reserved they read 5 shown and 3
    // unreserved, then 3 and 3 once both have landed.
    m_Number = m_RealNumber = number;
    for (std::size_t i = 0; i < m_Scene.m_SpriteID.size() && i < m_Scene.m_SpriteList.size(); ++i)
        if (m_Scene.m_SpriteID[i] == id) {
            if (engine::SpriteRenderer* image = m_Scene.m_OrderImage.Get()) image->m_Picture = m_Scene.m_SpriteList[i];
            break;
        }
    RefreshNumber();
}

// This is no plain query: a true answer has already used up a unit, so ask once per piece and
// follow it with one OnTake, or the shown count stays above 0.
bool UIOrder::WillTake(TileType type, int color) {
    if (m_RealNumber <= 0) return false;
    bool takes = false;
    switch (type) {
    case TileType::COLOR:
    case TileType::VERTICAL:
    case TileType::HORIZONAL:
    case TileType::WRAPPED:
        takes = color == m_ID;
        break;
    case TileType::CHOCOLATE:
        takes = m_ID == int(OrderType::CHOCOLATE);
        break;
    case TileType::CREAMCAKE_3:
        takes = m_ID == int(OrderType::CREAMCAKE_3);
        break;
    case TileType::GREEN_JELLY:
        takes = m_ID == int(OrderType::GREEN_JELLY);
        break;
    case TileType::GIFT_BOX:
        takes = m_ID == int(OrderType::GIFT_BOX);
        break;
    default:
        break; // a colour bomb and every other kind go to no order
    }
    if (takes) --m_RealNumber;
    return takes;
}

void UIOrder::OnTake() {
    --m_Number;
    RefreshNumber();
    if (m_EffectOn) GetWorld().StartRoutine(Object(), Sparkle());
    if (m_Number != 0) return;
    EventManager::TriggerEvent(ORDER_COMPLETED);
    // A listener may have put the next order into this slot: this widget is then on its way out.
    if (Object().IsDestroyed()) return;
    if (engine::GameObject* tick = m_Scene.m_TickIcon.Get()) tick->SetActive(true);
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        animator->SetEnabled(true);
        animator->Play(DONE_STATE);
    }
}

glm::vec3 UIOrder::GetFlyToPosition() const {
    if (const engine::SpriteRenderer* image = m_Scene.m_OrderImage.Get()) return image->Object().Position();
    return Object().Position();
}

// m_EffectOn stays false until the wait is over, so arrivals in that time lower the count without
// starting a second routine, whose overlap with this one would cut the later sparkle short.
engine::Routine UIOrder::Sparkle() {
    m_EffectOn = false;
    engine::GameObject* sparkle = m_Scene.m_StarEffectObject.Get();
    if (sparkle) sparkle->SetActive(true);
    co_await engine::WaitSeconds{SPARKLE_SECONDS};
    // The handle is read again because the object may have gone during the wait.
    if (engine::GameObject* shown = m_Scene.m_StarEffectObject.Get()) shown->SetActive(false);
    m_EffectOn = true;
}

void UIOrder::RefreshNumber() {
    if (engine::TextRenderer* text = m_Scene.m_NumberText.Get()) text->m_Text = fmt::format("{}", m_Number);
}

// --- the box ---

void UIOrderBox::Awake() {
    SharedReference::orderBox = HandleOf(this);
    // The table's size fixes SlotCount from here on. Even the single order needs an entry in it,
    // so a box with no order slots can take no order at all.
    m_UIOrder.assign(m_Scene.m_OrderSlot.size(), {});
}

void UIOrderBox::Clear() {
    for (engine::Handle<UIOrder>& entry : m_UIOrder) {
        if (UIOrder* order = entry.Get()) GetWorld().Destroy(order->Object());
        entry = {};
    }
}

UIOrder* UIOrderBox::Order(int slot) const {
    return slot >= 0 && slot < SlotCount() ? m_UIOrder[std::size_t(slot)].Get() : nullptr;
}

int UIOrderBox::FirstFreeSlot() const {
    for (int i = 0; i < SlotCount(); ++i) {
        const UIOrder* order = Order(i);
        // Free goes by the shown count: an order whose units are all reserved keeps its slot until
        // the last piece lands, so the index a flying piece carries still means the same order.
        if (!order || order->GetNumber() < 1) return i;
    }
    return -1;
}

bool UIOrderBox::HasFreeSlot() const {
    return FirstFreeSlot() >= 0;
}

bool UIOrderBox::IsFinish() const {
    for (int i = 0; i < SlotCount(); ++i)
        if (const UIOrder* order = Order(i); order && order->GetNumber() > 0) return false;
    return true;
}

UIOrder* UIOrderBox::Insert(int id, int quantity, engine::GameObject& anchor, float scale) {
    const int slot = FirstFreeSlot();
    if (slot < 0) {
        spdlog::warn("the order box has no free slot for an order of kind {}", id);
        return nullptr;
    }
    if (UIOrder* old = Order(slot)) GetWorld().Destroy(old->Object());
    // Emptied before the new widget is made, so the slot stays free if the template turns out to
    // carry no UIOrder.
    m_UIOrder[std::size_t(slot)] = {};
    engine::GameObject& made = GetWorld().Instantiate(m_Scene.m_UIOrderTemplate, &anchor);
    made.SetLocalPosition({0, 0, 0});
    made.SetLocalRotation(0);
    made.SetLocalScale({scale, scale, 1});
    UIOrder* order = made.GetComponent<UIOrder>();
    if (!order) {
        spdlog::warn("the order widget template carries no order");
        GetWorld().Destroy(made);
        return nullptr;
    }
    m_UIOrder[std::size_t(slot)] = order->HandleOf(order);
    order->SetOrder(id, quantity);
    return order;
}

void UIOrderBox::InsertOrder(int id, int quantity) {
    const int slot = FirstFreeSlot();
    engine::GameObject* anchor =
        slot >= 0 && slot < int(m_Scene.m_OrderSlot.size()) ? m_Scene.m_OrderSlot[std::size_t(slot)].Get() : nullptr;
    if (!anchor) {
        spdlog::warn("the order box has no free slot for an order of kind {}", id);
        return;
    }
    Insert(id, quantity, *anchor, 1);
    Arrange();
}

void UIOrderBox::InsertSingleOrders(int id, int quantity) {
    engine::GameObject* big = m_Scene.m_BigSlot.Get();
    if (!big) {
        spdlog::warn("the order box has no big slot for the single order of kind {}", id);
        return;
    }
    // The order goes into the lowest free table entry, while SingleFlyTo and TakeSingle read entry
    // 0, so that entry has to be free at this call. Arrange moves only the row's anchors and is
    // not needed here.
    Insert(id, quantity, *big, BIG_SLOT_SCALE);
}

void UIOrderBox::Arrange() {
    if (m_Scene.m_SlotSpacing <= 0) return;
    int filled = 0;
    for (int i = 0; i < SlotCount(); ++i)
        if (Order(i)) ++filled;
    // Slots fill from the first, so the filled ones are the first `filled`.
    for (int i = 0; i < int(m_Scene.m_OrderSlot.size()); ++i)
        if (engine::GameObject* anchor = m_Scene.m_OrderSlot[std::size_t(i)].Get()) {
            const glm::vec3 at = anchor->LocalPosition();
            // Centres the filled slots on x = 0: with a spacing of 2, two filled slots stand at -1
            // and 1, three at -2, 0 and 2. A done order still in its slot counts as filled.
            anchor->SetLocalPosition({(float(i) - float(filled - 1) / 2) * m_Scene.m_SlotSpacing, at.y, at.z});
        }
}

bool UIOrderBox::WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID) {
    for (int i = 0; i < SlotCount(); ++i) {
        UIOrder* order = Order(i);
        // WillTake reserves as it answers, so the search ends at the first taker; going on could
        // charge one piece to two orders of the same kind.
        if (!order || !order->WillTake(type, color)) continue;
        targetPos = order->GetFlyToPosition();
        orderID = i;
        return true;
    }
    return false;
}

void UIOrderBox::OnTileEarn(TileType /*type*/, int /*color*/, int orderid) {
    if (UIOrder* order = Order(orderid)) order->OnTake();
}

void UIOrderBox::GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const {
    for (int i = 0; i < SlotCount(); ++i)
        if (const UIOrder* order = Order(i); order && order->GetRealNumber() > 0) {
            type.push_back(order->GetID());
            amount.push_back(order->GetRealNumber());
        }
}

glm::vec3 UIOrderBox::SingleFlyTo() const {
    if (const UIOrder* order = Order(0)) return order->GetFlyToPosition();
    if (const engine::GameObject* big = m_Scene.m_BigSlot.Get()) return big->Position();
    return Object().Position();
}

void UIOrderBox::TakeSingle() {
    // Lowers only the shown count; the unreserved one goes down in WillTake.
    if (UIOrder* order = Order(0)) order->OnTake();
}

} // namespace wc
