// Push messages: a device token for an install, the devices of each user, the inbox a device polls, and the
// administrators' send. Tokens are kept by digest and never go back out.
#include "server/http_io.h"
#include "server/routes.h"
#include "server/secrets.h"

#include <fmt/format.h>

namespace wc::server {
namespace {

constexpr std::size_t kDeviceTokenBytes = 32;                 // 64 hex digits
constexpr std::int64_t kDeviceSeconds = 365LL * 24 * 60 * 60; // a device that stays silent a year is dropped
// The tokens Register hands out are 64 characters, well inside this limit.
constexpr std::size_t kMaxDeviceToken = 512;
constexpr std::size_t kMaxDeviceType = 64;
constexpr std::size_t kMaxMessage = 4096;
constexpr std::size_t kMaxSenderDigits = 20;
constexpr const char* kRegisteredType = "Android"; // what the game's push plugin reports

// Returns a required string member whose size is from 1 to maxSize, counted in UTF-8 bytes.
// Missing, non-string, empty and oversized values all end in 400.
std::string Bounded(const Json& body, const char* key, std::size_t maxSize) {
    std::string text = TextMember(body, key);
    if (text.empty() || text.size() > maxSize) {
        throw HttpError(kBadRequest, fmt::format("\"{}\" must be 1 to {} characters", key, maxSize));
    }
    return text;
}

// The sender number, as decimal digits in a string (a JSON integer is taken too).
void CheckSender(const Json& body) {
    // Accepts "12345" or 12345, and refuses "", "12a", -5 and 1.5. The number is only checked, and
    // Register neither stores nor returns it.
    const auto sender = body.find("sender");
    // The order of the tests matters: the iterator must be valid before it is read, and get_ref
    // throws when the value is not a string.
    const bool digits = sender != body.end() && sender->is_string() && !sender->get_ref<const std::string&>().empty() &&
                        sender->get_ref<const std::string&>().size() <= kMaxSenderDigits &&
                        sender->get_ref<const std::string&>().find_first_not_of("0123456789") == std::string::npos;
    const bool number = sender != body.end() && sender->is_number_unsigned();
    if (!digits && !number) throw HttpError(kBadRequest, "\"sender\" must be the sender number");
}

void StoreDevice(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::string user = context.SessionUser(request);
    const Json body = JsonBody(request);
    const std::string userName = TextMember(body, "userName");
    const std::string token = Bounded(body, "deviceToken", kMaxDeviceToken);
    const std::string type = Bounded(body, "deviceType", kMaxDeviceType);
    // The name in the body grants nothing; it must equal the session's user, whose name is then
    // the one stored.
    if (userName != user) throw HttpError(kForbidden, "a device is stored for the signed-in user only");
    const std::int64_t now = context.clock();
    // The one clock reading serves both values, so they lie exactly 31,536,000 seconds apart: a
    // now of 1,700,000,000 expires at 1,731,536,000.
    const std::int64_t expires = now + kDeviceSeconds;
    // Only the token's digest is handed to the store, so the reply has no token to show either.
    const int total = context.store->AddPushDevice(Sha256Hex(token), user, type, expires, now);
    ReplyJson(response, Json{{"userName", user},
                             {"expiry", IsoTime(expires)},
                             {"message", "device stored"},
                             {"type", type},
                             {"totalRecords", total}});
}

// Needs a signed request but no session. The new token is not saved here; it becomes tied to a
// user when the client sends it to StoreDevice.
void Register(const httplib::Request& request, httplib::Response& response) {
    CheckSender(JsonBody(request));
    ReplyJson(response, Json{{"deviceToken", RandomHex(kDeviceTokenBytes)}, {"deviceType", kRegisteredType}});
}

void Inbox(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    // An absent parameter reads as an empty string, so the test below covers a missing token too.
    const std::string token = request.get_param_value("deviceToken");
    if (token.empty() || token.size() > kMaxDeviceToken) throw HttpError(kBadRequest, "a device token is needed");
    // No session is asked for, so holding the token is what gives access to the inbox. The digest
    // must be computed just as in StoreDevice, or the lookup would not find the device.
    ReplyJson(response, Json{{"messages", context.store->TakePushes(Sha256Hex(token))}});
}

void Send(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    // Called for its check alone and ahead of the body, so a caller it refuses with an exception
    // queues nothing.
    context.AdminUser(request);
    const Json body = JsonBody(request);
    const std::string message = Bounded(body, "message", kMaxMessage);
    // userName may be left out, and the store then receives an empty optional. A userName that is
    // present but not a string, null included, is a 400.
    const int sent = context.store->QueuePush(OptionalTextMember(body, "userName"), message, context.clock());
    ReplyJson(response, Json{{"sent", sent}});
}

} // namespace

// The handlers hold the context by reference, so it must live as long as the server can call them.
// Register alone takes no context, as it touches neither the store nor the clock.
void AddPushRoutes(httplib::Server& server, ServerContext& context) {
    server.Post("/v1/push/devices", Guarded(context, [&context](const auto& request, auto& response) {
                    StoreDevice(context, request, response);
                }));
    server.Post("/v1/push/register",
                Guarded(context, [](const auto& request, auto& response) { Register(request, response); }));
    server.Get("/v1/push/inbox", Guarded(context, [&context](const auto& request, auto& response) {
                   Inbox(context, request, response);
               }));
    server.Post("/v1/push/send", Guarded(context, [&context](const auto& request, auto& response) {
                    Send(context, request, response);
                }));
}

} // namespace wc::server
