#pragma once
// Raises an event of the bus at the next frame or after a number of seconds.
//
// The waiter is a component on a scene object; `Instance` names it from the moment it wakes until it is destroyed.
// Queuing only appends to the list of counters added since the last frame; each frame the waiter first takes
// those into its pending list, then walks the pending list from the front, counting each counter down and raising
// the events that are due through `EventManager::TriggerEvent`. An event queued by a listener during that walk is
// taken in at the next frame. The game's own flow queues nothing; a scene may bind the two operations to its
// controls.
#include "engine/handle.h"
#include "engine/object.h"

#include <string>
#include <vector>

namespace wc {

enum class EventCounterType : int { TIME = 0, FRAME = 1 };

// One queued event: how long it still waits, in frames or in seconds of game time.
struct EventCounter {
    EventCounterType m_Type = EventCounterType::TIME;
    int frameLeft = 0;
    float timeLeft = 0;
    std::string eventName;
};

class EventWaiter : public engine::Component {
public:
    EventWaiter() : Component(engine::Tick::Update) {}

    // The waiter of the loaded scenes, or nullptr before one wakes and once it is destroyed.
    static EventWaiter* Instance() { return m_sInstance.Get(); }

    // Raises the event at this waiter's next frame step.
    void TriggerEventNextFrame(std::string eventName);
    // Raises the event at the first frame step at which `time` seconds of game time have passed.
    void TriggerEventAfterSeconds(std::string eventName, float time);

    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

private:
    std::vector<EventCounter> m_EventList;      // pending, in the order they were queued
    std::vector<EventCounter> m_ToAddEventList; // queued since the last frame step

    static engine::Handle<EventWaiter> m_sInstance;
};

} // namespace wc
