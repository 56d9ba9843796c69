#pragma once
// The lightning bolt between two points that the colour-bomb strikes, the bomb combos and the line and colour
// boosters draw from their source to each piece they hit: two glowing ends and a flickering body stretched between
// them. The object comes from pool "ThunderCloud"; whoever spawned it takes it back.
//
// The template gives the bolt three children, "Start" and "End" (the glowing ends) and "Line" (the body, a sprite
// one bolt picture long), and the three body pictures in `m_SpriteList`; the bolt finds its children when it wakes.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>

namespace wc {

class ThunderEffect : public engine::Component {
public:
    static constexpr float FLICKER_SECONDS = 0.05f; // a new body picture this often
    static constexpr float FADE_IN_SPEED = 5;       // alpha a second: fully in after about 0.2 s
    static constexpr float BODY_PIXELS = 350;       // the body picture's length at scale 1, in design pixels
    static constexpr float PIXELS_PER_UNIT = 100;
    static constexpr int BODY_PICTURES = 3;

    // Template data: the three body pictures, one shown at a time.
    std::array<std::string, BODY_PICTURES> m_SpriteList;

    ThunderEffect() : engine::Component(engine::Tick::Update) {}

    // Puts the ends at `start` and `end` and stretches the body between them; then the bolt fades in and flickers.
    void Setup(glm::vec3 start, glm::vec3 end);

    // The body's turn (degrees) and its length scale for a bolt from `start` to `end`: its x axis points from start to
    // end, and one body picture covers 3.5 units. A bolt of no length is unturned and has no length.
    static float BodyRotation(glm::vec3 start, glm::vec3 end);
    static float BodyScale(glm::vec3 start, glm::vec3 end);
    // The body picture shown now (0 to 2).
    int CurrentIndex() const { return currentIndex; }

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

private:
    engine::Routine FadeIn();
    void ShowBodyPicture();

    glm::vec3 m_StartPos{0}, m_EndPos{0}; // where the last `Setup` put the ends
    engine::Handle<engine::GameObject> m_StartObject, m_EndObject, m_LineObject;
    engine::Handle<engine::SpriteRenderer> m_LineRenderer;
    float m_Timer = FLICKER_SECONDS; // seconds to the next flicker
    int currentIndex = 0;            // the body picture shown
    engine::Handle<engine::SpriteRenderer> m_StartSpriteRenderer, m_EndSpriteRenderer;
    engine::RoutineHandle m_Fade;
};

} // namespace wc
