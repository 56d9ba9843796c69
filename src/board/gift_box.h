#pragma once
// The view of a gift box: the box on its piece that hops to a neighbouring cell after every move, shows its hit
// points, jolts when hit and sits dazed for two moves afterwards. It is the component on the gift-box piece's
// attachment and holds no rules: the gift-box pass tells it when it runs and which way, the piece tells it its hit
// points, its hits and its stun, and it plays all of that through its animator, whose states come with the template
// that made it ("Run" while "IsRunning", "Idle" and "Stun" at rest as "IsStunning" says, "Hit" on the trigger).
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class GiftBox : public engine::Component {
public:
    // The ways a box hops, as the animator's number "Blend" reads them.
    enum Direction : int { UP = 0, LEFT = 1, DOWN = 2, RIGHT = 3 };

    // The box's animator (the template's; none: the one on the view's own object).
    engine::Handle<engine::Animator> m_Animator;

    // It sets off on a hop that way ("IsRunning" on, "Blend" the way).
    void StartRun(int direction);
    // It has landed ("IsRunning" off).
    void StopRun();
    // It faces that way ("Blend").
    void SetDirection(int direction);
    // It takes a hit and stays (trigger "Hit").
    void Hit();
    // It sits dazed, or comes to ("IsStunning").
    void SetStun(bool stun);
    // The hit points it shows ("HP").
    void SetHP(int hp);

private:
    // The resting state the bools call for, unless a hop is running.
    void Rest(engine::Animator& animator);
};

} // namespace wc
