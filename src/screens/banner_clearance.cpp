/*
 * Eases a height offset towards the lift or zero, then writes it on top of the y noted in Awake.
 */
#include "screens/banner_clearance.h"

#include "screens/approach.h"

namespace wc {

void BannerClearance::Awake() {
    m_BaseY = Object().LocalPosition().y;
}

void BannerClearance::LateUpdate(float deltaTime) {
    const float target = m_BannerShown && m_BannerShown() ? m_Lift : 0;
    if (m_Raised == target) return;
    // Easing alone only nears the target; the snap makes them equal, so the early return above can
    // end the work.
    m_Raised = Approximately(m_Raised, target) ? target : Approach(m_Raised, target, deltaTime, RISE_RATE);
    const glm::vec3 at = Object().LocalPosition();
    Object().SetLocalPosition({at.x, m_BaseY + m_Raised, at.z});
}

} // namespace wc
