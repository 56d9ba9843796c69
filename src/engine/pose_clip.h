#pragma once
// Pose clips: an animator's clip that takes parts of its object through key poses, one key after another.
//
// A pose is where a part stands within its parent, its scale, its turn and the opacity of its picture. A part at rest
// stands at its parent's origin, at scale 1, unturned and opaque, so a clip's keys read as offsets from rest. Each key
// goes from wherever the part is when the key begins: a clip that cuts in on another carries on smoothly from where
// that one stopped. The keys are tweens tracked by the animator, so playing another state, or disabling the machine,
// stops the clip where it is.
#include "engine/animator.h"
#include "engine/easing.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace wc::engine {

struct Pose {
    glm::vec2 offset{0}; // local position; the part's depth is left alone
    glm::vec2 scale{1};  // local x and y scale
    float rotation = 0;  // degrees
    float alpha = 1;     // of the part's own picture, if it has one
};

struct Key {
    Pose pose;
    float seconds = 0; // 0: the part jumps to the pose
    Ease ease = Ease::OutQuad;
};

// The objects a clip moves, looked up each time it plays (a piece's attachment comes and goes).
using Parts = std::function<std::vector<GameObject*>(Animator&)>;
// The children of the animator's object by name ("" names the object itself); missing ones are skipped.
Parts ChildParts(std::vector<std::string> names);
// The objects of those names anywhere under the animator's object; missing ones are skipped.
Parts SubtreeParts(std::vector<std::string> names);

// A clip that takes the parts through `keys` in turn and then calls `then` (to play a following state, say).
Animator::Clip PoseClip(Parts parts, std::vector<Key> keys, Animator::Clip then = {});
// A clip that runs every one of `clips` at once, each on its own parts.
Animator::Clip Together(std::vector<Animator::Clip> clips);
// A `then` that plays state `state`.
Animator::Clip PlayState(std::string state);

// A part's pose now, and putting it at one at once.
Pose GetPose(const GameObject& part);
void SetPose(GameObject& part, const Pose& pose);

} // namespace wc::engine
