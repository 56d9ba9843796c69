#pragma once
// Two characters that act together: this object's animator and its sibling's. After fifteen seconds they doze off;
// a feeding makes them clap now and then and fidget. In play-test mode they stay still, except for a clap asked for
// directly. A scene places them; its buttons and animation events may call any of these.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <string_view>

namespace wc {

class Twin : public engine::Component {
public:
    static constexpr float SLEEP_AFTER_SECONDS = 15;
    static constexpr float CLAP_CHANCE = 0.25f;

    // Template data: the second character's animator.
    engine::Handle<engine::Animator> m_Sibling;

    Twin() : engine::Component(engine::Tick::Update) {}

    void SetSleepTrigger();
    void SetIdleTrigger();
    // "Idle2" or "Idle3", drawn with equal chance.
    void SetRandomIdleTrigger();
    void SetFinishTrigger();
    void SetFailTrigger();
    // Claps, in every mode.
    void ClapHand();
    // A clap now and then (one time in four), then a fidget.
    void Feed();

    float IdleTime() const { return m_IdleTime; }

    void Start() override;
    void Update(float deltaTime) override;

private:
    // Fires `trigger` on both characters; with `always` also in play-test mode.
    void Both(std::string_view trigger, bool always = false);

    engine::Handle<engine::Animator> m_Animator; // its own, taken when it starts
    bool m_IsSleeping = false;                   // kept for the scene; nothing reads it
    float m_IdleTime = 0;
};

} // namespace wc
