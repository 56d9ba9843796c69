/*
 * Flies a piece along a random spline, one flight at a time. Update hands a pointer release to
 * Fly, which builds the path and leaves the motion to a tween. The easing is read from `current`
 * at launch, so the buttons affect the next flight and not the one under way.
 */
#include "devtools/test_ease.h"

#include "engine/random.h"
#include "engine/spline.h"
#include "engine/tween.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace wc {

namespace {
constexpr float LOOK_AHEAD = 0.01f; // of the path: how far ahead the piece looks to turn along it
} // namespace

void TestEase::Start() {
    ShowName();
}

void TestEase::Update(float /*deltaTime*/) {
    const engine::Input& input = GetWorld().GetInput();
    if (!input.PointerUp() || input.IsPointerOverControl()) return;
    Fly(input.PointerWorld());
}

void TestEase::OnNext() {
    current = std::min(current + 1, engine::EASE_COUNT - 1);
    ShowName();
}

void TestEase::OnBack() {
    current = std::max(current - 1, 0);
    ShowName();
}

void TestEase::ShowName() {
    if (engine::TextRenderer* text = m_EaseNameText.Get()) text->m_Text = engine::EaseName(engine::Ease(current));
}

void TestEase::Fly(glm::vec3 from) {
    engine::GameObject* tile = m_Tile.Get();
    const engine::GameObject* target = m_Target.Get();
    if (!tile || !target) return;
    engine::World& world = GetWorld();
    // Ends a flight still under way, which would otherwise go on setting the piece's position
    // against the new one.
    world.GetTweens().StopOwnedBy(tile);
    // Both ends take the piece's own depth, so the flight and its length stay in the plane.
    from.z = tile->Position().z;
    glm::vec3 to = target->Position();
    to.z = from.z;
    tile->SetPosition(from);

    // The pivots stand evenly along the straight way, each pushed off it to a side at random.
    const glm::vec3 way = to - from;
    const float length = glm::length(way);
    // The unit vector square to the way: (3, 4) has length 5 and gives (-0.8, 0.6). A release
    // right on the target has length 0 and must not be divided by.
    const glm::vec3 across = length > 0 ? glm::vec3(-way.y, way.x, 0) / length : glm::vec3(0);
    std::vector<glm::vec3> path{from};
    for (int i = 0; i < PIVOTS; ++i) {
        // Three pivots stand at 0.25, 0.5 and 0.75 of the way.
        const float along = float(i + 1) / float(PIVOTS + 1);
        const glm::vec3 at = from + way * along + across * world.DecorRandom().Range(-PIVOT_SPREAD, PIVOT_SPREAD);
        path.push_back(at);
        if (engine::GameObject* pivot = m_PivotObjects[std::size_t(i)].Get()) pivot->SetPosition(at);
    }
    path.push_back(to);

    engine::Handle<engine::GameObject> piece = tile->Self();
    // The callback outlives this call, so it holds its own copy of the path and a handle that it
    // checks each time. A way of 8 units takes 1.5 seconds.
    world.GetTweens().Value(*tile, 0, 1, SECONDS_PER_UNIT * length, engine::Ease(current), [piece, path](float e) {
        engine::GameObject* flying = piece.Get();
        if (!flying) return;
        const glm::vec3 at = engine::SplinePoint(path, e);
        const glm::vec3 ahead = engine::SplinePoint(path, e + LOOK_AHEAD) - engine::SplinePoint(path, e - LOOK_AHEAD);
        flying->SetPosition(at);
        // Where the two samples coincide there is no direction, and the piece keeps its last
        // rotation. Flying straight up gives 90 - 90 = 0 degrees.
        if (ahead.x != 0 || ahead.y != 0)
            flying->SetRotation(std::atan2(ahead.y, ahead.x) * 180 / glm::pi<float>() - 90); // its top leads
    });
}

} // namespace wc
