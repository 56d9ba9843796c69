#pragma once
// An effect object that takes itself away once its effect has played: it is destroyed `seconds` after it starts.
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace wc {

class LifeTime : public engine::Component {
public:
    explicit LifeTime(float seconds) : m_Seconds(seconds) {}
    void Start() override { GetWorld().StartRoutine(Object(), End()); }

private:
    engine::Routine End() {
        co_await engine::WaitSeconds{m_Seconds};
        GetWorld().Destroy(Object());
    }
    float m_Seconds;
};

} // namespace wc
