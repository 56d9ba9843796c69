/*
 * Plays a guest's animations through an animator found among her children, and cycles her between
 * idling and sleep. Update runs the idle clock, which Feed sets back to zero; the other triggers
 * come from outside calls and do nothing without an animator. FinishOrder ends her part: it starts
 * a routine that waits for the closing animation, removes her figure and reports to the GuestMode
 * on the parent object.
 */
#include "goals/guest.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/guest_mode.h"

namespace wc {

namespace {

constexpr const char* IDLE_STATE = "idle";
constexpr const char* SLEEP_STATE = "sleep";
constexpr const char* ENDED_STATE = "Ended";
// Her cheer and her sulk play on: the idle cycle does not cut into them.
constexpr const char* WIN_STATE = "Win";
constexpr const char* LOSE_STATE = "Lose";

bool HoldsHerPose(const engine::Animator& animator) {
    return animator.CurrentState() == WIN_STATE || animator.CurrentState() == LOSE_STATE;
}

bool InPlaytest() {
    GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    return board && board->IsPlaytest();
}

} // namespace

void Guest::Start() {
    if (auto* animator = Object().GetComponentInChildren<engine::Animator>())
        m_Animator = engine::MakeHandle(*animator);
}

void Guest::Update(float deltaTime) {
    // The counter stops at FIGURE_SHOWN_FRAME, so the figure is switched on once and not again
    // each frame.
    if (count < FIGURE_SHOWN_FRAME) {
        ++count;
        if (count == FIGURE_SHOWN_FRAME) ShowFigure();
    }
    m_IdleTime += deltaTime;
    if (m_IdleTime > SLEEP_SECONDS) {
        m_IdleTime = 0;
        SetSleepTrigger();
    }
    // One gesture per wait: the flag holds until the next Feed, so after falling asleep she does
    // not gesture again before she is fed.
    if (m_IdleTime >= IDLE_SECONDS && !m_PlayIdled) {
        SetRandomIdleTrigger();
        m_PlayIdled = true;
    }
}

void Guest::ShowFigure() {
    engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    for (engine::Drawable* part : animator->Object().GetComponentsInChildren<engine::Drawable>())
        part->SetEnabled(true);
}

void Guest::Feed() {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->ResetTrigger("Sleep");
        const double now = GetWorld().Time().time;
        // Arrivals close together share one bite. The gap also starts when her state rules the
        // bite out, while the idle clock below restarts on every call.
        if (now - lastTimePlayFeed > FEED_GAP_SECONDS) {
            const std::string& state = animator->CurrentState();
            if (state == IDLE_STATE || state == SLEEP_STATE) animator->SetTrigger("Feed");
            lastTimePlayFeed = now;
        }
    }
    m_IdleTime = 0;
    m_PlayIdled = false;
}

void Guest::SetSleepTrigger() {
    if (engine::Animator* animator = m_Animator.Get(); animator && !HoldsHerPose(*animator)) {
        animator->SetTrigger("Sleep");
        animator->ResetTrigger("Idle2");
    }
}

void Guest::SetRandomIdleTrigger() {
    engine::Animator* animator = m_Animator.Get();
    if (!animator || HoldsHerPose(*animator)) return;
    animator->ResetTrigger("Sleep");
    animator->SetTrigger(GetWorld().DecorRandom().Range(0, 2) == 0 ? "Idle2" : "Idle3");
}

void Guest::SetWinTrigger() {
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetTrigger("Win");
        // Keeps a later PlayFearAnimation from breaking into the win.
        m_Win = true;
    }
}

void Guest::SetLoseTrigger() {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Lose");
}

void Guest::SetRebuyTrigger() {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Rebuy");
}

void Guest::PlayFearAnimation() {
    if (engine::Animator* animator = m_Animator.Get(); animator && !m_Win) animator->SetTrigger("Fear");
}

void Guest::SetAppearTrigger() {
    engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCharacterAppear();
    animator->SetTrigger("Appear");
}

void Guest::SetFinishTrigger() {
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Finish");
}

void Guest::SetBossModeWin() {
    // The handle is still empty if this runs before Start, so the animator is looked up here too.
    if (!m_Animator.Get())
        if (auto* animator = Object().GetComponentInChildren<engine::Animator>())
            m_Animator = engine::MakeHandle(*animator);
    if (engine::Animator* animator = m_Animator.Get()) animator->SetBool("BossModeWin", true);
}

void Guest::FinishOrder() {
    // A second call would start another routine and report the order's end twice.
    if (m_Finished) return;
    m_Finished = true;
    SetFinishTrigger();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAfterEat();
    GetWorld().StartRoutine(Object(), coFinishOrder());
}

engine::Routine Guest::coFinishOrder() {
    if (!InPlaytest() && m_Animator.Get()) {
        // Fetched anew each frame, so the wait also ends if the animator disappears; otherwise she
        // must reach Ended. The play test skips both the wait and the removal.
        while (engine::Animator* animator = m_Animator.Get()) {
            if (animator->CurrentState() == ENDED_STATE) break;
            co_await engine::NextFrame{};
        }
        // Her figure leaves with its animator.
        if (engine::Animator* animator = m_Animator.Get()) GetWorld().Destroy(animator->Object());
        m_Animator = {};
    }
    // Set before the parent is told, so that its handler already finds the animation finished.
    finishedAnim = true;
    if (engine::GameObject* parent = Object().Parent())
        if (auto* mode = parent->GetComponent<GuestMode>()) mode->OnOrderEndFinishAnim(0);
}

} // namespace wc
