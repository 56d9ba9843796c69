#pragma once
// How the effects that end by themselves go back to their pool: at once in play-test mode, otherwise at the first
// frame whose animator state is "Ended". A routine on the effect's own object, so that returning the effect any other
// way stops it.
#include "engine/animator.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wc {

// The state in which an effect's animation has finished.
inline constexpr const char* ENDED_STATE = "Ended";

// Whether the running board plays its levels in play-test mode.
bool BoardInPlaytest();

// Returns `effect` to its pool once `animator` is in state "Ended" (checked every frame from now on, this frame
// included); in play-test mode, or with no animator, at once.
engine::Routine ReturnWhenEnded(engine::GameObject& effect, engine::Animator* animator);

} // namespace wc
