/*
 * Places the burst, triggers its animation and leaves the return to a routine that starts only
 * while the object is active in the hierarchy.
 */
#include "board/effects/boost_fx.h"

#include "board/effects/effect_end.h"
#include "engine/world.h"

namespace wc {

void BoostFX::Play(glm::vec3 position) {
    engine::GameObject& self = Object();
    self.SetPosition(position);
    engine::Animator* animator = m_Animator.Get();
    if (!animator) animator = self.GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger("Play");
    if (self.ActiveInHierarchy()) GetWorld().StartRoutine(self, ReturnWhenEnded(self, animator));
}

} // namespace wc
