#include "goals/cheshire_order.h"

#include <algorithm>

namespace wc {

void CheshireOrder::SetOrder(TileType type, const std::array<int, COLOURS>& colors, int quantity) {
    m_Type = type;
    m_Color = colors;
    m_Quantity = quantity;
    m_RealQuantity = quantity;
    for (std::size_t i = 0; i < COLOURS; ++i)
        if (engine::SpriteRenderer* image = m_Scene.m_OrderImage[i].Get();
            image && colors[i] >= 0 && colors[i] < SPRITES)
            image->m_Picture = m_Scene.m_SpriteList[std::size_t(colors[i])];
    SetQuantityLeft(quantity);
    Appear();
}

bool CheshireOrder::Wants(TileType type, int color) const {
    return type == m_Type && std::find(m_Color.begin(), m_Color.end(), color) != m_Color.end();
}

bool CheshireOrder::WillTake(TileType type, int color) {
    if (!Wants(type, color) || m_RealQuantity <= 0) return false;
    --m_RealQuantity;
    return true;
}

bool CheshireOrder::Take(TileType type, int color) {
    // With no reservation of this order open, the piece was reserved by an order that a fresh one has replaced:
    // counting it would leave this order waiting for more pieces than it lets set off, and it would never end.
    if (!Wants(type, color) || m_Quantity <= 0 || m_Quantity <= m_RealQuantity) return false;
    SetQuantityLeft(m_Quantity - 1);
    if (engine::Animator* number = m_Scene.m_QuantityAnimator.Get()) number->SetTrigger("Hightlight");
    return true;
}

void CheshireOrder::SetQuantityLeft(int n) {
    m_Quantity = n;
    if (engine::GameObject* label = Object().FindInSubtree(QUANTITY_LABEL))
        if (auto* text = label->GetComponent<engine::TextRenderer>()) text->m_Text = std::to_string(n);
}

void CheshireOrder::Appear() {
    Fire("Appear");
}

void CheshireOrder::Disappear() {
    Fire("DisAppear");
}

void CheshireOrder::Hightlight() {
    Fire("Hightlight");
}

void CheshireOrder::Fire(const char* trigger) {
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

} // namespace wc
