#pragma once
// How long each step of one frame took, for an account of a slow frame. The world keeps the profile of its last
// frame while profiling is on (`World::SetProfiling`); with it off, a frame reads no clock for it.
#include <array>
#include <cstddef>
#include <string>

namespace wc::engine {

// The steps of a frame, in the order the world runs them.
enum class FrameStage : std::size_t {
    Input,      // input events and the online layer's replies
    Loads,      // scenes being built and activated
    Starts,     // `Start` of what has not started
    Update,     // `Update`
    Routines,   // routines waiting for the next frame or for seconds
    Tweens,     // tweens
    Animators,  // animators and skeletons
    LateUpdate, // `LateUpdate`
    Draw,       // the draw list built and presented
    EndOfFrame, // routines waiting for the end of the frame
    Destroy,    // deferred destruction
    Count,
};

struct FrameProfile {
    std::array<double, std::size_t(FrameStage::Count)> micros{}; // by stage

    double& operator[](FrameStage stage) { return micros[std::size_t(stage)]; }
    double operator[](FrameStage stage) const { return micros[std::size_t(stage)]; }
    // The stages that took longest, longest first, as "routines 41.2 ms, draw 3.1 ms": at most `count` of them.
    std::string Slowest(std::size_t count) const;
};

// "routines", "late update" and so on.
const char* StageName(FrameStage stage);

} // namespace wc::engine
