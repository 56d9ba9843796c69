// Documents by database and collection: find by key and value, save-or-update, the raw fetch by id and the
// administrators' put by id, with the rule of who may write what.
#include "server/http_io.h"
#include "server/names.h"
#include "server/routes.h"
#include "server/secrets.h"

#include <fmt/format.h>

namespace wc::server {
namespace {

constexpr std::size_t kDocumentIdBytes = 12; // 24 hex digits
constexpr std::string_view kProfileCollection = "PlayerProfile";
constexpr const char* kProfileOwnerKey = "m_DeviceUniqueID";
// The raw fetch's envelope closes the four objects its head opens.
constexpr std::string_view kEnvelopeTail = "}}}}";

// The database and collection the path names; they point into the request, which outlives the call.
DocumentPlace Place(const httplib::Request& request) {
    const DocumentPlace place{.database = std::string_view(request.matches[1].first, request.matches[1].second),
                              .collection = std::string_view(request.matches[2].first, request.matches[2].second)};
    if (!IsStoreName(place.database) || !IsStoreName(place.collection)) {
        throw HttpError(kBadRequest, "database and collection names are 1 to 64 letters, digits or _");
    }
    return place;
}

std::string DocumentId(const httplib::Request& request) {
    std::string id = request.matches[3].str();
    if (!IsDocumentId(id)) throw HttpError(kBadRequest, "a document id is 24 lower-case hex digits");
    return id;
}

// The document as the store keeps it: its compact text and its string members.
Document Stored(const Json& value) {
    if (!value.is_object()) throw HttpError(kBadRequest, "a document is a JSON object");
    Document document{.text = value.dump(), .members = {}};
    for (const auto& [key, member] : value.items()) {
        if (member.is_string()) document.members.emplace_back(key, member.get<std::string>());
    }
    return document;
}

void ReplySaved(httplib::Response& response, const Saved& saved) {
    ReplyJson(response, Json{{"id", saved.id}, {"created", saved.created}});
}

// A player writes only its own profile, found by its own name; administrators write anything.
void CheckMayWrite(const ServerContext& context, const std::string& user, DocumentPlace place, const std::string& key,
                   const std::string& value, const Json& document) {
    if (context.IsAdmin(user)) return;
    if (place.collection != kProfileCollection) throw HttpError(kForbidden, "administrators only");
    const auto owner = document.find(kProfileOwnerKey);
    const bool own = key == kProfileOwnerKey && value == user && owner != document.end() && owner->is_string() &&
                     owner->get_ref<const std::string&>() == user;
    if (!own) throw HttpError(kForbidden, "a player writes only its own profile");
}

void Find(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    context.SessionUser(request);
    const DocumentPlace place = Place(request);
    const Json body = JsonBody(request);
    const std::vector<std::string> texts =
        context.store->FindDocuments(place, TextMember(body, "key"), TextMember(body, "value"));
    // The stored texts are compact JSON already: they go out as they are.
    response.set_content(fmt::format(R"({{"documents":[{}]}})", fmt::join(texts, ",")), "application/json");
}

void Save(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    const std::string user = context.SessionUser(request);
    const DocumentPlace place = Place(request);
    const Json body = JsonBody(request);
    const std::string key = TextMember(body, "key");
    const std::string value = TextMember(body, "value");
    const auto document = body.find("document");
    if (document == body.end()) throw HttpError(kBadRequest, "\"document\" is missing");
    const Document stored = Stored(*document);
    CheckMayWrite(context, user, place, key, value, *document);
    ReplySaved(response, context.store->SaveDocument(place, key, value, stored, RandomHex(kDocumentIdBytes)));
}

void FetchById(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    context.SessionUser(request);
    const DocumentPlace place = Place(request);
    const std::optional<std::string> text = context.store->DocumentById(place, DocumentId(request));
    if (!text) throw HttpError(kNotFound, "no such document");
    // The names are letters, digits and _ alone, so they need no escaping inside the envelope's strings.
    response.set_content(
        fmt::format(
            R"({{"reply":{{"ok":true,"database":"{}","collection":"{}","result":{{"kind":"entry","body":{{"json":{}{})",
            place.database, place.collection, *text, kEnvelopeTail),
        "text/plain");
}

void PutById(ServerContext& context, const httplib::Request& request, httplib::Response& response) {
    context.AdminUser(request);
    const DocumentPlace place = Place(request);
    const std::string id = DocumentId(request);
    ReplySaved(response, context.store->PutDocument(place, id, Stored(JsonBody(request))));
}

} // namespace

void AddDocumentRoutes(httplib::Server& server, ServerContext& context) {
    const std::string place = R"(/v1/documents/([^/]+)/([^/]+))";
    server.Post(place + "/find", Guarded(context, [&context](const auto& request, auto& response) {
                    Find(context, request, response);
                }));
    server.Post(place + "/save", Guarded(context, [&context](const auto& request, auto& response) {
                    Save(context, request, response);
                }));
    server.Get(place + "/by-id/([^/]+)", Guarded(context, [&context](const auto& request, auto& response) {
                   FetchById(context, request, response);
               }));
    server.Put(place + "/by-id/([^/]+)", Guarded(context, [&context](const auto& request, auto& response) {
                   PutById(context, request, response);
               }));
}

} // namespace wc::server
