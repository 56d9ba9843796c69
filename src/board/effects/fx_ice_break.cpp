/*
 * Starts the ice burst's animation, hides its pictures for the first frames and then waits for the
 * end to return the object to its pool. One routine does the hiding, showing and returning in that
 * order.
 */
#include "board/effects/fx_ice_break.h"

#include "board/effects/effect_end.h"
#include "engine/world.h"

namespace wc {

void FxIceBreak::Awake() {
    m_MeshRenderer.clear();
    for (engine::Drawable* drawable : Object().GetComponentsInChildren<engine::Drawable>())
        m_MeshRenderer.push_back(engine::MakeHandle(*drawable));
}

void FxIceBreak::OnEnable() {
    ShowPictures(true); // a play cut short by the pool leaves nothing hidden
}

void FxIceBreak::ShowPictures(bool show) {
    for (const auto& renderer : m_MeshRenderer)
        if (engine::Drawable* drawable = renderer.Get()) drawable->SetEnabled(show);
}

void FxIceBreak::Play(int type, int level) {
    engine::Animator* animator = m_Animator.Get();
    if (!animator) animator = Object().GetComponent<engine::Animator>();
    if (animator) {
        // Kind and size are set before the trigger, so that the transition it fires already finds
        // this play's values.
        animator->SetInteger("Type", type);
        animator->SetInteger("Level", level);
        animator->SetTrigger("Explode");
    }
    if (Object().ActiveInHierarchy()) GetWorld().StartRoutine(Object(), AvoidGlitching());
}

engine::Routine FxIceBreak::AvoidGlitching() {
    ShowPictures(false);
    for (int frame = 0; frame < HIDDEN_FRAMES; ++frame)
        co_await engine::NextFrame{};
    ShowPictures(true);
    engine::Animator* animator = m_Animator.Get();
    if (!animator) animator = Object().GetComponent<engine::Animator>();
    // The watch begins only after the hidden frames: an "Ended" state still left from the last
    // play would otherwise return the object at once. Play-test mode's return comes after those
    // frames as well.
    co_await ReturnWhenEnded(Object(), animator);
}

} // namespace wc
