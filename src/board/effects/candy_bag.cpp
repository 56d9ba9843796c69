/*
 * Picks a skin by colour and triggers the burst; the picture and animator are looked up at each
 * call, and a missing one is skipped.
 */
#include "board/effects/candy_bag.h"

namespace wc {

engine::Animator* CandyBag::TheAnimator() const {
    if (engine::Animator* given = m_Animator.Get()) return given;
    return Object().GetComponent<engine::Animator>();
}

void CandyBag::SetColor(int color) {
    if (color < 0 || color >= SKIN_COUNT) return;
    m_Skin = SKINS[std::size_t(color)];
    if (engine::SpriteRenderer* bag = m_Bag.Get()) bag->m_Picture = m_SkinPictures[std::size_t(color)];
}

void CandyBag::PlayExplosion() {
    if (engine::Animator* animator = TheAnimator()) animator->SetTrigger("Explosion");
}

} // namespace wc
