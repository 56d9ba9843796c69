// The administrators' sends, in a file of their own: the player's program never calls them, so it never links them.
#include "online/cloud_request.h"
#include "online/push_service.h"
#include "online/reply_json.h"

namespace wc::online {

namespace {

// A send's reply: {"sent":N}.
Result<CloudResponse> ReadSent(const HttpReply& reply) {
    static constexpr std::string_view WHAT = "a count of devices";
    const Result<Json> object = ReadObject(reply, WHAT);
    if (!object.Ok()) return object.Failure();
    const auto sent = IntegerMember(object.Value(), "sent");
    // Tests for presence, not for value: {"sent":0} is a valid answer meaning no device was
    // reached.
    if (!sent) return BadReply(WHAT, reply.status);
    CloudResponse response;
    response.rawText = reply.body;
    response.sent = sent;
    return response;
}

} // namespace

// Without a session no request is made and the callback gets the not-signed-in error. Otherwise
// the administrator's session goes along as bearer, and ReadSent turns the reply into the count.
Ticket PushService::SendToUser(const std::string& userName, const std::string& message, CloudCallbackPtr callback) {
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    const ApiCall call{.method = "POST",
                       .pathAndQuery = "/v1/push/send",
                       .body = JsonText({{"message", message}, {"userName", userName}}),
                       .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadSent, std::move(callback));
}

// Keeps the same session rule and reply format as SendToUser.
Ticket PushService::SendToAll(const std::string& message, CloudCallbackPtr callback) {
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    const ApiCall call{.method = "POST",
                       .pathAndQuery = "/v1/push/send",
                       .body = JsonText({{"message", message}}),
                       .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadSent, std::move(callback));
}

} // namespace wc::online
