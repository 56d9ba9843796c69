#include "engine/tween.h"

#include "engine/object.h"
#include "engine/spline.h"

#include <algorithm>
#include <cmath>

namespace wc::engine {
namespace {

// Frame times arrive as floats and add up in a double; a tween within a microsecond of its end has reached it, so
// that a second made of sixty 1/60 s frames ends on the sixtieth and not one frame late.
constexpr double END_TOLERANCE_SECONDS = 1e-6;

// A length of time that can be trusted: not negative, not not-a-number.
float Seconds(float seconds) {
    return seconds > 0 ? seconds : 0;
}

// Exact at both ends: 0 gives `a` and 1 gives `b` to the last bit, so a tween lands where it was sent.
template <class T> T Lerp(T a, T b, float e) {
    return a * (1 - e) + b * e;
}

glm::vec3 Bezier(glm::vec3 start, glm::vec3 control, glm::vec3 end, float e) {
    const float u = 1 - e;
    return start * (u * u) + control * (2 * u * e) + end * (e * e);
}

} // namespace

// --- handles ---

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto* slot = m_Tweens ? m_Tweens->Find(m_Index, m_Generation) : nullptr)
        if (!slot->started) slot->delay = Seconds(seconds);
    return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* slot = m_Tweens ? m_Tweens->Find(m_Index, m_Generation) : nullptr) slot->ease = ease;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
    if (auto* slot = m_Tweens ? m_Tweens->Find(m_Index, m_Generation) : nullptr) slot->onComplete = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, bool yoyo) const {
    if (auto* slot = m_Tweens ? m_Tweens->Find(m_Index, m_Generation) : nullptr) {
        slot->loops = count < 0 ? -1 : std::max(count, 1);
        slot->yoyo = yoyo;
    }
    return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
    if (auto* slot = m_Tweens ? m_Tweens->Find(m_Index, m_Generation) : nullptr) slot->ignoreTimeScale = ignore;
    return *this;
}

bool TweenHandle::IsPlaying() const {
    return m_Tweens && m_Tweens->Find(m_Index, m_Generation);
}

void TweenHandle::Kill(bool complete) const {
    if (m_Tweens && m_Tweens->Find(m_Index, m_Generation))
        m_Tweens->End(m_Index, complete ? Tweens::Ending::AtEnd : Tweens::Ending::Dropped);
}

// --- making tweens ---

TweenHandle Tweens::Move(GameObject& object, glm::vec3 to, float seconds, Ease ease) {
    const std::uint32_t index = Add(Kind::Move, object, seconds, ease);
    m_Slots[index].to = to;
    return HandleOf(index);
}

TweenHandle Tweens::MoveLocal(GameObject& object, glm::vec3 to, float seconds, Ease ease) {
    const std::uint32_t index = Add(Kind::MoveLocal, object, seconds, ease);
    m_Slots[index].to = to;
    return HandleOf(index);
}

TweenHandle Tweens::Rotate(GameObject& object, float toDegrees, float seconds, Ease ease) {
    const std::uint32_t index = Add(Kind::Rotate, object, seconds, ease);
    m_Slots[index].to = glm::vec3(toDegrees, 0, 0);
    return HandleOf(index);
}

TweenHandle Tweens::Scale(GameObject& object, glm::vec3 to, float seconds, Ease ease) {
    const std::uint32_t index = Add(Kind::Scale, object, seconds, ease);
    m_Slots[index].to = to;
    return HandleOf(index);
}

TweenHandle Tweens::MoveCurve(GameObject& object, glm::vec3 control, glm::vec3 to, float seconds, Ease ease) {
    const std::uint32_t index = Add(Kind::Curve, object, seconds, ease);
    Slot& slot = m_Slots[index];
    slot.control = control;
    slot.to = to;
    return HandleOf(index);
}

TweenHandle Tweens::MoveSpline(GameObject& object, std::vector<glm::vec3> points, float seconds, Ease ease) {
    const std::uint32_t index = Add(Kind::Spline, object, seconds, ease);
    m_Slots[index].points = std::move(points);
    return HandleOf(index);
}

TweenHandle Tweens::Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                          std::function<void(float)> onValue) {
    const std::uint32_t index = Add(Kind::Value, owner, seconds, ease);
    Slot& slot = m_Slots[index];
    slot.from = glm::vec3(from, 0, 0);
    slot.to = glm::vec3(to, 0, 0);
    slot.onValue = std::move(onValue);
    return HandleOf(index);
}

std::uint32_t Tweens::Add(Kind kind, GameObject& object, float seconds, Ease ease) {
    std::uint32_t index = 0;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = std::uint32_t(m_Slots.size());
        m_Slots.emplace_back();
    }
    Slot& slot = m_Slots[index];
    object.m_MayOwnTimers = true;
    slot.state = State::Playing;
    slot.kind = kind;
    slot.ease = ease;
    slot.started = false;
    slot.yoyo = false;
    slot.ignoreTimeScale = false;
    slot.loops = 1;
    slot.seconds = Seconds(seconds);
    slot.delay = 0;
    slot.time = 0;
    slot.object = &object;
    slot.life = object.Self();
    slot.from = slot.control = slot.to = glm::vec3(0);
    m_Order.push_back({index, slot.generation});
    return index;
}

TweenHandle Tweens::HandleOf(std::uint32_t index) {
    return {this, index, m_Slots[index].generation};
}

// --- running them ---

void Tweens::Step(float deltaTime, float unscaledDeltaTime) {
    if (m_Stepping) return; // a callback stepping the tweens again would step some twice in one frame
    m_Stepping = true;
    const float scaled = Seconds(deltaTime);
    const float unscaled = Seconds(unscaledDeltaTime);
    // Only the tweens that existed as the step began: those made meanwhile wait for the next frame.
    const std::size_t count = m_Order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = m_Order[i]; // a copy: callbacks may add to the list and move it
        if (const Slot* slot = Find(entry.index, entry.generation))
            Advance(entry.index, slot->ignoreTimeScale ? unscaled : scaled);
    }
    m_Stepping = false;

    std::erase_if(m_Order, [this](const Entry& e) { return !Find(e.index, e.generation); });
    for (const std::uint32_t index : m_FreeAfterStep)
        Release(index);
    m_FreeAfterStep.clear();
}

void Tweens::StopOwnedBy(const GameObject* owner) {
    const std::size_t count = m_Order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = m_Order[i];
        if (const Slot* slot = Find(entry.index, entry.generation); slot && slot->object == owner)
            End(entry.index, Ending::WhereItIs);
    }
}

Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation) {
    if (index >= m_Slots.size()) return nullptr;
    Slot& slot = m_Slots[index];
    return slot.state == State::Playing && slot.generation == generation ? &slot : nullptr;
}

const Tweens::Slot* Tweens::Find(std::uint32_t index, std::uint32_t generation) const {
    return const_cast<Tweens*>(this)->Find(index, generation);
}

void Tweens::Advance(std::uint32_t index, float deltaTime) {
    Slot& slot = m_Slots[index];
    if (!slot.life) {
        // Destroyed, or gone back to its pool, without the world telling us: it ends all the same.
        End(index, Ending::WhereItIs);
        return;
    }
    if (!slot.object->ActiveInHierarchy()) return; // made on an object not yet active: it waits

    slot.time += deltaTime;
    if (!slot.started) {
        if (slot.time + END_TOLERANCE_SECONDS < slot.delay) return;
        slot.time = std::max(0.0, slot.time - slot.delay); // what is left of this frame counts towards the move
        slot.started = true;
        ReadStart(slot);
    }
    const double seconds = slot.seconds;
    if (seconds <= 0 || (slot.loops > 0 && slot.time + END_TOLERANCE_SECONDS >= seconds * slot.loops)) {
        End(index, Ending::AtEnd);
        return;
    }
    const double plays = std::floor(slot.time / seconds);
    const auto progress = float((slot.time - plays * seconds) / seconds);
    const bool backwards = slot.yoyo && std::fmod(plays, 2.0) != 0;
    Apply(index, backwards ? 1 - progress : progress);
}

void Tweens::ReadStart(Slot& slot) {
    const GameObject& object = *slot.object;
    switch (slot.kind) {
    case Kind::Move:
    case Kind::Curve:
        slot.from = object.Position();
        break;
    case Kind::MoveLocal:
        slot.from = object.LocalPosition();
        break;
    case Kind::Rotate:
        slot.from = glm::vec3(object.LocalRotation(), 0, 0);
        break;
    case Kind::Scale:
        slot.from = object.LocalScale();
        break;
    case Kind::Spline: // starts at its first point
    case Kind::Value:
        break; // starts where it was told
    }
}

void Tweens::Apply(std::uint32_t index, float progress) {
    Slot& slot = m_Slots[index];
    GameObject* object = slot.life.Get();
    if (!object) return;
    const float e = ApplyEase(slot.ease, progress);
    switch (slot.kind) {
    case Kind::Move:
        object->SetPosition(Lerp(slot.from, slot.to, e));
        break;
    case Kind::MoveLocal:
        object->SetLocalPosition(Lerp(slot.from, slot.to, e));
        break;
    case Kind::Rotate:
        object->SetLocalRotation(Lerp(slot.from.x, slot.to.x, e));
        break;
    case Kind::Scale:
        object->SetLocalScale(Lerp(slot.from, slot.to, e));
        break;
    case Kind::Curve:
        object->SetPosition(Bezier(slot.from, slot.control, slot.to, e));
        break;
    case Kind::Spline:
        if (!slot.points.empty()) object->SetPosition(SplinePoint(slot.points, e));
        break;
    case Kind::Value:
        // The callback may make or end tweens; the slot stays where it is (the deque) and is not reused meanwhile.
        if (slot.onValue) slot.onValue(Lerp(slot.from.x, slot.to.x, e));
        break;
    }
}

float Tweens::FinalProgress(const Slot& slot) const {
    // A yoyo played an even number of times ends back at its start.
    return slot.yoyo && slot.loops > 0 && slot.loops % 2 == 0 ? 0.0f : 1.0f;
}

void Tweens::End(std::uint32_t index, Ending ending) {
    Slot& slot = m_Slots[index];
    if (slot.state != State::Playing) return;
    // Ended before anything below runs: whatever the callbacks do to this tween now does nothing.
    slot.state = State::Ended;
    if (++slot.generation == 0) slot.generation = 1;
    if (ending == Ending::AtEnd && slot.life) {
        if (!slot.started) {
            slot.started = true;
            ReadStart(slot);
        }
        Apply(index, FinalProgress(slot));
    }
    std::function<void()> onComplete;
    if (ending != Ending::Dropped) onComplete = std::move(slot.onComplete);
    slot.onComplete = nullptr;
    if (m_Stepping)
        m_FreeAfterStep.push_back(index); // its own value callback may be running further up
    else
        Release(index);
    if (onComplete) onComplete();
}

void Tweens::Release(std::uint32_t index) {
    Slot& slot = m_Slots[index];
    slot.state = State::Free;
    slot.object = nullptr;
    slot.life = {};
    slot.points.clear();
    slot.onValue = nullptr;
    slot.onComplete = nullptr;
    m_Free.push_back(index);
}

std::size_t Tweens::PlayingCount() const {
    return std::size_t(
        std::count_if(m_Slots.begin(), m_Slots.end(), [](const Slot& s) { return s.state == State::Playing; }));
}

} // namespace wc::engine
