#pragma once
// The boss levels' part of the play scene: the trapped fairy that rides a piece, the queen beside the order box with
// the girl she holds, and the hit effect where a freed fairy strikes her.
#include "engine/scene.h"

#include <glm/vec3.hpp>

namespace wc {

// The fairy attachment of a fairy piece: her trapped-friend picture, her figure and her break.
engine::Template FairyTemplate();
// The boss mode's object: the queen standing with her feet at `at`, and the girl hidden in her place until she is
// beaten; on `screen` when one is given, the object that carries the camera, so that she keeps her place on the screen.
engine::Template BossModeTemplate(glm::vec3 at, const engine::Handle<engine::GameObject>& screen = {});
// The pooled hit effect at the queen ("FxBossHit"): a flash and a ring of stars, each time it is taken out.
engine::Template BossHitTemplate();

} // namespace wc
