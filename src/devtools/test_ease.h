#pragma once
// The easing test: a release of the pointer off the on-screen controls sets the test piece down there, and it flies
// back to its target along a curve through three pivots thrown at random about the straight way, turned along its
// path and timed by its length, with the easing curve chosen by the Next and Back buttons. The curve's name shows.
#include "engine/drawable.h"
#include "engine/easing.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>

namespace wc {

class TestEase : public engine::Component {
public:
    static constexpr float SECONDS_PER_UNIT = 0.1875f; // of the flight's straight length
    static constexpr float PIVOT_SPREAD = 1.5f;        // how far a pivot may stand off the straight way
    static constexpr int PIVOTS = 3;

    TestEase() : Component(engine::Tick::Update) {}
    void Start() override;
    void Update(float deltaTime) override;

    // The next curve, and the one before; each stops at the ends of the list.
    void OnNext();
    void OnBack();

    engine::Handle<engine::GameObject> m_Tile;
    engine::Handle<engine::GameObject> m_Target;
    std::array<engine::Handle<engine::GameObject>, PIVOTS> m_PivotObjects;
    int current = 0; // the curve, 0 to EASE_COUNT - 1
    engine::Handle<engine::TextRenderer> m_EaseNameText;

private:
    void ShowName();
    // Sets the piece down at `from` and sends it to the target.
    void Fly(glm::vec3 from);
};

} // namespace wc
