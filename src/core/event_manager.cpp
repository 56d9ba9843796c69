#include "core/event_manager.h"

#include "engine/world.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace wc {

engine::Handle<EventManager> EventManager::eventManager;
EventManager::ListenerId EventManager::s_NextId = 1;
bool EventManager::s_EndsWithRun = false;

EventManager* EventManager::Find() {
    if (EventManager* kept = eventManager.Get()) return kept;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    EventManager* found = world->FindComponent<EventManager>();
    if (!found) return nullptr;
    eventManager = engine::MakeHandle(*found);
    if (!s_EndsWithRun) {
        s_EndsWithRun = true;
        world->AtEnd([] {
            eventManager = {};
            s_NextId = 1;
            s_EndsWithRun = false;
        });
    }
    return found;
}

void EventManager::DropRemoved(Event& event) {
    if (event.raising > 0) return;
    std::erase_if(event.listeners, [](const Entry& e) { return e.removed || !e.owner; });
    event.hasRemoved = false;
}

EventManager::ListenerId EventManager::StartListening(std::string_view eventName, Listener listener,
                                                      const engine::GameObject& owner) {
    EventManager* bus = Find();
    if (!bus) {
        spdlog::warn("no event bus in the loaded scenes: '{}' of '{}' will not be heard", eventName, owner.Name());
        return 0;
    }
    auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) it = bus->eventDictionary.emplace(std::string(eventName), Event{}).first;
    Event& event = it->second;
    DropRemoved(event); // listeners of objects that have ended go here too, not only when the event is raised
    const ListenerId id = s_NextId++;
    event.listeners.push_back({id, std::move(listener), {&owner, owner.Life()}, false});
    return id;
}

void EventManager::StopListening(std::string_view eventName, ListenerId id) {
    EventManager* bus = eventManager.Get(); // only the bus in use: removing never looks for one
    if (!bus || id == 0) return;
    const auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    Event& event = it->second;
    const auto entry = std::find_if(event.listeners.begin(), event.listeners.end(),
                                    [id](const Entry& e) { return e.id == id && !e.removed; });
    if (entry == event.listeners.end()) return;
    entry->removed = true;
    event.hasRemoved = true;
    DropRemoved(event);
}

void EventManager::TriggerEvent(std::string_view eventName) {
    EventManager* bus = Find();
    if (!bus) return;
    const auto it = bus->eventDictionary.find(eventName);
    if (it == bus->eventDictionary.end()) return;
    Event& event = it->second; // map entries stay put while listeners add other events
    ++event.raising;
    // Only those listed when the raise began; the deque keeps each entry in place while listeners add more.
    const std::size_t count = event.listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = event.listeners[i];
        if (entry.removed) continue;
        if (!entry.owner) { // its object has ended: it is never called again
            entry.removed = true;
            event.hasRemoved = true;
            continue;
        }
        entry.call();
    }
    --event.raising;
    if (event.hasRemoved) DropRemoved(event);
}

} // namespace wc
