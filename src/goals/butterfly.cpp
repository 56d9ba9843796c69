/*
 * Flies an object along a looping curve to a tile, makes that tile striped, then shrinks and
 * destroys itself. SetTarget must come before StartFly, which builds the path from the stored
 * target point; Update then advances flyTime until Arrive starts the shrinking routine. That
 * routine and OnDestroy both end in Complete, which fires the callback once.
 */
#include "goals/butterfly.h"

#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/spline.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

namespace wc {

namespace {

constexpr int SEGMENTS = ButterFly::PATH_POINTS - 1;
constexpr float PATH_STEPS = 5; // the path measured in fifths of the way

} // namespace

void ButterFly::Start() {
    Object().SetRotation(0);
}

void ButterFly::SetTarget(Tile* target, glm::vec3 targetPos, TileType /*type*/, TaskCompleteDelegate onReachTarget) {
    m_TargetTile = target ? engine::MakeHandle(*target) : engine::Handle<Tile>{};
    m_TargetPos = targetPos;
    m_OnReachTarget = std::move(onReachTarget);
}

void ButterFly::StartFly() {
    const glm::vec3 p = Object().Position();
    const glm::vec3 d = m_TargetPos - p;
    const float length = glm::length(d);
    // A start right on the target would divide by zero; with a zero direction all the path's
    // points fall together instead.
    const glm::vec3 u = length > 0 ? d / length : glm::vec3(0);
    const glm::vec3 s{u.y, -u.x, u.z}; // u turned a quarter to the right
    const float k = length / PATH_STEPS;
    // For a length of 10, k is 2: the points lie 0, 2, 6, 6, 4, 4, 8 and 10 along the way and 0,
    // 0, 0.4, 1.6, 1.6, 0.4, 0 and 0 to the side, so the path doubles back before it goes on.
    vectorData = {p,
                  p + u * k,
                  p + 3 * k * u + 0.2f * k * s,
                  p + 3 * k * u + 0.8f * k * s,
                  p + 2 * k * u + 0.8f * k * s,
                  p + 2 * k * u + 0.2f * k * s,
                  p + 4 * k * u,
                  m_TargetPos};
    m_IsFlying = true;
    flyTime = 0;
}

glm::vec3 ButterFly::PointAt(float time) const {
    // A time of 0.5 gives 3.5 here: segment 3, halfway along it.
    const float along = std::clamp(time, 0.f, 1.f) * float(SEGMENTS);
    // At the very end the index would be one past the last segment: the last one, at its end, is the target.
    const int segment = std::min(int(std::floor(along)), SEGMENTS - 1);
    static_assert(PATH_POINTS >= 2);
    const std::vector<glm::vec3> points(vectorData.begin(), vectorData.end());
    return engine::HermitePoint(points, segment, along - float(segment));
}

void ButterFly::Update(float deltaTime) {
    if (!m_IsFlying || m_Reach) return;
    flyTime = std::min(flyTime + FLY_SPEED * deltaTime, 1.f);
    Object().SetPosition(PointAt(flyTime));
    if (flyTime >= 1) Arrive();
}

void ButterFly::Arrive() {
    m_Reach = true;
    // If the target tile has gone, the handle is empty: nothing turns striped and no game random
    // number is drawn, but the shrinking and the completion still follow.
    if (Tile* target = m_TargetTile.Get()) {
        const bool vertical = GetWorld().GameRandom().Range(0, 2) == 0;
        target->SetTile(vertical ? TileType::VERTICAL : TileType::HORIZONAL, target->Color());
        target->PlayComboNote();
        target->PlayButterflyFX();
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButterFlyEnd();
    GetWorld().StartRoutine(Object(), ScaleBackAndDestroy());
}

engine::Routine ButterFly::ScaleBackAndDestroy() {
    const glm::vec3 from = Object().LocalScale();
    float progress = 0;
    while (progress < 1) {
        progress = std::min(progress + SCALE_BACK_SPEED * GetWorld().Time().deltaTime, 1.f);
        Object().SetLocalScale(from * (1 - progress));
        co_await engine::NextFrame{};
    }
    GetWorld().Destroy(Object());
    Complete();
}

void ButterFly::OnDestroy() {
    Complete();
}

void ButterFly::Complete() {
    if (!m_OnReachTarget) return;
    const TaskCompleteDelegate done = std::move(m_OnReachTarget);
    // Cleared before the call, since a moved-from std::function has no guaranteed state: a second
    // Complete, from the destruction or from inside the callback, then finds nothing to call.
    m_OnReachTarget = nullptr;
    done();
}

} // namespace wc
