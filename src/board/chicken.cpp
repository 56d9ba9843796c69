/*
 * Passes each call to the animator that ViewAnimator finds, as a trigger or as the heading in a
 * float, and does nothing when there is none.
 */
#include "board/chicken.h"

#include "board/tile_views.h"

namespace wc {

void Chicken::StartRun() {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger("Run");
}

void Chicken::SetDirection(int direction) {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetFloat("Direction", float(direction));
}

void Chicken::PlayFinish() {
    if (engine::Animator* animator = ViewAnimator(*this, m_Animator)) animator->SetTrigger("Finish");
}

} // namespace wc
