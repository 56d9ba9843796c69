#pragma once

#include "server/sql_database.h"
#include "server/store.h"

#include <initializer_list>
#include <memory>
#include <mutex>

namespace wc::server {

// The store on an SQL database: one table each for accounts, sessions, documents, the documents' string members
// (the index that finds them by key and value, with no JSON function in a query), push devices and push messages.
// The same statements serve SQLite and PostgreSQL. A mutex lets one call at a time reach the connection.
class SqlStore final : public Store {
public:
    // The store on that connection, its tables made when missing; throws when the database refuses them.
    explicit SqlStore(std::unique_ptr<SqlDatabase> database);

    bool AddAccount(const Account& account) override;
    void PutAccount(const Account& account) override;
    std::optional<Account> FindAccount(std::string_view userName) override;
    void AddSession(std::string_view sessionDigest, std::string_view userName, std::int64_t expires,
                    std::int64_t now) override;
    std::optional<std::string> SessionUser(std::string_view sessionDigest, std::int64_t now) override;
    std::vector<std::string> FindDocuments(DocumentPlace place, std::string_view key, std::string_view value) override;
    Saved SaveDocument(DocumentPlace place, std::string_view key, std::string_view value, const Document& document,
                       std::string_view newId) override;
    std::optional<std::string> DocumentById(DocumentPlace place, std::string_view id) override;
    Saved PutDocument(DocumentPlace place, std::string_view id, const Document& document) override;
    int AddPushDevice(std::string_view tokenDigest, std::string_view userName, std::string_view deviceType,
                      std::int64_t expires, std::int64_t now) override;
    int QueuePush(const std::optional<std::string>& userName, std::string_view message, std::int64_t now) override;
    std::vector<std::string> TakePushes(std::string_view tokenDigest) override;

private:
    std::vector<SqlRow> Run(std::string_view sql, std::initializer_list<SqlValue> parameters);
    // Adds a new document row with its members; answers its row key.
    std::string Insert(DocumentPlace place, std::string_view id, const Document& document);
    // Replaces the text and members of the document row.
    void Replace(DocumentPlace place, const std::string& row, const Document& document);

    std::unique_ptr<SqlDatabase> database_;
    std::mutex mutex_;
};

} // namespace wc::server
