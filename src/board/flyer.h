#pragma once
// Carries its object along a curve: a piece or a cookie to its goal, a piece to the shuffle's gathering point. Each
// flight bends to one side of the straight line, by a random share of a quarter of its length, and speeds up as it
// goes. The flights hold no rules: the piece and the modes decide what happens on arrival.
//
// A flight is a routine to await on the flying object (it runs as part of the awaiting routine) and ends with its
// object: returning the object to its pool stops it and its tweens where they are. A disabled flyer does not fly:
// its flights end at once.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <glm/vec3.hpp>

namespace wc {

class Flyer : public engine::Component {
public:
    static constexpr float GOAL_FLIGHT_SECONDS = 1;
    static constexpr float FLIGHT_SCALE = 0.9f; // how small the object shrinks as it takes off
    static constexpr float SHRINK_SECONDS = 0.2f;
    // A goal flight is drawn on this canvas layer: over the head-up display's canvas (9), under an open popup's (20).
    static constexpr int GOAL_FLIGHT_CANVAS_ORDER = 10;

    // Lifts the object over the head-up display until the returned guard ends: a flight that is cut short (its
    // object back in its pool) drops the lift with its routine.
    class OverDisplay {
    public:
        explicit OverDisplay(engine::GameObject& flying);
        ~OverDisplay();
        OverDisplay(const OverDisplay&) = delete;
        OverDisplay& operator=(const OverDisplay&) = delete;

    private:
        engine::Handle<engine::DrawLayer> m_Layer;
    };

    // The curve from `start` to `end`, bent to the left of the direction of travel or to its right by `bendShare`
    // quarters of its length: start, bend, the middle of bend and end, in that order. A flight of no length is four
    // times the same point.
    static std::array<glm::vec3, 4> Path(glm::vec3 start, glm::vec3 end, bool bendLeft, float bendShare);

    // To a goal in one second, bent away from the screen's nearer edge and over the head-up display; with `rotate`
    // the object turns once.
    engine::Routine FlyToTargetOneSide(glm::vec3 target, bool rotate);
    // To the shuffle's gathering point in `time` seconds, always bent to the right, turning once.
    engine::Routine FlyToBottle(glm::vec3 target, float time);

private:
    engine::Routine Fly(glm::vec3 target, float seconds, bool bendLeft, float bendShare, bool rotate);
};

} // namespace wc
