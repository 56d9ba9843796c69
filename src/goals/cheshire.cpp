/*
 * Drives the cat's animator from game events and a timer. Update shows her figure and varies her
 * idle, while Reset, Feed and FinishOrder fire triggers as an order starts, receives pieces and
 * fills up. FinishOrder also starts a routine that waits for the finish to end and then tells the
 * CheshireMode on the parent object. The m_Finished flag lets this happen once between two calls
 * of Reset.
 */
#include "goals/cheshire.h"

#include "core/sound_manager.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/cheshire_mode.h"
#include "goals/goal_flight.h"

namespace wc {

engine::Animator* Cheshire::FindAnimator() {
    // The animator is looked up on first use and again whenever the handle has gone empty, so
    // callers need no set order but must accept null.
    if (!m_Animator.Get())
        if (auto* animator = Object().GetComponentInChildren<engine::Animator>())
            m_Animator = engine::MakeHandle(*animator);
    return m_Animator.Get();
}

void Cheshire::Start() {
    m_IdleStatus = 1;
    if (engine::Animator* animator = FindAnimator()) animator->SetInteger(IDLE_STATUS, m_IdleStatus);
}

void Cheshire::Update(float deltaTime) {
    // The counter stops at 2, so the figure is switched on once, in the second update, and not
    // again for later orders.
    if (count < FIGURE_SHOWN_FRAME) {
        ++count;
        if (count == FIGURE_SHOWN_FRAME) ShowFigure();
    }
    m_IdleTime += deltaTime;
    if (m_IdleTime > IDLE_CHANGE_SECONDS) {
        // Her idle is decoration: it draws from the decoration's numbers, never the game's.
        m_IdleStatus = GetWorld().DecorRandom().Range(1, IDLE_STATUS_COUNT + 1);
        if (engine::Animator* animator = FindAnimator()) animator->SetInteger(IDLE_STATUS, m_IdleStatus);
        // Feed clears this timer too, so the idle changes only after more than 15 seconds without
        // a piece arriving.
        m_IdleTime = 0;
    }
}

void Cheshire::ShowFigure() {
    engine::Animator* animator = FindAnimator();
    if (!animator) return;
    for (engine::Drawable* part : animator->Object().GetComponentsInChildren<engine::Drawable>())
        part->SetEnabled(true);
}

void Cheshire::Reset() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCheshireAppear();
    m_Finished = false;
    m_IdleTime = 0;
    SetAppearTrigger();
}

void Cheshire::Feed() {
    SetIdle2Trigger();
    m_IdleTime = 0;
}

void Cheshire::SetIdle2Trigger() {
    if (engine::Animator* animator = FindAnimator()) {
        animator->SetTrigger("Idle2");
        // The opposite trigger is cleared so that one still pending cannot send her to sleep right
        // after she has eaten; SetSleepTrigger does the reverse.
        animator->ResetTrigger("Sleep");
    }
}

void Cheshire::SetSleepTrigger() {
    if (engine::Animator* animator = FindAnimator()) {
        animator->SetTrigger("Sleep");
        animator->ResetTrigger("Idle2");
    }
}

void Cheshire::SetAppearTrigger() {
    if (engine::Animator* animator = FindAnimator()) animator->SetTrigger("Appear");
}

void Cheshire::SetFinishTrigger() {
    if (engine::Animator* animator = FindAnimator()) animator->SetTrigger("Finish");
}

void Cheshire::SetFailTrigger() {
    if (engine::Animator* animator = FindAnimator()) animator->SetTrigger("Fail");
}

void Cheshire::FinishOrder() {
    if (m_Finished) return;
    m_Finished = true;
    // The trigger goes first: it also looks up the animator, whose handle the routine reads
    // directly without searching for it.
    SetFinishTrigger();
    GetWorld().StartRoutine(Object(), coFinishOrder());
}

engine::Routine Cheshire::coFinishOrder() {
    // Waiting on a state that never comes would keep the sub-mode on, and every goal piece from the level's own goal,
    // for the rest of the level.
    float waited = 0;
    while (!GoalFlight::InPlaytest() && waited < FINISH_LIMIT_SECONDS) {
        const engine::Animator* animator = m_Animator.Get();
        if (!animator || animator->CurrentState() == ENDED_STATE) break;
        co_await engine::NextFrame{};
        waited += GetWorld().Time().deltaTime;
    }
    // Reached on every way out of the loop, be it the end state, no animator, the play test or the
    // time limit, so the order ends in each case.
    if (engine::GameObject* parent = Object().Parent())
        if (auto* mode = parent->GetComponent<CheshireMode>()) mode->OnOrderEndFinishAnim(0);
}

} // namespace wc
