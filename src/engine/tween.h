#pragma once
// Tweens: an object moved, turned, scaled or a number changed over a span of time along an easing curve.
//
// `Tweens` holds every tween of one run. The world owns it, steps it once a frame in its "animators and tweens" step
// and stops the tweens of an object when that object is deactivated or destroyed. A tween belongs to a
// `GameObject`: it reads its start value from the object when it first steps (after its delay), so a tween started
// while another still moves the object carries on from where the object got to. It runs only while its object is
// active. Tweens step in the order they were made; one made during a step (by a completion callback, say) starts
// stepping the next frame.
//
// Completion callbacks often count a join down ("one piece has landed"), so every tween that has one calls it
// exactly once however it ends: when it finishes, when it is killed with `complete`, and when its object is
// deactivated or destroyed under it (the object then keeps the value it had). Only `Kill()` without `complete`
// drops it: whoever kills a tween that way has taken its ending into their own hands.
#include "engine/easing.h"
#include "engine/handle.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace wc::engine {

class GameObject;
class Tweens;

// Names one tween; every call on a tween that has ended does nothing. Setters answer the handle, to chain them.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* tweens, std::uint32_t index, std::uint32_t generation)
        : m_Tweens(tweens), m_Index(index), m_Generation(generation) {}

    // Waits `seconds` of its time before it reads its start value and moves; only before it has begun.
    TweenHandle SetDelay(float seconds) const;
    // Changes its curve.
    TweenHandle SetEase(Ease ease) const;
    // Calls `callback` once when it ends (see `Tweens`), after its last value is applied.
    TweenHandle OnComplete(std::function<void()> callback) const;
    // Plays it `count` times (-1: for ever); with `yoyo` every second play runs back to the start.
    TweenHandle SetLoops(int count, bool yoyo) const;
    // Steps it by unscaled time, so that it runs on while the game is paused or slowed.
    TweenHandle SetIgnoreTimeScale(bool ignore) const;
    // Whether it has neither finished nor been stopped or killed (a tween still in its delay is playing).
    bool IsPlaying() const;
    // Ends it where it is; with `complete` it first jumps to its end value and then calls its completion.
    void Kill(bool complete = false) const;

private:
    Tweens* m_Tweens = nullptr;
    std::uint32_t m_Index = 0;
    std::uint32_t m_Generation = 0; // 0 names no tween
};

class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Moves the object's world position to `to`.
    TweenHandle Move(GameObject& object, glm::vec3 to, float seconds, Ease ease = Ease::Linear);
    // Moves the object's position within its parent to `to`.
    TweenHandle MoveLocal(GameObject& object, glm::vec3 to, float seconds, Ease ease = Ease::Linear);
    // Turns the object within its parent to `toDegrees` (no wrapping: 0 to 720 is two turns).
    TweenHandle Rotate(GameObject& object, float toDegrees, float seconds, Ease ease = Ease::Linear);
    // Scales the object within its parent to `to`.
    TweenHandle Scale(GameObject& object, glm::vec3 to, float seconds, Ease ease = Ease::Linear);
    // Flies the object in a curve from where it is, bent towards `control`, to `to` (world positions): a quadratic
    // Bezier curve, as a piece flies to its goal.
    TweenHandle MoveCurve(GameObject& object, glm::vec3 control, glm::vec3 to, float seconds, Ease ease = Ease::Linear);
    // Moves the object through every point in turn along a smooth (Catmull-Rom) curve, from points[0] to the last
    // (world positions).
    TweenHandle MoveSpline(GameObject& object, std::vector<glm::vec3> points, float seconds, Ease ease = Ease::Linear);
    // Tweens a number from `from` to `to`, handing each value to `onValue` (a fade, a filling bar); it belongs to
    // `owner` and stops with it.
    TweenHandle Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                      std::function<void(float)> onValue);

    // Advances every tween by this frame's time: `deltaTime` for most, `unscaledDeltaTime` for those that ignore
    // the time scale.
    void Step(float deltaTime, float unscaledDeltaTime);
    // Stops every tween of that object where it is, calling their completions.
    void StopOwnedBy(const GameObject* owner);
    // How many tweens are playing or waiting out their delay.
    std::size_t PlayingCount() const;

private:
    friend class TweenHandle;
    enum class Kind : std::uint8_t { Move, MoveLocal, Rotate, Scale, Curve, Spline, Value };
    enum class State : std::uint8_t { Free, Playing, Ended };
    // How a tween ends: at its end value, or where it is (both call its completion), or dropped without a word.
    enum class Ending : std::uint8_t { AtEnd, WhereItIs, Dropped };

    // One tween. Slots are reused through the free list; their vectors and callbacks keep their storage between uses.
    struct Slot {
        std::uint32_t generation = 1; // raised as the tween ends, so that old handles fall silent
        State state = State::Free;
        Kind kind = Kind::Move;
        Ease ease = Ease::Linear;
        bool started = false; // its start value has been read
        bool yoyo = false;
        bool ignoreTimeScale = false;
        int loops = 1;     // plays in all; -1 for ever
        float seconds = 0; // one play
        float delay = 0;
        double time = 0; // time gone in its delay, then in its plays
        GameObject* object = nullptr;
        Handle<GameObject> life; // reads as none once the object is destroyed
        glm::vec3 from{0};
        glm::vec3 control{0};
        glm::vec3 to{0};
        std::vector<glm::vec3> points;
        std::function<void(float)> onValue;
        std::function<void()> onComplete;
    };
    struct Entry {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
    };

    std::uint32_t Add(Kind kind, GameObject& object, float seconds, Ease ease); // answers the slot
    TweenHandle HandleOf(std::uint32_t index);
    Slot* Find(std::uint32_t index, std::uint32_t generation);
    const Slot* Find(std::uint32_t index, std::uint32_t generation) const;
    void Advance(std::uint32_t index, float deltaTime);
    void ReadStart(Slot& slot);
    void Apply(std::uint32_t index, float progress);
    float FinalProgress(const Slot& slot) const;
    void End(std::uint32_t index, Ending ending);
    void Release(std::uint32_t index);

    std::deque<Slot> m_Slots; // a deque: a callback running from a slot keeps its address while tweens are added
    std::vector<std::uint32_t> m_Free;
    std::vector<std::uint32_t> m_FreeAfterStep; // ended during a step: reused only once the step is over
    std::vector<Entry> m_Order;                 // the tweens in the order they were made
    bool m_Stepping = false;
};

} // namespace wc::engine
