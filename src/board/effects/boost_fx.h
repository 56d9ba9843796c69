#pragma once
// The burst of the single-tile booster on the piece it hits. The object comes from pool "BoostFX" and goes back to
// it by itself once its animation has ended ("Ended"), at once in play-test mode.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec3.hpp>

namespace wc {

class BoostFX : public engine::Component {
public:
    // Template data: the burst's animator (none: the one on the object).
    engine::Handle<engine::Animator> m_Animator;

    // Moves to `position` (world), plays the burst ("Play") and goes back to the pool when it has ended.
    void Play(glm::vec3 position);
};

} // namespace wc
