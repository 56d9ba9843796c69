#pragma once
// The Cheshire: the grinning cat of the Cheshire sub-mode, who sits by the order box while her order runs. She eats
// every piece that arrives ("Idle2"), now and then changes her idle ("IdleStatus", 1 to 3, every fifteen seconds),
// and when her order is full plays her finish; once her animator reaches "Ended" her mode is told, and the level's
// own goal takes the pieces again.
//
// Her figure is a child object carrying her animator (the triggers "Idle2", "Sleep", "Appear", "Finish", "Fail",
// the integer "IdleStatus" and the state "Ended"); its pictures are switched off in the template and switched on
// from her second frame, so that her first frame, before her animator has posed her, is never seen.
//
// The finish wait runs on her object and ends with it. It never holds the sub-mode for good: in the play test, with
// no animator, or once `FINISH_LIMIT_SECONDS` have passed without "Ended", she is taken as finished.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wc {

class Cheshire : public engine::Component {
public:
    static constexpr float IDLE_CHANGE_SECONDS = 15; // her idle changes this often
    static constexpr int IDLE_STATUS_COUNT = 3;
    static constexpr int FIGURE_SHOWN_FRAME = 2;
    static constexpr float FINISH_LIMIT_SECONDS = 6; // longer than any finish her animator plays
    static constexpr const char* ENDED_STATE = "Ended";
    static constexpr const char* IDLE_STATUS = "IdleStatus";

    Cheshire() : engine::Component(engine::Tick::Update) {}

    void Start() override;
    void Update(float deltaTime) override;

    // A new order begins: the appear cue sounds, she appears, and she may finish again.
    void Reset();
    // Once an entry: she plays her finish, and when it has ended her mode is told.
    void FinishOrder();
    // A piece has reached her: she eats, and her idle timer starts again.
    void Feed();
    void SetIdle1Trigger() {}
    void SetIdle2Trigger();
    void SetSleepTrigger();
    void SetAppearTrigger();
    void SetFinishTrigger();
    void SetFailTrigger();
    void FailOrder() {}

    float IdleTime() const { return m_IdleTime; }
    int IdleStatus() const { return m_IdleStatus; }
    bool Finished() const { return m_Finished; }
    engine::Animator* GetAnimator() const { return m_Animator.Get(); }

private:
    engine::Routine coFinishOrder();
    void ShowFigure();
    engine::Animator* FindAnimator();

    float m_IdleTime = 0;
    engine::Handle<engine::Animator> m_Animator;
    bool m_Finished = false;
    int count = 0;
    int m_IdleStatus = 1;
};

} // namespace wc
