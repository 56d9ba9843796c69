/*
 * Stores this install's push token on the server under the signed-in user. StoreDeviceToken checks
 * its arguments, posts them with the session as bearer, and has ReadDevice turn the reply into a
 * PushDevice for the callback.
 */
#include "online/push_service.h"

#include "online/cloud_request.h"
#include "online/reply_json.h"

namespace wc::online {

namespace {

// A stored token's reply: {"userName":U,"expiry":T,"message":M,"type":D,"totalRecords":N}.
Result<CloudResponse> ReadDevice(const HttpReply& reply) {
    static constexpr std::string_view WHAT = "a stored push device";
    const Result<Json> object = ReadObject(reply, WHAT);
    if (!object.Ok()) return object.Failure();
    auto userName = StringMember(object.Value(), "userName");
    auto expiry = StringMember(object.Value(), "expiry");
    auto message = StringMember(object.Value(), "message");
    auto type = StringMember(object.Value(), "type");
    const auto total = IntegerMember(object.Value(), "totalRecords");
    // All five members must be present before any is dereferenced below; one missing makes the
    // whole reply a bad one, never a half-filled device.
    if (!userName || !expiry || !message || !type || !total) return BadReply(WHAT, reply.status);
    CloudResponse response;
    response.rawText = reply.body;
    response.device =
        PushDevice{std::move(*userName), std::move(*expiry), std::move(*message), std::move(*type), *total};
    return response;
}

} // namespace

Ticket PushService::StoreDeviceToken(const Secret& deviceToken, const std::string& deviceType,
                                     CloudCallbackPtr callback) {
    // Tested first, so a signed-out caller hears that rather than the complaint about missing
    // values.
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    // An empty value is refused here, without a request, through the same callback.
    if (m_Session->LoggedInUser().empty() || deviceToken.Empty() || deviceType.empty())
        return FailCloudRequest(m_Backend, {ErrorKind::Refused, 0, "a push token needs a user, a token and a type"},
                                std::move(callback));
    // The token is revealed only to build this body.
    const Json body = {
        {"userName", m_Session->LoggedInUser()}, {"deviceToken", deviceToken.Reveal()}, {"deviceType", deviceType}};
    const ApiCall call{
        .method = "POST", .pathAndQuery = "/v1/push/devices", .body = JsonText(body), .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadDevice, std::move(callback));
}

} // namespace wc::online
