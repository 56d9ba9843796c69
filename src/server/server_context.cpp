/*
 * Gives the routes their shared state and turns a request's bearer token into a user. Session
 * tokens are looked up in the store and access tokens in the social network, both against the
 * context's clock. A failed check leaves as an `HttpError` carrying the status, so callers need no
 * check of their own.
 */
#include "server/server_context.h"

#include "server/http_io.h"
#include "server/names.h"
#include "server/secrets.h"

#include <chrono>

namespace wc::server {

std::int64_t WallClock() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Members are initialised in the order the struct declares them, so `settings` is filled before
// `social` copies its users from it; keep `settings` declared first.
ServerContext::ServerContext(ServerSettings serverSettings, std::unique_ptr<Store> serverStore, Clock serverClock,
                             std::string serverScheme)
    : settings(std::move(serverSettings)), store(std::move(serverStore)), social(settings.socialUsers),
      clock(std::move(serverClock)), scheme(std::move(serverScheme)) {
    for (const AdminAccount& admin : settings.admins)
        adminNames.insert(admin.userName);
}

std::string ServerContext::SessionUser(const httplib::Request& request) const {
    const std::optional<std::string> session = BearerToken(request);
    if (!session || !IsToken(*session)) throw HttpError(kUnauthorized, "a session is needed");
    // The store is asked by the token's digest, never by the token itself.
    std::optional<std::string> user = store->SessionUser(Sha256Hex(*session), clock());
    if (!user) throw HttpError(kUnauthorized, "unknown or expired session");
    return std::move(*user);
}

bool ServerContext::IsAdmin(std::string_view userName) const {
    return adminNames.contains(userName);
}

std::string ServerContext::AdminUser(const httplib::Request& request) const {
    std::string user = SessionUser(request);
    // `SessionUser` has already thrown 401 for a missing session, so 403 means a valid session of
    // someone else.
    if (!IsAdmin(user)) throw HttpError(kForbidden, "administrators only");
    return user;
}

const SocialUser& ServerContext::TokenUser(const httplib::Request& request) {
    const std::optional<std::string> token = BearerToken(request);
    if (!token) throw HttpError(kUnauthorized, "an access token is needed");
    const SocialUser* user = social.TokenUser(*token, clock());
    if (user == nullptr) throw HttpError(kUnauthorized, "unknown or expired access token");
    return *user;
}

std::string ServerContext::OwnAddress(const httplib::Request& request) const {
    return scheme + "://" + request.get_header_value("Host");
}

} // namespace wc::server
