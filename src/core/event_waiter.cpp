#include "core/event_waiter.h"

#include "core/event_manager.h"

#include <iterator>

namespace wc {

namespace {
// A time counter is due once what is left is no more than this: float steps of 1/60 s leave a few millionths of a
// second over after 60 frames, and a second of them must still raise the event at the 60th frame.
constexpr float TIME_SLACK = 1e-4f;
} // namespace

engine::Handle<EventWaiter> EventWaiter::m_sInstance;

void EventWaiter::Awake() {
    m_sInstance = engine::MakeHandle(*this);
}

void EventWaiter::OnDestroy() {
    if (m_sInstance.Get() == this) m_sInstance = {};
}

void EventWaiter::TriggerEventNextFrame(std::string eventName) {
    m_ToAddEventList.push_back({EventCounterType::FRAME, 1, 0, std::move(eventName)});
}

void EventWaiter::TriggerEventAfterSeconds(std::string eventName, float time) {
    m_ToAddEventList.push_back({EventCounterType::TIME, 0, time, std::move(eventName)});
}

void EventWaiter::Update(float deltaTime) {
    m_EventList.insert(m_EventList.end(), std::make_move_iterator(m_ToAddEventList.begin()),
                       std::make_move_iterator(m_ToAddEventList.end()));
    m_ToAddEventList.clear();
    // Listeners may queue more, but only into the list taken in next frame, so this walk owns `m_EventList`.
    for (std::size_t i = 0; i < m_EventList.size();) {
        EventCounter& counter = m_EventList[i];
        bool due = false;
        if (counter.m_Type == EventCounterType::FRAME) {
            due = counter.frameLeft == 1;
            --counter.frameLeft;
        } else {
            counter.timeLeft -= deltaTime;
            due = counter.timeLeft <= TIME_SLACK;
        }
        if (!due) {
            ++i;
            continue;
        }
        const std::string eventName = std::move(counter.eventName);
        m_EventList.erase(m_EventList.begin() + std::ptrdiff_t(i));
        EventManager::TriggerEvent(eventName);
    }
}

} // namespace wc
