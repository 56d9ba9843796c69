/*
 * Drives an animator from one idle timer and two flags for the final poses. Update picks the idle
 * and sleep triggers, TakeDamage restarts the timer, and the first call of SetLoseTrigger starts a
 * routine that reveals the girl.
 */
#include "goals/queen.h"

#include "engine/world.h"
#include "goals/goal_flight.h"

namespace wc {

void Queen::Update(float deltaTime) {
    m_IdleTime += deltaTime;
    // The reset leaves m_PlayIdled set, so after a hit the second idle comes at 3 seconds and the
    // doze just past 8, and then only dozes follow until the next hit.
    if (m_IdleTime > SLEEP_SECONDS) {
        m_IdleTime = 0;
        SetSleepTrigger();
    }
    if (m_IdleTime >= IDLE_SECONDS && !m_PlayIdled) SetRandomIdleTrigger();
}

void Queen::TakeDamage() {
    m_IdleTime = 0;
    m_PlayIdled = false;
    if (engine::Animator* animator = m_Animator.Get(); animator && !HoldsHerPose()) {
        animator->SetTrigger("Damage");
        animator->ResetTrigger("Sleep");
    }
}

void Queen::SetSleepTrigger() {
    if (engine::Animator* animator = m_Animator.Get(); animator && !HoldsHerPose()) {
        animator->SetTrigger("Sleep");
        animator->ResetTrigger("Idle2");
    }
}

void Queen::SetRandomIdleTrigger() {
    m_PlayIdled = true;
    if (engine::Animator* animator = m_Animator.Get(); animator && !HoldsHerPose()) {
        animator->ResetTrigger("Sleep");
        animator->SetTrigger("Idle2");
    }
}

void Queen::SetWinTrigger() {
    if (m_Beaten) return; // a beaten queen does not rise again
    m_Triumphed = true;
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Lose");
}

void Queen::SetLoseTrigger() {
    if (m_Beaten) return; // a fairy arriving after her defeat does not play it again
    m_Beaten = true;
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Win");
    GetWorld().StartRoutine(Object(), ShowGirlAfterDefeat());
}

engine::Routine Queen::ShowGirlAfterDefeat() {
    // In the play test no frame is awaited. Otherwise the animator is fetched anew at every pass,
    // and if it goes away the loop ends and the girl still shows.
    if (!GoalFlight::InPlaytest())
        while (const engine::Animator* animator = m_Animator.Get()) {
            if (animator->CurrentState() == ENDED_STATE) break;
            co_await engine::NextFrame{};
        }
    if (engine::GameObject* girl = m_Girl.Get()) girl->SetActive(true);
}

} // namespace wc
