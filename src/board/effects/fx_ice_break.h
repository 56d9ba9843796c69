#pragma once
// The burst of ice where an ice cube takes a hit: shards fly off and a frosty flash fades. The object comes from pool
// "FxIceBreak" and goes back to it by itself once its animation has ended ("Ended"), at once in play-test mode.
//
// A play hands its clip the burst's kind and size as the animator's integers "Type" and "Level". Its pictures stay
// hidden for the first six frames of a play, so that no frame of the last play shows while the clip takes its first
// pose.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <vector>

namespace wc {

class FxIceBreak : public engine::Component {
public:
    static constexpr int HIDDEN_FRAMES = 6;

    // Template data: the burst's animator (none: the one on the object).
    engine::Handle<engine::Animator> m_Animator;

    // Plays the burst of kind `type` and size `level` ("Explode") and goes back to the pool when it has ended.
    void Play(int type, int level);

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine AvoidGlitching();
    void ShowPictures(bool show);

    std::vector<engine::Handle<engine::Drawable>> m_MeshRenderer; // every picture of the burst
};

} // namespace wc
