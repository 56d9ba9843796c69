#pragma once
// The view of a chicken piece: the hen that stands on the board until a grass path leads her home. It is the
// component on the piece's attachment and holds no rules: the chicken run tells it when she sets off, which way she
// is heading (1 left, 2 up, 3 right, 4 down) and when she is in at her house, and it plays all of that through its
// animator, whose states come with the template that made it.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class Chicken : public engine::Component {
public:
    // The ways she may head, as the animator's "Direction" reads them.
    enum Direction : int { LEFT = 1, UP = 2, RIGHT = 3, DOWN = 4 };

    // The hen's animator (the template's; none: the one on the view's own object).
    engine::Handle<engine::Animator> m_Animator;

    // She sets off ("Run").
    void StartRun();
    // She heads that way now (the animator's number "Direction").
    void SetDirection(int direction);
    // She is in at her house ("Finish").
    void PlayFinish();
};

} // namespace wc
