/*
 * Scales a decorative figure, hides its picture until the end of its first frame and, outside the
 * play test, triggers a random idle gesture each time a countdown runs out.
 */
#include "goals/flamingo.h"

#include "engine/random.h"
#include "engine/world.h"
#include "goals/goal_flight.h"

#include <fmt/format.h>

namespace wc {

void Flamingo::Start() {
    if (engine::Animator* animator = m_Animator.Get()) animator->Object().SetLocalScale(glm::vec3(m_ScaleSisze));
    m_State = FlamingoState::WAITING;
    m_IdleTime = GetWorld().DecorRandom().Range(FIRST_IDLE_MIN, FIRST_IDLE_MAX);
    GetWorld().StartRoutine(Object(), HideFirstFrame());
}

engine::Routine Flamingo::HideFirstFrame() {
    if (engine::Drawable* renderer = m_Renderer.Get()) renderer->SetEnabled(false);
    co_await engine::EndOfFrame{};
    if (engine::Drawable* renderer = m_Renderer.Get()) renderer->SetEnabled(true);
}

void Flamingo::Update(float deltaTime) {
    m_IdleTime -= deltaTime;
    if (m_IdleTime > 0 || m_State != FlamingoState::WAITING) return;
    engine::Random& random = GetWorld().DecorRandom();
    // Drawn anew before the play test check, so the countdown restarts there too, though no
    // gesture plays.
    m_IdleTime = random.Range(IDLE_MIN, IDLE_MAX);
    if (GoalFlight::InPlaytest()) return;
    // The upper bound is left out, so Range(1, 5) picks 1 to 4.
    if (engine::Animator* animator = m_Animator.Get())
        animator->SetTrigger(fmt::format("Idle{}", random.Range(1, IDLE_GESTURES + 1)));
}

} // namespace wc
