#include "engine/animator.h"

#include <algorithm>

namespace wc::engine {

namespace {

// A named parameter set, made on its first setting.
template <typename Value, typename Map> void Put(Map& values, std::string_view name, Value value) {
    if (const auto found = values.find(name); found != values.end())
        found->second = value;
    else
        values.emplace(std::string(name), value);
}

// A named parameter, or its type's zero while it is unset.
template <typename Map> typename Map::mapped_type Read(const Map& values, std::string_view name) {
    const auto found = values.find(name);
    return found != values.end() ? found->second : typename Map::mapped_type{};
}

} // namespace

void Animator::AddState(std::string name, Clip clip) {
    m_States[std::move(name)] = std::move(clip);
}

void Animator::MapTrigger(std::string trigger, std::string state) {
    m_TriggerStates[std::move(trigger)] = std::move(state);
}

bool Animator::HasState(std::string_view name) const {
    return m_States.find(name) != m_States.end();
}

std::string_view Animator::TargetOf(std::string_view trigger) const {
    const auto mapped = m_TriggerStates.find(trigger);
    return mapped == m_TriggerStates.end() ? trigger : std::string_view(mapped->second);
}

void Animator::Play(std::string_view state) {
    if (!Enabled()) return;
    const auto found = m_States.find(state);
    if (found == m_States.end()) return;
    StopClip();
    const std::string& name = found->first;
    m_Current = name;
    // The triggers that waited for this state are spent now that it plays.
    std::erase_if(m_Triggers, [&](const std::string& trigger) { return TargetOf(trigger) == name; });
    // A copy: the clip may redefine its own state while it runs.
    const Clip clip = found->second;
    if (clip) clip(*this);
}

void Animator::SetTrigger(std::string_view name) {
    if (!Enabled()) return;
    const std::string_view target = TargetOf(name);
    if (HasState(target)) {
        Play(std::string(target));
        return;
    }
    m_Triggers.emplace(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (const auto found = m_Triggers.find(name); found != m_Triggers.end()) m_Triggers.erase(found);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return m_Triggers.find(name) != m_Triggers.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    Put(m_Bools, name, value);
}

bool Animator::GetBool(std::string_view name) const {
    return Read(m_Bools, name);
}

void Animator::SetInteger(std::string_view name, int value) {
    Put(m_Integers, name, value);
}

int Animator::GetInteger(std::string_view name) const {
    return Read(m_Integers, name);
}

void Animator::SetFloat(std::string_view name, float value) {
    Put(m_Floats, name, value);
}

float Animator::GetFloat(std::string_view name) const {
    return Read(m_Floats, name);
}

void Animator::Start() {
    if (!m_Entry.empty()) Play(m_Entry);
}

void Animator::OnDisable() {
    StopClip();
}

TweenHandle Animator::Track(TweenHandle tween) {
    std::erase_if(m_ClipTweens, [](const TweenHandle& t) { return !t.IsPlaying(); });
    m_ClipTweens.push_back(tween);
    return tween;
}

void Animator::StopClip() {
    ++m_ClipRun;
    // Taken out first: a tween's end must not find itself in a list being walked.
    std::vector<TweenHandle> running;
    running.swap(m_ClipTweens);
    for (const TweenHandle& tween : running)
        tween.Kill();
}

} // namespace wc::engine
