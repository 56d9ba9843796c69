/*
 * Moves one object as a rigid box above a fixed floor, simulated by Box2D. Awake builds a world
 * for this component alone from the object's pose, and Update steps it and copies the pose back.
 * From then on the body leads: a position or rotation set on the object elsewhere is overwritten
 * by the next step.
 */
#include "devtools/physics_body_2d.h"

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

namespace wc {

namespace {
constexpr int VELOCITY_ITERATIONS = 8, POSITION_ITERATIONS = 3;
constexpr float FLOOR_HALF_WIDTH = 50, FLOOR_HALF_HEIGHT = 0.5f;
} // namespace

PhysicsBody2D::PhysicsBody2D() : Component(engine::Tick::Update) {}
PhysicsBody2D::~PhysicsBody2D() = default;

void PhysicsBody2D::Awake() {
    m_PhysicsWorld = std::make_unique<b2World>(b2Vec2(m_Gravity.x, m_Gravity.y));

    b2BodyDef floorDef;
    // A box is placed by its centre, so it sits half its height lower to bring its top to
    // m_FloorY.
    floorDef.position.Set(0, m_FloorY - FLOOR_HALF_HEIGHT);
    b2Body* floor = m_PhysicsWorld->CreateBody(&floorDef);
    b2PolygonShape floorShape;
    floorShape.SetAsBox(FLOOR_HALF_WIDTH, FLOOR_HALF_HEIGHT);
    floor->CreateFixture(&floorShape, 0);

    const glm::vec3 at = Object().Position();
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.Set(at.x, at.y);
    bodyDef.angle = Object().Rotation() * glm::pi<float>() / 180;
    bodyDef.linearDamping = m_LinearDamping;
    m_Body = m_PhysicsWorld->CreateBody(&bodyDef);
    b2PolygonShape box;
    box.SetAsBox(m_Size.x / 2, m_Size.y / 2);
    b2FixtureDef fixture;
    fixture.shape = &box;
    // Box2D derives mass from density times area: mass 12 on a 2 by 3 box gives density 2. Both
    // sides of m_Size must be above zero.
    fixture.density = m_Mass / (m_Size.x * m_Size.y);
    fixture.restitution = m_Bounciness;
    m_Body->CreateFixture(&fixture);
}

void PhysicsBody2D::Update(float deltaTime) {
    if (!m_Body || deltaTime <= 0) return;
    m_PhysicsWorld->Step(deltaTime, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    const b2Vec2 at = m_Body->GetPosition();
    Object().SetPosition({at.x, at.y, Object().Position().z});
    Object().SetRotation(m_Body->GetAngle() * 180 / glm::pi<float>());
}

void PhysicsBody2D::AddImpulse(glm::vec2 impulse) {
    // The last argument wakes a sleeping body, which would otherwise ignore the impulse.
    if (m_Body) m_Body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

glm::vec2 PhysicsBody2D::Velocity() const {
    if (!m_Body) return glm::vec2(0);
    const b2Vec2 v = m_Body->GetLinearVelocity();
    return {v.x, v.y};
}

} // namespace wc
