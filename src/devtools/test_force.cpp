/*
 * Looks the physics body up again on each update and keeps no pointer to it; without a body
 * neither the push nor the log happens.
 */
#include "devtools/test_force.h"

#include "devtools/physics_body_2d.h"
#include "engine/world.h"

#include <spdlog/spdlog.h>

namespace wc {

void TestForce::Update(float /*deltaTime*/) {
    PhysicsBody2D* body = Object().GetComponent<PhysicsBody2D>();
    if (!body) return;
    if (GetWorld().GetInput().KeyReleased("space")) body->AddImpulse({0, -IMPULSE});
    const glm::vec2 velocity = body->Velocity();
    spdlog::info("velocity ({:.3f}, {:.3f})", velocity.x, velocity.y);
}

} // namespace wc
