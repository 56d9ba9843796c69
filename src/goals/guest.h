#pragma once
// The guest: the girl beside the order box of the order, fish and cookie levels. She is fed on every delivery,
// plays one idle gesture five seconds after her last meal and then dozes off every ten seconds until the next, shows
// fear when the moves run low, cheers on a win and sulks on a loss.
//
// Her figure is a child object carrying her animator (with the triggers "Sleep", "Idle2", "Idle3", "Appear",
// "Finish", "Rebuy", "Feed", "Lose", "Win", "Fear", the bool "BossModeWin" and the states "idle", "sleep" and
// "Ended"); its pictures are switched off in the template and switched on from her second frame, so that her first
// frame, before her animator has posed her, is never seen. Every operation that touches the animator does nothing
// once `FinishOrder` has taken the figure away.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wc {

class GuestMode;

class Guest : public engine::Component {
public:
    static constexpr float SLEEP_SECONDS = 10;   // alone this long, she dozes off (again)
    static constexpr float IDLE_SECONDS = 5;     // alone this long after a meal, one idle gesture
    static constexpr float FEED_GAP_SECONDS = 2; // her eating animation plays at most this often
    static constexpr int FIGURE_SHOWN_FRAME = 2; // the frame from which her figure is drawn

    Guest() : engine::Component(engine::Tick::Update) {}

    void Start() override;
    void Update(float deltaTime) override;

    // A delivery: she eats (at most every two seconds, and only from her idle or sleeping pose) and her idle timer
    // starts again.
    void Feed();
    void SetSleepTrigger();
    // "Idle2" or "Idle3", with equal chance.
    void SetRandomIdleTrigger();
    void SetWinTrigger();
    void SetLoseTrigger();
    void SetRebuyTrigger();
    // Her fear, unless she has already cheered.
    void PlayFearAnimation();

    // What the scene's animations and buttons may call.
    void SetAppearTrigger();
    void SetFinishTrigger();
    void SetBossModeWin();
    void Reset() { m_Finished = false; }
    // Once: she plays her finish animation, and when it has ended her figure goes and her mode is told.
    void FinishOrder();
    void SetIdle1Trigger() {}
    void FailOrder() {}

    float IdleTime() const { return m_IdleTime; }
    bool PlayedIdle() const { return m_PlayIdled; }
    bool HasWon() const { return m_Win; }
    bool FinishedAnim() const { return finishedAnim; }
    engine::Animator* GetAnimator() const { return m_Animator.Get(); }

private:
    engine::Routine coFinishOrder();
    void ShowFigure();

    float m_IdleTime = 0;
    engine::Handle<engine::Animator> m_Animator;
    bool m_Finished = false;
    int count = 0;
    bool finishedAnim = false;
    bool m_PlayIdled = false;
    double lastTimePlayFeed = 0;
    bool m_Win = false;
};

} // namespace wc
