#pragma once
// A flamingo beside the fish levels' order box: decoration that only idles, one of its four idle gestures every
// five to ten seconds (the first after fifteen to twenty). Its figure is the object of its animator, scaled as the
// template asks; its picture is hidden during its first frame, before its animator has posed it.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace wc {

enum class FlamingoState { EATING = 0, WAITING = 1, FINISH = 2 };

class Flamingo : public engine::Component {
public:
    static constexpr float FIRST_IDLE_MIN = 15, FIRST_IDLE_MAX = 20;
    static constexpr float IDLE_MIN = 5, IDLE_MAX = 10;
    static constexpr int IDLE_GESTURES = 4; // triggers "Idle1" to "Idle4"

    Flamingo(float scaleSize, engine::Handle<engine::Animator> animator, engine::Handle<engine::Drawable> renderer)
        : engine::Component(engine::Tick::Update), m_ScaleSisze(scaleSize), m_Animator(std::move(animator)),
          m_Renderer(std::move(renderer)) {}

    void Start() override;
    void Update(float deltaTime) override;

    FlamingoState State() const { return m_State; }
    float IdleTime() const { return m_IdleTime; }

private:
    engine::Routine HideFirstFrame();

    float m_ScaleSisze = 1;
    engine::Handle<engine::Animator> m_Animator;
    FlamingoState m_State = FlamingoState::WAITING;
    float m_IdleTime = 0;
    engine::Handle<engine::Drawable> m_Renderer;
};

} // namespace wc
