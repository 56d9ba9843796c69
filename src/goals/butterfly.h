#pragma once
// The butterfly that a butterfly piece becomes when the board refills: it flutters from where the piece stood along
// a looping path to a plain piece the refill picked, turns it into a striped piece of its colour, shrinks away and
// tells the refill it is done. It is the component on the pooled object "ButterFly"; the refill makes it, picks its
// target and waits for it through its completion.
//
// Lifetimes: the flight runs in the component's own frame update; the shrinking is a routine on its own object,
// which is destroyed at its end (not given back to its pool). The completion is called exactly once: on that
// destruction, or whenever the object goes before the butterfly got there, so the refill never waits for a
// butterfly that is gone.
#include "board/tile.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <functional>
#include <glm/vec3.hpp>

namespace wc {

class ButterFly : public engine::Component {
public:
    using TaskCompleteDelegate = std::function<void()>;
    // The path's points: its start, the loop between a fifth and three fifths of the way, and the target.
    static constexpr int PATH_POINTS = 8;
    // The flight's parameter a second: the whole flight takes about 1.54 seconds.
    static constexpr float FLY_SPEED = 0.65f;
    // The shrinking's progress a second: 0.2 seconds.
    static constexpr float SCALE_BACK_SPEED = 5;

    ButterFly() : engine::Component(engine::Tick::Update) {}

    // Its rotation is reset to none when it first starts.
    void Start() override;
    // Flies on while it is flying and has not arrived.
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // The piece it will change, the point it flies to and what it calls once it is gone; the kind is not used.
    void SetTarget(Tile* target, glm::vec3 targetPos, TileType type, TaskCompleteDelegate onReachTarget);
    // Lays out the path from where it is now to the target point and sets off.
    void StartFly();
    // Shrinks to nothing, is destroyed and calls its completion.
    engine::Routine ScaleBackAndDestroy();

    // Where the flight stands at parameter `time` (0 to 1): the Hermite curve through the path's points.
    glm::vec3 PointAt(float time) const;

    const std::array<glm::vec3, PATH_POINTS>& Path() const { return vectorData; }
    bool IsFlying() const { return m_IsFlying; }
    bool HasReached() const { return m_Reach; }
    float FlyTime() const { return flyTime; }

private:
    // The landing: the target turns striped of its colour, with its note and the burst.
    void Arrive();
    // Calls the completion unless it has been called.
    void Complete();

    engine::Handle<Tile> m_TargetTile;
    glm::vec3 m_TargetPos{0};
    bool m_Reach = false;
    bool m_IsFlying = false;
    float flyTime = 0;
    std::array<glm::vec3, PATH_POINTS> vectorData{};
    TaskCompleteDelegate m_OnReachTarget;
};

} // namespace wc
