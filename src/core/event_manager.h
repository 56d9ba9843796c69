#pragma once
// The event bus: parts of the game that do not hold each other's objects meet through named events without
// arguments ("CoinChanged", "HideLoading", "OrderCompleted", ...).
//
// The bus is a component on a scene object; the operations are static and use the bus of the loaded scenes, found
// on first use and kept in a handle, so that when the scene carrying it ends the next use finds the bus of the
// scenes then loaded, with the listeners registered there. Without a bus, raising or removing does nothing.
//
// A listener belongs to the scene object that registered it and is not called once that object has ended (or, for
// a pooled object, once it has gone back to its pool); the bus drops it then. Listeners run inside `TriggerEvent`,
// in the order they were added, so a listener that raises another event runs that event's listeners first.
// During a raise the list may change under the walk: a listener removed meanwhile is not called if it has not been
// yet, and one added meanwhile is first called by the next raise of that event.
#include "engine/handle.h"
#include "engine/object.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace wc {

class EventManager : public engine::Component {
public:
    using Listener = std::function<void()>;
    // Names one registration, for `StopListening`; 0 names none.
    using ListenerId = std::uint64_t;

    // Adds the listener to the event of that name, for as long as `owner` lives; answers its id. Without a bus in
    // the loaded scenes the listener is dropped with a warning and the answer is 0.
    static ListenerId StartListening(std::string_view eventName, Listener listener, const engine::GameObject& owner);
    // Removes that listener from the event, on the bus in use; nothing when there is none or it is not listed.
    static void StopListening(std::string_view eventName, ListenerId id);
    // Calls every listener of the event at once, in the order they were added, before it answers; nothing when
    // there is no bus or nobody listens to that name.
    static void TriggerEvent(std::string_view eventName);

private:
    struct Entry {
        ListenerId id = 0;
        Listener call;
        engine::Handle<const engine::GameObject> owner;
        bool removed = false; // left in place while the event is being raised, dropped after
    };
    struct Event {
        std::deque<Entry> listeners; // a deque: adding during a raise leaves the entries being called in place
        int raising = 0;             // how many raises of this event are under way (a listener may raise it again)
        bool hasRemoved = false;
    };

    // The bus of the loaded scenes, found again when the kept one has ended; nullptr when there is none.
    static EventManager* Find();
    static void DropRemoved(Event& event);

    std::map<std::string, Event, std::less<>> eventDictionary;

    static engine::Handle<EventManager> eventManager;
    static ListenerId s_NextId;
    static bool s_EndsWithRun; // a reset of the statics is registered with the running world
};

} // namespace wc
