#pragma once
// A 2D physics body for the object: a box that the physics engine moves, in a small world of its own with a floor
// to land and bounce on. Each frame it steps the world by the frame's time and puts the object where the body is.
// The world and the body end with the component.
#include "engine/object.h"

#include <glm/vec2.hpp>
#include <memory>

class b2World;
class b2Body;

namespace wc {

class PhysicsBody2D : public engine::Component {
public:
    PhysicsBody2D();
    ~PhysicsBody2D() override;
    PhysicsBody2D(const PhysicsBody2D&) = delete;
    PhysicsBody2D& operator=(const PhysicsBody2D&) = delete;

    void Awake() override;
    void Update(float deltaTime) override;

    // Gives the body an impulse through its centre (mass times units a second).
    void AddImpulse(glm::vec2 impulse);
    // How fast the body moves, in world units a second.
    glm::vec2 Velocity() const;

    glm::vec2 m_Size{1, 1};       // the box, in world units
    float m_Mass = 1;             // spread evenly over the box
    glm::vec2 m_Gravity{0, 0};    // world units a second, each second
    float m_LinearDamping = 0.2f; // so that a push dies away
    float m_FloorY = -7;          // where the floor's top stands
    float m_Bounciness = 0.6f;

private:
    std::unique_ptr<b2World> m_PhysicsWorld;
    b2Body* m_Body = nullptr; // owned by the physics world
};

} // namespace wc
