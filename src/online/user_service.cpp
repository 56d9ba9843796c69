/*
 * Builds the JSON bodies for signing in and for creating an account, and turns the reply into a
 * `CloudUser`. Both public calls end in `SendAccount`, which posts the body and hands the backend
 * a reader along with the caller's callback. That reader runs `ReadUser` on the reply and stores a
 * good result in the shared session.
 */
#include "online/user_service.h"

#include "online/cloud_request.h"

namespace wc::online {

namespace {

// The account in a sign-in or creation reply: {"userName":U,"email":E,"session":S}.
Result<CloudResponse> ReadUser(const HttpReply& reply) {
    static constexpr std::string_view WHAT = "an account with its session";
    const Result<Json> object = ReadObject(reply, WHAT);
    if (!object.Ok()) return object.Failure();
    auto userName = StringMember(object.Value(), "userName");
    auto email = StringMember(object.Value(), "email");
    auto session = StringMember(object.Value(), "session");
    // An empty session is refused like a missing one, since later requests depend on it. The name
    // and the email need only be present.
    if (!userName || !email || !session || session->empty()) return BadReply(WHAT, reply.status);
    CloudResponse response;
    response.rawText = reply.body;
    response.user = CloudUser{std::move(*userName), std::move(*email), Secret(std::move(*session))};
    return response;
}

} // namespace

Ticket UserService::SignIn(const std::string& userName, const Secret& password, const Secret& accessToken,
                           CloudCallbackPtr callback) {
    Json body = {{"userName", userName}, {"password", password.Reveal()}};
    // Without a token the member is left out altogether, not sent as an empty string.
    if (!accessToken.Empty()) body["accessToken"] = accessToken.Reveal();
    return SendAccount("/v1/users/sign-in", body, std::move(callback));
}

Ticket UserService::CreateUser(const std::string& userName, const Secret& password, const std::string& email,
                               const Secret& accessToken, CloudCallbackPtr callback) {
    Json body = {{"userName", userName}, {"password", password.Reveal()}, {"email", email}};
    if (!accessToken.Empty()) body["accessToken"] = accessToken.Reveal();
    return SendAccount("/v1/users/create", body, std::move(callback));
}

Ticket UserService::SendAccount(const std::string& path, const Json& body, CloudCallbackPtr callback) {
    const ApiCall call{.method = "POST", .pathAndQuery = path, .body = JsonText(body)};
    // The session is kept as the reply is read, so that requests sent from the callback already carry it.
    CloudReader read = [session = m_Session](const HttpReply& reply) {
        Result<CloudResponse> response = ReadUser(reply);
        // The reader holds its own share of the session, so the session stays alive until the
        // reply is read. With no session the user still reaches the callback.
        if (response.Ok() && session) session->SetUser(*response.Value().user);
        return response;
    };
    return SendCloudRequest(m_Backend, call, std::move(read), std::move(callback));
}

} // namespace wc::online
