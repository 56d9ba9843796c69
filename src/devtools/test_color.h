#pragma once
// The skeleton colour test: when it starts every part of the object's skeleton is tinted red, and pressing the space
// key plays the object's "explosion1" state.
#include "engine/object.h"

#include <glm/vec4.hpp>

namespace wc {

class TestColor : public engine::Component {
public:
    static constexpr glm::vec4 RED{1, 0, 0, 1};
    static constexpr const char* STATE = "explosion1";

    TestColor() : Component(engine::Tick::Update) {}
    void Start() override;
    void Update(float deltaTime) override;
};

} // namespace wc
