/*
 * Sends a star along a curve to a piece and converts that piece on arrival. SetTarget stores the
 * piece, kind and callback first because Finish reads them, then calls Finish at once or starts a
 * spin and a path tween whose completion calls it. The path's end is fixed at launch, so a piece
 * that moves meanwhile is not followed.
 */
#include "board/effects/bonus_star.h"

#include "board/tile.h"
#include "core/sound_manager.h"
#include "engine/tween.h"
#include "engine/world.h"

#include <glm/geometric.hpp>
#include <utility>

namespace wc {

namespace {

constexpr float SPIN_DEGREES = 360; // the star turns once on its way

} // namespace

glm::vec3 BonusStar::ControlPoint(glm::vec3 start, glm::vec3 target) {
    const glm::vec3 d = target - start;
    // From (0, 0) to (4, 0), the midpoint (2, 0) shifts by (0, 1) to (2, 1).
    return start + d * 0.5f + glm::vec3(-d.y, d.x, -d.z) * SIDE_SHARE;
}

glm::vec3 BonusStar::PathPoint(glm::vec3 start, glm::vec3 control, glm::vec3 target, float e) {
    const float u = 1 - e;
    // At e = 0.5 the weights are 1/8, 6/8 and 1/8.
    return start * (u * u * u) + control * (3 * u * u * e + 3 * u * e * e) + target * (e * e * e);
}

void BonusStar::SetTarget(Tile& targetTile, TileType targetType, RoutineWaiter::TaskCompleteDelegate onReachTarget) {
    m_TargetTile = engine::MakeHandle(targetTile);
    m_OnReachTarget = std::move(onReachTarget);
    m_TargetType = targetType;
    m_Finished = false;
    const glm::vec3 piece = targetTile.Object().Position();
    m_TargetPos = {piece.x, piece.y, FLIGHT_DEPTH};

    engine::GameObject& self = Object();
    const glm::vec3 start = self.Position();
    if (glm::length(m_TargetPos - start) <= NEAR_ENOUGH || !self.ActiveInHierarchy()) {
        Finish();
        return;
    }
    const glm::vec3 control = ControlPoint(start, m_TargetPos);
    const glm::vec3 target = m_TargetPos;
    engine::Tweens& tweens = GetWorld().GetTweens();
    tweens.Rotate(self, self.LocalRotation() + SPIN_DEGREES, FLIGHT_SECONDS);
    tweens
        .Value(self, 0, 1, FLIGHT_SECONDS, engine::Ease::InQuad,
               [&self, start, control, target](float e) { self.SetPosition(PathPoint(start, control, target, e)); })
        .OnComplete([this] { Finish(); });
}

void BonusStar::Finish() {
    if (m_Finished) return;
    // Set before the callback runs, so that a Finish reached from inside it returns at once.
    m_Finished = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStarBonus();
    if (RoutineWaiter::TaskCompleteDelegate done = std::exchange(m_OnReachTarget, nullptr)) done();
    // Resolved after the callback, so a piece that is gone by then is skipped.
    if (Tile* tile = m_TargetTile.Get()) {
        tile->SetTile(m_TargetType, tile->Color());
        tile->PlayWaitingExplode();
    }
    if (!Object().IsDestroyed()) GetWorld().Destroy(Object());
}

} // namespace wc
