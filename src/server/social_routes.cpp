// The social network: login with read permissions, the one graph request the game makes, the users' pictures and
// the app invite.
#include "server/http_io.h"
#include "server/names.h"
#include "server/routes.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc::server {
namespace {

// The only permissions a login may ask for; `Permissions` refuses any other.
constexpr std::array<std::string_view, 3> kPermissions = {"public_profile", "email", "user_friends"};
// The one set of fields the graph answers: the player and up to a hundred friends with their pictures.
constexpr std::string_view kGraphFields =
    "id,first_name,last_name,friends.limit(100).fields(name,id,picture.width(256).height(256))";
constexpr std::size_t kMaxFriends = 100;
constexpr std::size_t kMaxAppLink = 2048;

// Gives back the requested permissions in their order, and an empty list is fine. One unknown
// entry fails the whole request instead of being dropped.
std::vector<std::string> Permissions(const Json& body) {
    const auto asked = body.find("permissions");
    if (asked == body.end() || !asked->is_array()) throw HttpError(kBadRequest, "\"permissions\" must be a list");
    std::vector<std::string> granted;
    for (const Json& permission : *asked) {
        // `is_string` has to come first, since `get_ref` throws its own exception for another
        // type.
        if (!permission.is_string() || std::find(kPermissions.begin(), kPermissions.end(),
                                                 permission.get_ref<const std::string&>()) == kPermissions.end()) {
            throw HttpError(kBadRequest, "unknown permission");
        }
        granted.push_back(permission.get<std::string>());
    }
    return granted;
}

// The whole body is checked before the login is tried, so a malformed request never creates a
// token. The permissions are only echoed in the reply; the token is not tied to them.
void Login(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const Json body = JsonBody(request);
    const std::string userName = TextMember(body, "userName");
    const std::string password = TextMember(body, "password");
    const std::vector<std::string> permissions = Permissions(body);
    const std::optional<SocialGrant> grant = context.social.Login(userName, password, context.clock());
    // An unknown user and a wrong password get the same answer, as `Login` does not tell them
    // apart.
    if (!grant) throw HttpError(kUnauthorized, "wrong user name or password");
    ReplyJson(response, Json{{"accessToken", grant->accessToken},
                             {"userId", grant->userId},
                             {"expires", IsoTime(grant->expires)},
                             {"permissions", permissions}});
}

// The path must stay in step with the picture route in `AddSocialRoutes`. The size repeats the one
// in `kGraphFields`, but the `Picture` handler does not read it and sends the picture as it is
// held.
std::string PictureUrl(const ServerContext& context, const httplib::Request& request, const std::string& id) {
    return fmt::format("{}/v1/social/graph/{}/picture?width=256&height=256", context.OwnAddress(request), id);
}

void Graph(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const SocialUser& user = context.TokenUser(request);
    // The field list is compared as one text, so the same fields in another order, or none at all,
    // are refused.
    if (request.get_param_value("fields") != kGraphFields) throw HttpError(kBadRequest, "unsupported fields");
    Json friends = Json::array();
    for (const std::string& id : user.friends) {
        // A user with 150 friends gets the first 100, in the order of the settings.
        if (friends.size() == kMaxFriends) break;
        // Never null: `ReadSettings` refuses a friend who is not a social user, and the users do
        // not change afterwards.
        const SocialUser* friendUser = context.social.FindUser(id);
        friends.push_back(Json{{"name", friendUser->name},
                               {"id", id},
                               {"picture", Json{{"data", Json{{"url", PictureUrl(context, request, id)}}}}}});
    }
    ReplyJson(response, Json{{"id", user.id},
                             {"first_name", user.firstName},
                             {"last_name", user.lastName},
                             {"friends", Json{{"data", std::move(friends)}}}});
}

void Picture(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::string id = request.matches[1].str();
    // The route lets any single path segment through, so "me" reaches this line and gets 400,
    // while an unknown number gets 404 below.
    if (!IsDecimalId(id)) throw HttpError(kBadRequest, "a social user id is decimal digits");
    const SocialUser* user = context.social.FindUser(id);
    if (user == nullptr) throw HttpError(kNotFound, "no such user");
    const std::vector<std::uint8_t>& png = context.social.Picture(*user);
    // The response takes its own copy of the bytes; `png` refers to the picture held by the
    // network.
    response.set_content(reinterpret_cast<const char*>(png.data()), png.size(), "image/png");
}

// The token is checked before the body is read, so a caller without a valid one gets 401 whatever
// the body holds. The invite is only logged: nothing is stored or sent on.
void Invite(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const SocialUser& user = context.TokenUser(request);
    const std::string appLink = TextMember(JsonBody(request), "appLink");
    // The length is counted in bytes: 2048 is accepted and 2049 refused.
    if (appLink.empty() || appLink.size() > kMaxAppLink) throw HttpError(kBadRequest, "\"appLink\" is not a link");
    spdlog::info("social user {} invites friends to {}", user.id, appLink);
    ReplyJson(response, Json{{"ok", true}});
}

} // namespace

// The handlers keep a reference to the context, so it must live for as long as the server answers
// calls. Each one throws `HttpError` to refuse a request, so new routes should be wrapped in
// `Guarded` like these.
void AddSocialRoutes(httplib::Server& server, ServerContext& context) {
    server.Post("/v1/social/login", Guarded(context, [&context](const auto& request, auto& response) {
                    Login(context, request, response);
                }));
    server.Get("/v1/social/graph/me", Guarded(context, [&context](const auto& request, auto& response) {
                   Graph(context, request, response);
               }));
    // Picture addresses come to the game's downloader, which signs what it fetches from its own server.
    server.Get(R"(/v1/social/graph/([^/]+)/picture)", Guarded(context, [&context](const auto& request, auto& response) {
                   Picture(context, request, response);
               }));
    server.Post("/v1/social/invite", Guarded(context, [&context](const auto& request, auto& response) {
                    Invite(context, request, response);
                }));
}

} // namespace wc::server
