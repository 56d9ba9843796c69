/*
 * Prunes an owner's settled tickets whenever a new one is kept, and counts those still waiting.
 */
#include "online/ticket.h"

#include <algorithm>

namespace wc::online {

void Tickets::Keep(Ticket ticket) {
    // Cancelled and default tickets go too, as neither is pending.
    std::erase_if(m_Tickets, [](const Ticket& kept) { return !kept.Pending(); });
    m_Tickets.push_back(std::move(ticket));
}

std::size_t Tickets::PendingCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(m_Tickets, [](const Ticket& kept) { return kept.Pending(); }));
}

} // namespace wc::online
