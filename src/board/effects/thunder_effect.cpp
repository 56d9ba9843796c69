/*
 * Stretches a body sprite between two end sprites, fades all three in and swaps the body's picture
 * at short intervals. The children are found on waking, and `Setup` skips a part that was not
 * found. Each `Setup` restarts both the flicker timer and the fade, so a bolt can be used again
 * with new points.
 */
#include "board/effects/thunder_effect.h"

#include "engine/random.h"
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

namespace wc {

namespace {

engine::Handle<engine::SpriteRenderer> SpriteOf(const engine::Handle<engine::GameObject>& part) {
    engine::GameObject* object = part.Get();
    engine::SpriteRenderer* sprite = object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
    return sprite ? engine::MakeHandle(*sprite) : engine::Handle<engine::SpriteRenderer>{};
}

engine::Handle<engine::GameObject> ChildOf(engine::GameObject& parent, const char* name) {
    engine::GameObject* child = parent.FindChild(name);
    return child ? child->Self() : engine::Handle<engine::GameObject>{};
}

} // namespace

// Works in the xy plane only; a difference in z does not turn the bolt.
float ThunderEffect::BodyRotation(glm::vec3 start, glm::vec3 end) {
    const glm::vec2 way{end.x - start.x, end.y - start.y};
    const float length = glm::length(way);
    // A bolt of no length has no direction: it stays unturned instead of turning by an undefined angle.
    if (length <= 0) return 0;
    // Rounding could push the quotient just past 1, where `acos` gives no number.
    const float cosine = std::clamp(way.y / length, -1.f, 1.f); // against the up vector (0, 1)
    const float angle = glm::degrees(std::acos(cosine));
    // The z of up x way is -way.x: positive for a bolt that goes left.
    const float crossZ = -way.x;
    // `acos` gives 0 to 180 degrees without a side, so the sign of `crossZ` picks it. Right: 90 -
    // 90 = 0. Left: 90 - (360 - 90) = -180. Straight up: 90 - 0 = 90.
    return crossZ > 0 ? 90 - (360 - angle) : 90 - angle;
}

float ThunderEffect::BodyScale(glm::vec3 start, glm::vec3 end) {
    // A bolt 7 units long gives 7 * 100 / 350 = 2, twice the picture's length. The distance
    // includes z, unlike the rotation.
    return glm::distance(start, end) * PIXELS_PER_UNIT / BODY_PIXELS;
}

void ThunderEffect::Awake() {
    engine::GameObject& self = Object();
    m_StartObject = ChildOf(self, "Start");
    m_EndObject = ChildOf(self, "End");
    m_LineObject = ChildOf(self, "Line");
    m_StartSpriteRenderer = SpriteOf(m_StartObject);
    m_EndSpriteRenderer = SpriteOf(m_EndObject);
    m_LineRenderer = SpriteOf(m_LineObject);
}

void ThunderEffect::Start() {
    // Set up between where its ends stand; the caller then sets it up between the real points.
    const engine::GameObject* start = m_StartObject.Get();
    const engine::GameObject* end = m_EndObject.Get();
    const glm::vec3 here = Object().Position();
    // If a caller's `Setup` came first, the ends already stand at its points, so this repeats the
    // same bolt and restarts its fade.
    Setup(start ? start->Position() : here, end ? end->Position() : here);
}

void ThunderEffect::Setup(glm::vec3 start, glm::vec3 end) {
    m_StartPos = start;
    m_EndPos = end;
    if (engine::GameObject* s = m_StartObject.Get()) s->SetPosition(start);
    if (engine::GameObject* e = m_EndObject.Get()) e->SetPosition(end);
    if (engine::GameObject* line = m_LineObject.Get()) {
        line->SetPosition((start + end) * 0.5f);
        line->SetRotation(BodyRotation(start, end));
        line->SetLocalScale({BodyScale(start, end), 1, 1});
    }
    m_Timer = FLICKER_SECONDS;
    currentIndex = GetWorld().DecorRandom().Range(0, BODY_PICTURES);
    ShowBodyPicture();
    // The old fade must stop first, or two routines would write different alphas to the same
    // sprites.
    m_Fade.Stop();
    if (Object().ActiveInHierarchy()) m_Fade = GetWorld().StartRoutine(Object(), FadeIn());
}

engine::Routine ThunderEffect::FadeIn() {
    float t = 0;
    for (;;) {
        // Tested before the step, so the pass that reaches 1 still writes full alpha and the
        // routine ends a frame later. At 60 frames a second each pass adds 5 / 60, about 0.083.
        if (t >= 1) co_return;
        t += FADE_IN_SPEED * GetWorld().Time().deltaTime;
        engine::SpriteRenderer* line = m_LineRenderer.Get();
        // The ends take the body's whole colour, not just its alpha; without a body they turn
        // white.
        glm::vec4 colour = line ? line->m_Color : glm::vec4(1);
        colour.a = std::min(t, 1.f);
        for (const auto& part : {m_LineRenderer, m_StartSpriteRenderer, m_EndSpriteRenderer})
            if (engine::SpriteRenderer* sprite = part.Get()) sprite->m_Color = colour;
        co_await engine::NextFrame{};
    }
}

void ThunderEffect::Update(float deltaTime) {
    m_Timer -= deltaTime;
    if (m_Timer > 0) return;
    // The timer restarts in full, so a long frame brings one flicker and no catching up.
    m_Timer = FLICKER_SECONDS;
    // One or two on, so that every flicker shows another of the three.
    currentIndex = (currentIndex + GetWorld().DecorRandom().Range(1, BODY_PICTURES)) % BODY_PICTURES;
    ShowBodyPicture();
}

void ThunderEffect::ShowBodyPicture() {
    if (engine::SpriteRenderer* line = m_LineRenderer.Get())
        line->m_Picture = m_SpriteList[std::size_t(std::clamp(currentIndex, 0, BODY_PICTURES - 1))];
}

} // namespace wc
