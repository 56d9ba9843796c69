#pragma once
// A star of the end-of-level bonus: it flies in a curve from where it was spawned to a piece and turns that piece
// into a striped one (or whatever kind it was given), which then waits to explode. The object comes from pool
// "BonusStar" and is destroyed on arrival; the pool makes new stars when its preloaded ones are used up.
#include "board/tile_type.h"
#include "core/routine_waiter.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec3.hpp>

namespace wc {

class Tile;

class BonusStar : public engine::Component {
public:
    static constexpr float FLIGHT_SECONDS = 0.4f;
    static constexpr float FLIGHT_DEPTH = -6;  // in front of everything on the board
    static constexpr float NEAR_ENOUGH = 0.5f; // closer than this, the star converts the piece at once
    static constexpr float SIDE_SHARE = 0.25f; // the curve bends sideways by a quarter of the distance

    // Steering values kept with the star; the curved flight does not use them.
    glm::vec3 m_Velocity{0};
    float m_Mass = 1;
    float m_MaxSpeed = 20;
    float m_ReachRadius = 0.1f;
    float m_SlowDownRadius = 1;
    bool m_Reach = false;

    // Flies to `targetTile` and turns it into `targetType` in its own colour; `onReachTarget` runs on arrival.
    void SetTarget(Tile& targetTile, TileType targetType, RoutineWaiter::TaskCompleteDelegate onReachTarget);

    // The bend of a flight from `start` to `target`: the midpoint moved sideways, to the left of the direction of
    // flight, by a quarter of the distance.
    static glm::vec3 ControlPoint(glm::vec3 start, glm::vec3 target);
    // The point at share `e` of the flight: a cubic Bezier curve from `start` to `target` with both controls at
    // `control`.
    static glm::vec3 PathPoint(glm::vec3 start, glm::vec3 control, glm::vec3 target, float e);

private:
    void Finish();

    engine::Handle<Tile> m_TargetTile;
    glm::vec3 m_TargetPos{0};
    TileType m_TargetType = TileType::NONE;
    RoutineWaiter::TaskCompleteDelegate m_OnReachTarget;
    bool m_Finished = false;
};

} // namespace wc
