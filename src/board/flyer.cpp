#include "board/flyer.h"

#include "engine/random.h"
#include "engine/tween.h"
#include "engine/world.h"

#include <vector>

namespace wc {

namespace {

constexpr float QUARTER = 0.25f;
constexpr float TURN_DEGREES = 360;
// How far a flight bends, in quarters of its length: a goal flight a little more than the shuffle's.
constexpr float GOAL_BEND_MIN = 1.5f, GOAL_BEND_MAX = 2;
constexpr float BOTTLE_BEND_MIN = 1, BOTTLE_BEND_MAX = 1.5f;

} // namespace

std::array<glm::vec3, 4> Flyer::Path(glm::vec3 start, glm::vec3 end, bool bendLeft, float bendShare) {
    // A quarter of the way as a vector, the direction's unit times a quarter of the length, taken without a
    // division so that a flight of no length stays one point.
    const glm::vec3 up = (end - start) * QUARTER;
    const glm::vec3 side = bendLeft ? glm::vec3(-up.y, up.x, up.z) : glm::vec3(up.y, -up.x, up.z);
    const glm::vec3 bend = start + up + side * bendShare;
    const glm::vec3 middle = (bend + end) * 0.5f;
    return {start, bend, middle, end};
}

Flyer::OverDisplay::OverDisplay(engine::GameObject& flying) {
    auto* layer = flying.GetComponent<engine::DrawLayer>();
    if (!layer) layer = &flying.AddComponent<engine::DrawLayer>();
    layer->m_CanvasSortingOrder = GOAL_FLIGHT_CANVAS_ORDER;
    layer->SetEnabled(true);
    m_Layer = layer->HandleOf(layer);
}

Flyer::OverDisplay::~OverDisplay() {
    if (engine::DrawLayer* layer = m_Layer.Get()) layer->SetEnabled(false);
}

engine::Routine Flyer::FlyToTargetOneSide(glm::vec3 target, bool rotate) {
    const OverDisplay lifted(Object());
    // A piece on the screen's right half bends left, towards the middle, and one on the left half bends right.
    const bool bendLeft = Object().Position().x > 0;
    const float bendShare = GetWorld().DecorRandom().Range(GOAL_BEND_MIN, GOAL_BEND_MAX);
    co_await Fly(target, GOAL_FLIGHT_SECONDS, bendLeft, bendShare, rotate);
}

engine::Routine Flyer::FlyToBottle(glm::vec3 target, float time) {
    const float bendShare = GetWorld().DecorRandom().Range(BOTTLE_BEND_MIN, BOTTLE_BEND_MAX);
    co_await Fly(target, time, false, bendShare, true);
}

engine::Routine Flyer::Fly(glm::vec3 target, float seconds, bool bendLeft, float bendShare, bool rotate) {
    if (!Enabled()) co_return;
    engine::GameObject& self = Object();
    const std::array<glm::vec3, 4> path = Path(self.Position(), target, bendLeft, bendShare);
    engine::Tweens& tweens = GetWorld().GetTweens();
    if (rotate) tweens.Rotate(self, self.LocalRotation() + TURN_DEGREES, seconds);
    tweens.Scale(self, glm::vec3(FLIGHT_SCALE), SHRINK_SECONDS);
    // The spline doubles its two ends itself, which gives the curve its tangents there.
    tweens.MoveSpline(self, std::vector<glm::vec3>(path.begin(), path.end()), seconds, engine::Ease::InQuad);
    co_await engine::WaitSeconds{seconds};
    co_await engine::EndOfFrame{};
}

} // namespace wc
