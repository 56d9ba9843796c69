#include "online/downloads.h"

namespace wc::online {

Ticket Downloads::Image(const std::string& url, std::function<void(const Result<Download>&)> done) {
    return m_Backend.Fetch(url, [done = std::move(done)](const Result<HttpReply>& reply) {
        if (!done) return;
        if (!reply.Ok()) return done(reply.Failure());
        const std::string& body = reply.Value().body;
        done(Download{{body.begin(), body.end()}, reply.Value().contentType});
    });
}

} // namespace wc::online
