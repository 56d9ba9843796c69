#pragma once
// The chicken levels' part of the play scene: the hen that stands on the board (the chicken piece's view, which
// waddles along the grass and slips into her house) and the chicken mode's template, with the big hen beside the
// order box who cheers each chick home and droops when the level is lost.
#include "engine/animator.h"
#include "engine/scene.h"

namespace wc {

// The chicken piece's attachment: her picture and the animator her view plays ("Run", "Finish", "Direction").
engine::Template ChickenTemplate();
// The object the goal keeper makes for a chicken level: the chicken mode and its big hen, on `screen` when one is
// given, the object that carries the camera, so that she keeps her place on the screen.
engine::Template ChickenModeTemplate(const engine::Handle<engine::GameObject>& screen = {});
// A cell's state "grassAppear": its floor, just turned to grass, springs up.
void AddGrassStates(engine::Animator& animator);

} // namespace wc
