#pragma once
// The physics test: releasing the space key gives the object's physics body a downward push, and every frame the
// body's velocity goes to the log.
#include "engine/object.h"

namespace wc {

class TestForce : public engine::Component {
public:
    static constexpr float IMPULSE = 1; // downwards

    TestForce() : Component(engine::Tick::Update) {}
    void Update(float deltaTime) override;
};

} // namespace wc
