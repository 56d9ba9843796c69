/*
 * Sends named triggers to two animators at once so that the pair stays in step. Every trigger goes
 * through `Both`, which holds back in play-test mode unless told otherwise; a timer adds the
 * dozing.
 */
#include "board/effects/twin.h"

#include "board/effects/effect_end.h"
#include "engine/random.h"
#include "engine/world.h"

#include <string>

namespace wc {

void Twin::Start() {
    if (auto* own = Object().GetComponent<engine::Animator>()) m_Animator = engine::MakeHandle(*own);
    m_IsSleeping = false;
}

void Twin::Update(float deltaTime) {
    // Only `Update` resets this time; the triggers leave it running.
    m_IdleTime += deltaTime;
    if (m_IdleTime > SLEEP_AFTER_SECONDS) {
        m_IdleTime = 0;
        SetSleepTrigger();
    }
}

void Twin::Both(std::string_view trigger, bool always) {
    if (!always && BoardInPlaytest()) return;
    if (engine::Animator* own = m_Animator.Get()) own->SetTrigger(trigger);
    if (engine::Animator* sibling = m_Sibling.Get()) sibling->SetTrigger(trigger);
}

void Twin::SetSleepTrigger() {
    Both("Sleep");
}
void Twin::SetIdleTrigger() {
    Both("Idle1");
}
void Twin::SetFinishTrigger() {
    Both("Finish");
}
void Twin::SetFailTrigger() {
    Both("Fail");
}
void Twin::ClapHand() {
    Both("ClapHand", true);
}

void Twin::SetRandomIdleTrigger() {
    if (BoardInPlaytest()) return;
    const int n = GetWorld().DecorRandom().Range(2, 4);
    Both("Idle" + std::to_string(n));
}

void Twin::Feed() {
    // Needed here although `Both` checks too: `ClapHand` passes `always` and would clap even in
    // play-test mode.
    if (BoardInPlaytest()) return;
    if (GetWorld().DecorRandom().Chance(CLAP_CHANCE)) ClapHand();
    // Follows a clap as well, so one feeding may set two triggers.
    SetRandomIdleTrigger();
}

} // namespace wc
