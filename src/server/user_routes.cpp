// Accounts: sign-in and creation, with the rule that a user name of digits alone is a social identity, which only
// the holder of that social user's access token may use.
#include "server/http_io.h"
#include "server/names.h"
#include "server/routes.h"
#include "server/secrets.h"

namespace wc::server {
namespace {

constexpr std::size_t kSessionBytes = 32;                     // 64 hex digits
constexpr std::int64_t kSessionSeconds = 30LL * 24 * 60 * 60; // a month; the game signs in at every start
constexpr std::size_t kMaxEmail = 254;

// A digits-only name is the social user of that id: the request must carry one of its access tokens.
void CheckSocialIdentity(ServerContext& context, const std::string& userName, const Json& body) {
    if (!IsDecimalId(userName)) return;
    const std::optional<std::string> token = OptionalTextMember(body, "accessToken");
    const SocialUser* owner = token ? context.social.TokenUser(*token, context.clock()) : nullptr;
    if (owner == nullptr || owner->id != userName) {
        throw HttpError(kForbidden, "a social identity needs that user's access token");
    }
}

// Opens a session for the account and answers with it.
void ReplySignedIn(ServerContext& context, httplib::Response& response, const Account& account) {
    const std::string session = RandomHex(kSessionBytes);
    const std::int64_t now = context.clock();
    context.store->AddSession(Sha256Hex(session), account.userName, now + kSessionSeconds, now);
    ReplyJson(response, Json{{"userName", account.userName}, {"email", account.email}, {"session", session}});
}

void SignIn(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const Json body = JsonBody(request);
    const std::string userName = TextMember(body, "userName");
    const std::string password = TextMember(body, "password");
    CheckSocialIdentity(context, userName, body);
    const std::optional<Account> account =
        IsAccountName(userName) ? context.store->FindAccount(userName) : std::nullopt;
    if (!account || !PasswordMatches(account->passwordHash, password)) {
        throw HttpError(kUnauthorized, "unknown user or wrong password");
    }
    ReplySignedIn(context, response, *account);
}

void Create(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const Json body = JsonBody(request);
    const std::string userName = TextMember(body, "userName");
    const std::string password = TextMember(body, "password");
    const std::string email = TextMember(body, "email");
    if (!IsAccountName(userName)) {
        throw HttpError(kBadRequest, "a user name is 1 to 128 letters, digits or -_.@:");
    }
    if (password.empty()) throw HttpError(kBadRequest, "the password is empty");
    if (email.size() > kMaxEmail) throw HttpError(kBadRequest, "the e-mail address is too long");
    CheckSocialIdentity(context, userName, body);
    const Account account{.userName = userName, .email = email, .passwordHash = HashPassword(password)};
    if (account.passwordHash.empty()) throw std::runtime_error("no memory to hash a password");
    if (!context.store->AddAccount(account)) throw HttpError(kConflict, "the user exists");
    ReplySignedIn(context, response, account);
}

} // namespace

void AddUserRoutes(httplib::Server& server, ServerContext& context) {
    server.Post("/v1/users/sign-in", Guarded(context, [&context](const auto& request, auto& response) {
                    SignIn(context, request, response);
                }));
    server.Post("/v1/users/create", Guarded(context, [&context](const auto& request, auto& response) {
                    Create(context, request, response);
                }));
}

} // namespace wc::server
