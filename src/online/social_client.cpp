/*
 * Keeps one login's token, user id and expiry in a State shared with the callbacks of requests in
 * flight, and builds the social requests from it. LogIn fills the State when a well-formed reply
 * arrives; Graph and InviteToApp then need an unexpired token, and without one they go through the
 * backend's Fail with the same kind of callback as a real request. LogIn and Initialise hold the
 * State weakly in their callbacks, so a late reply does not touch a State that has gone.
 */
#include "online/social_client.h"

#include "online/reply_json.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

namespace wc::online {

namespace {

// How long an access token holds, from the reply that gave it; the server refuses it after that anyway.
constexpr std::chrono::hours TOKEN_LIFETIME{1};

// Status 0, as no server reply stands behind this refusal.
Error NotLoggedIn() {
    return {ErrorKind::Refused, 0, "nobody is logged in to the social network"};
}

// A graph query as the graph takes it: a path of plain characters.
bool IsGraphQuery(std::string_view query) {
    // "/me?fields=id" passes; "me", "//host" and "/a b" do not. Blanks and line breaks would
    // otherwise end up in the request's path.
    return query.starts_with('/') && !query.starts_with("//") &&
           std::ranges::all_of(query, [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
}

using TextCallback = std::function<void(const Result<std::string>&)>;

// Hands a JSON object reply on as its raw text; anything else as an error.
HttpCallback RawObject(std::string_view what, TextCallback done) {
    // The view `what` is captured, not its characters, so callers must pass text that outlives the
    // request, as the literals here do.
    return [what, done = std::move(done)](const Result<HttpReply>& reply) {
        if (!done) return;
        if (!reply.Ok()) return done(reply.Failure());
        const Result<Json> object = ReadObject(reply.Value(), what);
        if (!object.Ok()) return done(object.Failure());
        // The body goes on as received; the parsed object served just to check it.
        done(reply.Value().body);
    };
}

} // namespace

struct SocialClient::State {
    bool initialised = false;
    HideHandler onHideGame;
    Secret accessToken;
    std::string userId;
    // On the steady clock, so changing the system time neither lengthens nor shortens a login.
    std::chrono::steady_clock::time_point expiry{};
};

std::string Describe(const LoginResult& result) {
    if (!result.loggedIn)
        return fmt::format("not logged in ({})", result.error ? Describe(*result.error) : "cancelled");
    return fmt::format("logged in as {}, permissions {}, until {}", result.userId, fmt::join(result.permissions, ","),
                       result.expires);
}

bool IsSocialId(std::string_view id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

SocialClient::SocialClient(Backend& backend) : m_Backend(backend), m_State(std::make_shared<State>()) {}

Ticket SocialClient::Initialise(std::function<void()> onInitialised, HideHandler onHideGame) {
    m_State->onHideGame = std::move(onHideGame);
    return m_Backend.Soon([state = std::weak_ptr(m_State), onInitialised = std::move(onInitialised)] {
        // Set before onInitialised runs, so that callback already finds IsInitialised true.
        if (const auto alive = state.lock()) alive->initialised = true;
        if (onInitialised) onInitialised();
    });
}

bool SocialClient::IsInitialised() const {
    return m_State->initialised;
}

bool SocialClient::IsLoggedIn() const {
    // Both tests are needed: LogOut clears the token but leaves the expiry, and an expired token
    // stays stored until the next login or logout.
    return !m_State->accessToken.Empty() && std::chrono::steady_clock::now() < m_State->expiry;
}

const std::string& SocialClient::CurrentUserId() const {
    return m_State->userId;
}

const Secret& SocialClient::AccessToken() const {
    return m_State->accessToken;
}

Ticket SocialClient::LogIn(const std::string& userName, const Secret& password,
                           const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done) {
    const Json body = {{"userName", userName}, {"password", password.Reveal()}, {"permissions", permissions}};
    const ApiCall call{.method = "POST", .pathAndQuery = "/v1/social/login", .body = JsonText(body)};
    return m_Backend.Call(
        call, [state = std::weak_ptr(m_State), done = std::move(done)](const Result<HttpReply>& reply) {
            LoginResult result;
            if (!reply.Ok()) {
                result.error = reply.Failure();
            } else {
                static constexpr std::string_view WHAT = "a login";
                const Result<Json> object = ReadObject(reply.Value(), WHAT);
                // A failed parse leaves all four empty, so the one test below covers both a bad
                // object and a missing or mistyped member.
                auto token = object.Ok() ? StringMember(object.Value(), "accessToken") : std::nullopt;
                auto userId = object.Ok() ? StringMember(object.Value(), "userId") : std::nullopt;
                auto expires = object.Ok() ? StringMember(object.Value(), "expires") : std::nullopt;
                auto granted = object.Ok() ? StringListMember(object.Value(), "permissions") : std::nullopt;
                // An empty permissions list is accepted, but an empty token is not, since
                // IsLoggedIn reads that as logged out. A failed login leaves any earlier one in
                // place.
                if (!token || token->empty() || !userId || !IsSocialId(*userId) || !expires || !granted) {
                    result.error = BadReply(WHAT, reply.Value().status);
                } else {
                    result = {true, std::move(*userId), std::move(*granted), std::move(*expires), std::nullopt};
                    if (const auto alive = state.lock()) {
                        alive->accessToken = Secret(std::move(*token));
                        // Copied from `result`, since `*userId` has already been moved out and
                        // `done` still needs the id.
                        alive->userId = result.userId;
                        // Counted from the handling of the reply; the server's `expires` text is
                        // passed on to the caller but not parsed.
                        alive->expiry = std::chrono::steady_clock::now() + TOKEN_LIFETIME;
                    }
                }
            }
            if (done) done(result);
        });
}

void SocialClient::LogOut() {
    m_State->accessToken.Clear();
    m_State->userId.clear();
}

Ticket SocialClient::Graph(const std::string& query, std::function<void(const Result<std::string>&)> done) {
    if (!IsLoggedIn()) return m_Backend.Fail(NotLoggedIn(), RawObject("", std::move(done)));
    if (!IsGraphQuery(query))
        return m_Backend.Fail({ErrorKind::Refused, 0, "not a graph query"}, RawObject("", std::move(done)));
    const ApiCall call{
        .method = "GET", .pathAndQuery = "/v1/social/graph" + query, .body = {}, .bearer = &m_State->accessToken};
    return m_Backend.Call(call, RawObject("a graph object", std::move(done)));
}

Ticket SocialClient::InviteToApp(const std::string& appLink, std::function<void(const Result<std::string>&)> done) {
    if (!IsLoggedIn()) return m_Backend.Fail(NotLoggedIn(), RawObject("", std::move(done)));
    const ApiCall call{.method = "POST",
                       .pathAndQuery = "/v1/social/invite",
                       .body = JsonText({{"appLink", appLink}}),
                       .bearer = &m_State->accessToken};
    return m_Backend.Call(call, RawObject("an invite's answer", std::move(done)));
}

void SocialClient::AppActivated() const {
    spdlog::info("social: the game was activated");
}

std::string SocialClient::PictureUrl(std::string_view userId) const {
    // Digits alone keep characters such as '/' or '?' out of the path. For id 42 the address ends
    // in /v1/social/graph/42/picture?type=large.
    if (!IsSocialId(userId)) return {};
    return fmt::format("{}/v1/social/graph/{}/picture?type=large", m_Backend.ServerUrl(), userId);
}

} // namespace wc::online
