#pragma once
// An object's animation state machine: named states, each a clip that animates the object (with tweens on it and
// its children), entered by playing the state or by firing a trigger; named bools, integers and numbers that clips
// may read.
//
// A trigger fires the state of the same name when the machine has one, and is otherwise kept until it is reset or
// a state that waits for it is played (a machine may map a trigger to another state). A disabled machine ignores
// triggers and plays nothing; the clip running when it is disabled stops where it is.
#include "engine/object.h"
#include "engine/tween.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wc::engine {

class Animator : public Component {
public:
    // A clip: starts the state's tweens on the object. It may play another state when it ends.
    using Clip = std::function<void(Animator&)>;

    Animator() = default;

    // Defines (or replaces) state `name`.
    void AddState(std::string name, Clip clip);
    // Makes trigger `trigger` play state `state` (by default a trigger plays the state of its own name).
    void MapTrigger(std::string trigger, std::string state);
    bool HasState(std::string_view name) const;

    // Plays a state from its start, stopping the clip that ran. Unknown states do nothing.
    void Play(std::string_view state);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    // The integer of that name; 0 while it is unset.
    int GetInteger(std::string_view name) const;
    // A named number (a way to face, say); an unset one reads 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // The state last played, empty before any.
    const std::string& CurrentState() const { return m_Current; }

    void OnDisable() override;

    // --- for clips ---
    // Keeps a tween the running clip has started, so that the next state, or disabling the machine, ends it where it
    // is (without its completion). Answers the tween, to chain on it.
    TweenHandle Track(TweenHandle tween);
    // Names the clip now running: it changes whenever a state is played or the clip is stopped, so a clip's later
    // steps go on only while it is unchanged.
    std::uint32_t ClipRun() const { return m_ClipRun; }
    // A state played when the machine starts (as an effect plays on its own once it is made).
    void SetEntryState(std::string name) { m_Entry = std::move(name); }
    void Start() override;

private:
    void StopClip();
    // The state a trigger plays: the one it is mapped to, or the state of its own name.
    std::string_view TargetOf(std::string_view trigger) const;

    std::map<std::string, Clip, std::less<>> m_States;
    std::map<std::string, std::string, std::less<>> m_TriggerStates;
    std::set<std::string, std::less<>> m_Triggers;
    std::map<std::string, bool, std::less<>> m_Bools;
    std::map<std::string, int, std::less<>> m_Integers;
    std::map<std::string, float, std::less<>> m_Floats;
    std::string m_Current;
    std::vector<TweenHandle> m_ClipTweens; // started by the running clip
    std::uint32_t m_ClipRun = 0;
    std::string m_Entry;
};

} // namespace wc::engine
