#pragma once
// Cloud documents: JSON objects kept by database and collection, for the signed-in user's session. Finds answer the
// documents' JSON texts; the fetch by id answers the server's raw text untouched, envelope and all, for the caller
// to cut. Database and collection names (1 to 64 letters, digits or '_') and document ids (24 lower-case hex
// digits) are checked before anything is sent; a request without a signed-in user is refused without a request.
#include "online/backend.h"
#include "online/cloud_callback.h"
#include "online/cloud_session.h"

#include <memory>
#include <string>
#include <string_view>

namespace wc::online {

class StorageService {
public:
    StorageService(Backend& backend, std::shared_ptr<const CloudSession> session)
        : m_Backend(backend), m_Session(std::move(session)) {}

    // Every document of `db`/`collection` whose member `key` is the string `value`, oldest first
    // (`response.documents`; empty when there are none).
    Ticket Find(const std::string& db, const std::string& collection, const std::string& key, const std::string& value,
                CloudCallbackPtr callback);
    // Replaces the first document whose `key` is `value` with `documentJson` (a JSON object's text), or adds it
    // (`response.saved`).
    Ticket SaveOrUpdate(const std::string& db, const std::string& collection, const std::string& key,
                        const std::string& value, const std::string& documentJson, CloudCallbackPtr callback);
    // The raw reply text for document `id` (`response.rawText`).
    Ticket FetchById(const std::string& db, const std::string& collection, const std::string& id,
                     CloudCallbackPtr callback);
    // Puts `documentJson` under `id` (administrators only; `response.saved`).
    Ticket PutById(const std::string& db, const std::string& collection, const std::string& id,
                   const std::string& documentJson, CloudCallbackPtr callback);

private:
    // The path of `db`/`collection` followed by `rest`, or empty when a name is not one the server takes.
    static std::string CollectionPath(std::string_view db, std::string_view collection, std::string_view rest);

    Backend& m_Backend;
    std::shared_ptr<const CloudSession> m_Session;
};

// Whether `name` can name a database or a collection.
bool IsStoreName(std::string_view name);
// Whether `id` can be a document id.
bool IsDocumentId(std::string_view id);

} // namespace wc::online
