/*
 * Turns a gift box's hops, hits, stun and hit points into animator parameters and states. Each
 * call looks the animator up through ViewAnimator and does nothing when there is none.
 */
#include "board/gift_box.h"

#include "board/tile_views.h"

namespace wc {

void GiftBox::StartRun(int direction) {
    engine::Animator* animator = ViewAnimator(*this, m_Animator);
    if (!animator) return;
    animator->SetBool("IsRunning", true);
    animator->SetFloat("Blend", float(direction));
    animator->Play("Run");
}

void GiftBox::StopRun() {
    engine::Animator* animator = ViewAnimator(*this, m_Animator);
    if (!animator) return;
    // Must be off before Rest, which returns at once while a hop is running.
    animator->SetBool("IsRunning", false);
    Rest(*animator);
}

void GiftBox::SetDirection(int direction) {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetFloat("Blend", float(direction));
}

void GiftBox::Hit() {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger("Hit");
}

void GiftBox::SetStun(bool stun) {
    engine::Animator* animator = ViewAnimator(*this, m_Animator);
    if (!animator) return;
    // Read before the new value is written, so that repeating the same stun does not play the
    // resting state again. A change during a hop is only stored, and StopRun's call to Rest picks
    // it up on landing.
    const bool changed = animator->GetBool("IsStunning") != stun;
    animator->SetBool("IsStunning", stun);
    if (changed) Rest(*animator);
}

void GiftBox::SetHP(int hp) {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetInteger("HP", hp);
}

void GiftBox::Rest(engine::Animator& animator) {
    if (animator.GetBool("IsRunning")) return;
    animator.Play(animator.GetBool("IsStunning") ? "Stun" : "Idle");
}

} // namespace wc
