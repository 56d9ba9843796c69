#pragma once
// The listeners of one notice, each held by its `Ticket`: `Tell` calls, in the order they were added, those whose
// ticket still lives, and lets go of the others. A listener may add or drop listeners while it is told; those added
// then first hear the next notice.
#include "online/ticket.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace wc::online {

template <class... Args> class ListenerList {
public:
    // Calls `listener` at every `Tell` until the ticket goes.
    Ticket Add(std::function<void(Args...)> listener) {
        auto state = std::make_shared<detail::TicketState>();
        m_Listeners.push_back({state, std::move(listener)});
        return Ticket(std::move(state));
    }
    // Tells every listener whose ticket lives.
    void Tell(const Args&... args) {
        std::erase_if(m_Listeners, [](const Entry& entry) { return entry.state->cancelled; });
        const std::vector<Entry> now = m_Listeners;
        for (const Entry& entry : now)
            if (!entry.state->cancelled) entry.hear(args...);
    }
    // Whether any listener's ticket lives.
    bool Empty() const {
        return std::ranges::all_of(m_Listeners, [](const Entry& entry) { return entry.state->cancelled; });
    }

private:
    struct Entry {
        std::shared_ptr<detail::TicketState> state;
        std::function<void(Args...)> hear;
    };
    std::vector<Entry> m_Listeners;
};

} // namespace wc::online
