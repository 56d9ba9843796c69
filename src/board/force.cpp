/*
 * Runs one push wave as a small state machine and moves single pieces by it. Update counts down
 * the timer of the current state, and ApplyForceToTile reads that state to choose between pulling,
 * pushing and doing nothing.
 */
#include "board/force.h"

#include "board/tile.h"
#include "engine/object.h"

#include <glm/geometric.hpp>

namespace wc {

namespace {
constexpr float PULL_STRENGTH = 0.8f;
constexpr float PUSH_STRENGTH = 1.5f;
} // namespace

void Force::Update(float deltaTime) {
    // Time left over is not carried on, so a call advances by one state at most: a frame of 0.5
    // seconds ends the pull but leaves the wait untouched.
    const auto run = [deltaTime](float& left, ForceState next, ForceState& state) {
        left -= deltaTime;
        if (left <= 0) state = next;
    };
    switch (state) {
    case ForceState::PULL:
        run(pullTime, ForceState::WAIT, state);
        break;
    case ForceState::WAIT:
        run(waitTime, ForceState::PUSH, state);
        break;
    case ForceState::PUSH:
        run(pushTime, ForceState::COMPLETE, state);
        break;
    case ForceState::COMPLETE:
        break;
    }
}

void Force::ApplyForceToTile(Tile& tile, float deltaTime) const {
    if (!tile.IsMoveable()) return;
    if (state != ForceState::PULL && state != ForceState::PUSH) return;
    engine::GameObject& object = tile.Object();
    const glm::vec3 away = object.Position() - position;
    const float d = glm::length(away);
    if (d <= 0) return; // the board moves only pieces more than half a unit away
    const glm::vec3 unit = away / d;
    // The step shrinks with distance: with size 1, a frame of 0.02 seconds and a distance of 2,
    // the pull moves 0.008 and the push 0.015.
    if (state == ForceState::PULL)
        object.SetPosition(object.Position() - unit * size * deltaTime * PULL_STRENGTH / d);
    else
        object.SetPosition(object.Position() + unit * size * deltaTime * PUSH_STRENGTH / d);
}

} // namespace wc
