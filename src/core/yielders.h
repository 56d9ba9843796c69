#pragma once
// The shared waits of the timed routines: one end-of-frame wait and one wait per number of seconds, made on first
// request and handed out again to every routine that asks for the same value, instead of a new wait at every step.
//
// `co_await Yielders::Get(0.1f);` waits a tenth of a second. The waits end with the run that made them; a routine
// never holds one past its own run.
#include "engine/routine.h"

namespace wc {

class Yielders {
public:
    // The shared end-of-frame wait.
    static const engine::EndOfFrame& EndOfFrame();
    // The shared wait of `seconds` of game time, one for each exact value asked for.
    static const engine::WaitSeconds& Get(float seconds);
    // The step of the row and column sweeps: 0.05 seconds.
    static const engine::WaitSeconds& ExplosionStep();
};

} // namespace wc
