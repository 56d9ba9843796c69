#pragma once
// A ticket ties a callback of the online layer to its owner, so that online callbacks end with their owner. Every
// request and every listener hands one back: while the ticket lives the callback may be called, always from the
// layer's `Poll` on the main thread; once the ticket is gone (or `Cancel` was called) it never is, the request's
// transfer is abandoned and the callback with all it captured is let go in the next `Poll`. A component keeps its
// tickets as fields (or in a `Tickets`), and its destruction is then all it takes.
//
// A ticket is move-only and marked finished once its request has been answered; a default ticket holds nothing.
#include <memory>
#include <vector>

namespace wc::online {

namespace detail {
// The state a ticket shares with the layer's side of its callback.
struct TicketState {
    bool cancelled = false;
    bool finished = false;
};
} // namespace detail

class [[nodiscard]] Ticket {
public:
    Ticket() = default;
    explicit Ticket(std::shared_ptr<detail::TicketState> state) : m_State(std::move(state)) {}
    ~Ticket() { Cancel(); }
    Ticket(Ticket&&) noexcept = default;
    Ticket& operator=(Ticket&& other) noexcept {
        if (this != &other) {
            Cancel();
            m_State = std::move(other.m_State);
        }
        return *this;
    }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;

    // Drops the callback: it is never called after this, even for a reply already received.
    void Cancel() {
        if (m_State) m_State->cancelled = true;
        m_State.reset();
    }
    // Whether the ticket still waits for its callback (a listener's ticket waits until it is cancelled).
    bool Pending() const { return m_State && !m_State->finished && !m_State->cancelled; }

private:
    std::shared_ptr<detail::TicketState> m_State;
};

// The tickets of one owner that sends many requests: the finished ones are let go as new ones come, and all that
// are left are cancelled when the owner goes.
class Tickets {
public:
    // Keeps `ticket` until its callback has run or the owner goes.
    void Keep(Ticket ticket);
    // Cancels every ticket kept.
    void CancelAll() { m_Tickets.clear(); }
    // How many kept tickets still wait.
    std::size_t PendingCount() const;

private:
    std::vector<Ticket> m_Tickets;
};

} // namespace wc::online
