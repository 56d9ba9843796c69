/*
 * Turns each storage call into one HTTP request and its reply into a CloudResponse. A call first
 * builds its path, checks the id and document where it takes them, and then the session; a failed
 * check goes to FailCloudRequest together with the callback. Requests that pass go to
 * SendCloudRequest with a reader matching the reply's shape: ReadDocuments, ReadSaved or ReadRaw.
 * The readers refuse the whole reply when a part they need is missing or mistyped.
 */
#include "online/storage_service.h"

#include "online/cloud_request.h"
#include "online/reply_json.h"

#include <algorithm>
#include <cctype>

namespace wc::online {

namespace {

constexpr std::size_t MAX_STORE_NAME = 64;
constexpr std::size_t DOCUMENT_ID_LENGTH = 24;

// A find's reply: {"documents":[DOC, ...]}, each DOC a JSON object.
Result<CloudResponse> ReadDocuments(const HttpReply& reply) {
    static constexpr std::string_view WHAT = "a list of documents";
    const Result<Json> object = ReadObject(reply, WHAT);
    if (!object.Ok()) return object.Failure();
    const auto list = object.Value().find("documents");
    // A missing list is an error, while an empty one is a success with no documents.
    if (list == object.Value().end() || !list->is_array()) return BadReply(WHAT, reply.status);
    CloudResponse response;
    response.rawText = reply.body;
    for (const Json& document : *list) {
        if (!document.is_object()) return BadReply(WHAT, reply.status);
        // Each document is written anew as compact text, so its spacing may differ from the same
        // part of `rawText`.
        response.documents.push_back(JsonText(document));
    }
    return response;
}

// A save's or put's reply: {"id":ID,"created":true|false}.
Result<CloudResponse> ReadSaved(const HttpReply& reply) {
    static constexpr std::string_view WHAT = "a saved document's id";
    const Result<Json> object = ReadObject(reply, WHAT);
    if (!object.Ok()) return object.Failure();
    auto id = StringMember(object.Value(), "id");
    const auto created = BoolMember(object.Value(), "created");
    // `created` is an optional bool: this tests whether it was present, so a reply with
    // "created":false is accepted.
    if (!id || !IsDocumentId(*id) || !created) return BadReply(WHAT, reply.status);
    CloudResponse response;
    response.rawText = reply.body;
    response.saved = SavedDocument{std::move(*id), *created};
    return response;
}

// A fetch by id: the raw text, handed on untouched once it is seen to be the server's envelope (a JSON object
// holding "reply").
Result<CloudResponse> ReadRaw(const HttpReply& reply) {
    static constexpr std::string_view WHAT = "a document's envelope";
    const Result<Json> object = ReadObject(reply, WHAT);
    if (!object.Ok()) return object.Failure();
    const auto inner = object.Value().find("reply");
    // The envelope is checked but not cut: {"reply":{}} passes, {"reply":[]} does not.
    if (inner == object.Value().end() || !inner->is_object()) return BadReply(WHAT, reply.status);
    CloudResponse response;
    response.rawText = reply.body;
    return response;
}

// `text` as a JSON object, or none.
std::optional<Json> DocumentObject(const std::string& text) {
    // Unparsable text gives a discarded value rather than an exception, and so ends as none, like
    // an array or a number.
    Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return std::nullopt;
    return document;
}

Error NotADocument() {
    return {ErrorKind::Refused, 0, "the document is not a JSON object"};
}
Error NotAPlace() {
    return {ErrorKind::Refused, 0, "not a database, collection or document id the server takes"};
}

} // namespace

bool IsStoreName(std::string_view name) {
    // The cast matters: isalnum is undefined for most negative values, which a plain char may hold
    // for bytes above 0x7f.
    return !name.empty() && name.size() <= MAX_STORE_NAME &&
           std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsDocumentId(std::string_view id) {
    return id.size() == DOCUMENT_ID_LENGTH &&
           std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string StorageService::CollectionPath(std::string_view db, std::string_view collection, std::string_view rest) {
    // An empty path is the callers' sign of a bad name. `rest` is appended unchecked, so a caller
    // that puts an id in it has to check the id itself.
    if (!IsStoreName(db) || !IsStoreName(collection)) return {};
    // For db "game", collection "levels" and rest "/find" this gives
    // /v1/documents/game/levels/find.
    return "/v1/documents/" + std::string(db) + "/" + std::string(collection) + std::string(rest);
}

Ticket StorageService::Find(const std::string& db, const std::string& collection, const std::string& key,
                            const std::string& value, CloudCallbackPtr callback) {
    const std::string path = CollectionPath(db, collection, "/find");
    if (path.empty()) return FailCloudRequest(m_Backend, NotAPlace(), std::move(callback));
    // Session() gives null while nobody is signed in; it is tested here because the call below
    // passes the pointer on as its bearer.
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    // The key and value travel in the body, where JSON escaping handles quotes, so they need no
    // check like the names in the path.
    const ApiCall call{.method = "POST",
                       .pathAndQuery = path,
                       .body = JsonText({{"key", key}, {"value", value}}),
                       .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadDocuments, std::move(callback));
}

Ticket StorageService::SaveOrUpdate(const std::string& db, const std::string& collection, const std::string& key,
                                    const std::string& value, const std::string& documentJson,
                                    CloudCallbackPtr callback) {
    const std::string path = CollectionPath(db, collection, "/save");
    if (path.empty()) return FailCloudRequest(m_Backend, NotAPlace(), std::move(callback));
    // Parsed rather than pasted in as text, so the document is nested in the body as an object and
    // not as a quoted string.
    std::optional<Json> document = DocumentObject(documentJson);
    if (!document) return FailCloudRequest(m_Backend, NotADocument(), std::move(callback));
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    const ApiCall call{.method = "POST",
                       .pathAndQuery = path,
                       .body = JsonText({{"key", key}, {"value", value}, {"document", std::move(*document)}}),
                       .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadSaved, std::move(callback));
}

Ticket StorageService::FetchById(const std::string& db, const std::string& collection, const std::string& id,
                                 CloudCallbackPtr callback) {
    const std::string path = CollectionPath(db, collection, "/by-id/" + id);
    // The path already holds the unchecked id here; testing the id before the path is used keeps
    // one such as "../x" from being sent.
    if (path.empty() || !IsDocumentId(id)) return FailCloudRequest(m_Backend, NotAPlace(), std::move(callback));
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    const ApiCall call{.method = "GET", .pathAndQuery = path, .body = {}, .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadRaw, std::move(callback));
}

Ticket StorageService::PutById(const std::string& db, const std::string& collection, const std::string& id,
                               const std::string& documentJson, CloudCallbackPtr callback) {
    const std::string path = CollectionPath(db, collection, "/by-id/" + id);
    if (path.empty() || !IsDocumentId(id)) return FailCloudRequest(m_Backend, NotAPlace(), std::move(callback));
    const std::optional<Json> document = DocumentObject(documentJson);
    if (!document) return FailCloudRequest(m_Backend, NotADocument(), std::move(callback));
    if (!m_Session->Session()) return FailCloudRequest(m_Backend, NotSignedIn(), std::move(callback));
    // Unlike in SaveOrUpdate, the document is the whole body, with no key or value around it. Its
    // members keep their order, as Json is an ordered type.
    const ApiCall call{
        .method = "PUT", .pathAndQuery = path, .body = JsonText(*document), .bearer = m_Session->Session()};
    return SendCloudRequest(m_Backend, call, ReadSaved, std::move(callback));
}

} // namespace wc::online
