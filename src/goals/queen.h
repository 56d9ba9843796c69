#pragma once
// The queen of the boss levels: she holds the player's friends, the fairies, trapped, and stands beside the order
// box, where every freed fairy flies to hit her. She idles, plays her second idle three seconds after her last hit
// and dozes off every eight seconds, flinches at each hit, is beaten at the last one (then the girl she held shows in
// her place) and triumphs when the level is lost. Her trigger names follow the player's side: "Win" is her defeat,
// "Lose" her triumph.
//
// Her figure carries her animator, with the triggers "Sleep", "Idle2", "Damage", "Win" and "Lose" and the state
// "Ended", where her defeat ends. Once beaten or triumphant she holds that pose: no idle or doze cuts into it.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wc {

class Queen : public engine::Component {
public:
    static constexpr float SLEEP_SECONDS = 8; // left alone this long, she dozes off (again)
    static constexpr float IDLE_SECONDS = 3;  // this long after a hit, her second idle, once
    static constexpr const char* ENDED_STATE = "Ended";

    // The scene sets her animator and the girl shown once she is beaten (kept hidden until then).
    Queen(engine::Handle<engine::Animator> animator, engine::Handle<engine::GameObject> girl)
        : engine::Component(engine::Tick::Update), m_Animator(std::move(animator)), m_Girl(std::move(girl)) {}

    void Update(float deltaTime) override;

    // A fairy has hit her: she flinches and her idle timer starts again.
    void TakeDamage();
    // The level is lost: she triumphs ("Lose").
    void SetWinTrigger();
    // She is beaten ("Win"); once her defeat has played to "Ended" the girl shows (at once in the play test).
    void SetLoseTrigger();
    void SetSleepTrigger();
    void SetRandomIdleTrigger();

    float IdleTime() const { return m_IdleTime; }
    bool PlayedIdle() const { return m_PlayIdled; }
    bool IsBeaten() const { return m_Beaten; }
    engine::Animator* GetAnimator() const { return m_Animator.Get(); }
    engine::GameObject* Girl() const { return m_Girl.Get(); }

private:
    engine::Routine ShowGirlAfterDefeat();
    // Whether she holds her defeat or her triumph.
    bool HoldsHerPose() const { return m_Beaten || m_Triumphed; }

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::GameObject> m_Girl;
    float m_IdleTime = 0;
    bool m_PlayIdled = false;
    bool m_Beaten = false;
    bool m_Triumphed = false;
};

} // namespace wc
