/*
 * Turns calls on three obstacle views into named animator triggers. Each call finds its animator
 * through `ViewAnimator` and skips the trigger when there is none. The spider also blanks its
 * picture in a routine running beside the animation.
 */
#include "board/tile_views.h"

#include "engine/world.h"

#include <string>

namespace wc {

namespace {
constexpr const char* JELLY_SKIN = "Green";
} // namespace

// Nothing is cached: once the given handle no longer resolves, the next call falls back to the
// object's own animator, and callers must test for null.
engine::Animator* ViewAnimator(const engine::Component& view, const engine::Handle<engine::Animator>& given) {
    if (engine::Animator* animator = given.Get()) return animator;
    return view.Object().GetComponent<engine::Animator>();
}

void JellySplash::PlayExplosion(int /*skin*/) {
    m_Skin = JELLY_SKIN;
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger("ExplosionFX");
}

void Spider::PlayShotAnimation() {
    Play("NetShot");
}

void Spider::PlayAppearAnimation() {
    Play("Appear");
}

void Spider::PlayHitAnimation() {
    Play("Hit");
}

void Spider::Play(const char* trigger) {
    if (Object().ActiveInHierarchy()) GetWorld().StartRoutine(Object(), HideForOneFrame());
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger(trigger);
}

engine::Routine Spider::HideForOneFrame() {
    if (engine::Drawable* picture = m_SR.Get()) picture->SetEnabled(false);
    co_await engine::EndOfFrame{};
    // The handle is resolved again, since the picture may have ended during the wait.
    if (engine::Drawable* picture = m_SR.Get()) picture->SetEnabled(true);
}

void CreamCake::SetCake(int cake) {
    // The trigger is the number as text, so 2 fires "2".
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger(std::to_string(cake));
}

void CreamCake::Play12() {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger("12");
}

void CreamCake::Play23() {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger("23");
}

} // namespace wc
