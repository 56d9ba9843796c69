// Adverts: loads and shows of the four kinds, and the administrators' script of what they answer next.
#include "server/http_io.h"
#include "server/routes.h"

#include <algorithm>
#include <fmt/format.h>

namespace wc::server {
namespace {

constexpr std::size_t kMaxScripted = 1000; // outcomes one script may queue for each of loads and shows

std::string Kind(std::string_view kind) {
    if (!AdDesk::IsKind(kind))
        throw HttpError(kBadRequest, "an advert kind is banner, interstitial, video or rewardedVideo");
    return std::string(kind);
}

template <std::size_t N>
std::vector<std::string> Outcomes(const Json& body, const char* key, const std::array<std::string_view, N>& allowed) {
    std::vector<std::string> outcomes;
    const auto list = body.find(key);
    if (list == body.end()) return outcomes;
    if (!list->is_array() || list->size() > kMaxScripted) {
        throw HttpError(kBadRequest, fmt::format("\"{}\" must be a list of at most {} outcomes", key, kMaxScripted));
    }
    for (const Json& outcome : *list) {
        if (!outcome.is_string() ||
            std::find(allowed.begin(), allowed.end(), outcome.get_ref<const std::string&>()) == allowed.end()) {
            throw HttpError(kBadRequest, fmt::format("unknown outcome in \"{}\"", key));
        }
        outcomes.push_back(outcome.get<std::string>());
    }
    return outcomes;
}

void Load(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::string kind = Kind(request.matches[1].str());
    TextMember(JsonBody(request), "unit");
    ReplyJson(response, Json{{"outcome", context.ads.Load(kind)}});
}

void Show(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::string kind = Kind(request.matches[1].str());
    TextMember(JsonBody(request), "unit");
    const ShowAnswer answer = context.ads.Show(kind);
    Json reply{{"outcome", answer.outcome}};
    if (answer.creative) {
        reply["creative"] = Json{
            {"title", answer.creative->title}, {"line", answer.creative->line}, {"seconds", answer.creative->seconds}};
    }
    ReplyJson(response, reply);
}

void Script(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    context.AdminUser(request);
    const Json body = JsonBody(request);
    const std::string kind = Kind(TextMember(body, "kind"));
    context.ads.Script(kind, Outcomes(body, "load", AdDesk::kLoadOutcomes),
                       Outcomes(body, "show", AdDesk::kShowOutcomes));
    ReplyJson(response, Json{{"ok", true}});
}

} // namespace

void AddAdRoutes(httplib::Server& server, ServerContext& context) {
    server.Post("/v1/ads/script", Guarded(context, [&context](const auto& request, auto& response) {
                    Script(context, request, response);
                }));
    server.Post(R"(/v1/ads/([^/]+)/load)", Guarded(context, [&context](const auto& request, auto& response) {
                    Load(context, request, response);
                }));
    server.Post(R"(/v1/ads/([^/]+)/show)", Guarded(context, [&context](const auto& request, auto& response) {
                    Show(context, request, response);
                }));
}

} // namespace wc::server
