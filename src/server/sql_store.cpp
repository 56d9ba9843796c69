/*
 * Keeps the server's accounts, sessions, documents and push messages in SQL tables, with every
 * query a fixed statement whose numbered parameters are bound in order. Each public call takes the
 * one mutex, turns its arguments into parameters and reads the answer from rows of text by column
 * position. Calls that need several statements run them inside Together, so they take effect as a
 * whole or not at all. A document is one row in documents plus one row in members for each string
 * member, joined by row_key; lookups by member go through members and writes must keep the two in
 * step.
 */
#include "server/sql_store.h"

#include <array>
#include <fmt/format.h>
#include <string>

namespace wc::server {
namespace {

// `{key}` stands for the connection's own serial key type.
constexpr std::array kSchema = {
    "CREATE TABLE IF NOT EXISTS accounts (user_name TEXT PRIMARY KEY, email TEXT NOT NULL, "
    "password_hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sessions (digest TEXT PRIMARY KEY, user_name TEXT NOT NULL, expires BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires)",
    "CREATE TABLE IF NOT EXISTS documents (row_key {key}, db TEXT NOT NULL, coll TEXT NOT NULL, id TEXT NOT NULL, "
    "body TEXT NOT NULL, UNIQUE (db, coll, id))",
    "CREATE TABLE IF NOT EXISTS members (db TEXT NOT NULL, coll TEXT NOT NULL, name TEXT NOT NULL, "
    "value TEXT NOT NULL, row_key BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS members_by_value ON members (db, coll, name, value, row_key)",
    "CREATE INDEX IF NOT EXISTS members_by_row ON members (row_key)",
    "CREATE TABLE IF NOT EXISTS push_devices (digest TEXT PRIMARY KEY, user_name TEXT NOT NULL, "
    "device_type TEXT NOT NULL, expires BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS push_devices_by_user ON push_devices (user_name)",
    "CREATE TABLE IF NOT EXISTS push_messages (row_key {key}, digest TEXT NOT NULL, message TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS push_messages_by_device ON push_messages (digest, row_key)",
};

// A taken name makes the insert do nothing, and then RETURNING yields no row; AddAccount tells the
// two cases apart by that alone.
constexpr const char* kAddAccount = "INSERT INTO accounts (user_name, email, password_hash) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT (user_name) DO NOTHING RETURNING user_name";
constexpr const char* kPutAccount = "INSERT INTO accounts (user_name, email, password_hash) VALUES (?1, ?2, ?3) "
                                    "ON CONFLICT (user_name) DO UPDATE SET email = excluded.email, "
                                    "password_hash = excluded.password_hash";
// FindAccount reads these columns by position, so their order here must match the order it fills
// Account in.
constexpr const char* kFindAccount = "SELECT user_name, email, password_hash FROM accounts WHERE user_name = ?1";
// The bound is the exact opposite of the one in kSessionUser: a session that expires at 1000 is
// still found at 999, and at 1000 it is both unknown and ready for deletion.
constexpr const char* kForgetExpiredSessions = "DELETE FROM sessions WHERE expires <= ?1";
constexpr const char* kAddSession = "INSERT INTO sessions (digest, user_name, expires) VALUES (?1, ?2, ?3)";
constexpr const char* kSessionUser = "SELECT user_name FROM sessions WHERE digest = ?1 AND expires > ?2";
// Row keys grow with each insert, so ordering by them gives oldest first. The members_by_value
// index ends in row_key and can deliver that order itself.
constexpr const char* kFindDocuments =
    "SELECT d.body FROM members m JOIN documents d ON d.row_key = m.row_key "
    "WHERE m.db = ?1 AND m.coll = ?2 AND m.name = ?3 AND m.value = ?4 ORDER BY m.row_key";
// Same match and order as kFindDocuments, so the document that SaveDocument replaces is the first
// one FindDocuments would list.
constexpr const char* kFirstDocument =
    "SELECT d.row_key, d.id FROM members m JOIN documents d ON d.row_key = m.row_key "
    "WHERE m.db = ?1 AND m.coll = ?2 AND m.name = ?3 AND m.value = ?4 ORDER BY m.row_key LIMIT 1";
constexpr const char* kDocumentById = "SELECT body FROM documents WHERE db = ?1 AND coll = ?2 AND id = ?3";
constexpr const char* kDocumentRow = "SELECT row_key FROM documents WHERE db = ?1 AND coll = ?2 AND id = ?3";
constexpr const char* kInsertDocument =
    "INSERT INTO documents (db, coll, id, body) VALUES (?1, ?2, ?3, ?4) RETURNING row_key";
// Neither the id nor the row key changes, so a replaced document keeps its age and its place in
// the oldest-first order.
constexpr const char* kUpdateDocument = "UPDATE documents SET body = ?2 WHERE row_key = ?1";
constexpr const char* kForgetMembers = "DELETE FROM members WHERE row_key = ?1";
constexpr const char* kAddMember = "INSERT INTO members (db, coll, name, value, row_key) VALUES (?1, ?2, ?3, ?4, ?5)";
// The digest is the key, so a device that registers again updates its one row and is not counted
// twice.
constexpr const char* kAddPushDevice =
    "INSERT INTO push_devices (digest, user_name, device_type, expires) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (digest) DO UPDATE SET user_name = excluded.user_name, device_type = excluded.device_type, "
    "expires = excluded.expires";
constexpr const char* kCountPushDevices = "SELECT COUNT(*) FROM push_devices WHERE user_name = ?1 AND expires > ?2";
// Writes one message row per device of the user that has not expired. The cast gives the message
// parameter a type, since in a select list no column is compared with it. RETURNING yields one row
// per message queued, which QueuePush counts.
constexpr const char* kQueueUserPush =
    "INSERT INTO push_messages (digest, message) "
    "SELECT digest, CAST(?2 AS TEXT) FROM push_devices WHERE user_name = ?1 AND expires > ?3 RETURNING row_key";
constexpr const char* kQueueEveryonePush =
    "INSERT INTO push_messages (digest, message) "
    "SELECT digest, CAST(?1 AS TEXT) FROM push_devices WHERE expires > ?2 RETURNING row_key";
constexpr const char* kWaitingPushes = "SELECT row_key, message FROM push_messages WHERE digest = ?1 ORDER BY row_key";
// The upper bound limits the deletion to messages that were read; one queued with a higher key
// stays for the next call.
constexpr const char* kForgetPushes = "DELETE FROM push_messages WHERE digest = ?1 AND row_key <= ?2";

} // namespace

// Takes no lock, since no other thread can hold the store before it is built. The statements run
// on every start and rely on IF NOT EXISTS to leave existing tables and their rows alone.
SqlStore::SqlStore(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {
    // With SQLite this gives "INTEGER PRIMARY KEY", which makes row_key the table's rowid, so
    // inserts may leave the column out and have it numbered.
    const std::string key = fmt::format("{} PRIMARY KEY", database_->SerialKeyType());
    // One transaction for the whole schema: if a statement fails, the exception leaves the
    // constructor and no half of the tables stays behind.
    database_->Together([&] {
        for (const char* statement : kSchema) {
            std::string sql = statement;
            // Only the first placeholder is replaced, so a statement may hold one at most; 5 is
            // the length of "{key}".
            if (const std::size_t at = sql.find("{key}"); at != std::string::npos) sql.replace(at, 5, key);
            database_->Run(sql, {});
        }
    });
}

// Does not lock: the caller must already hold mutex_. The mutex is not recursive, so for the same
// reason no public method may call another one. The span points into the initializer list, which
// lives until the call returns.
std::vector<SqlRow> SqlStore::Run(std::string_view sql, std::initializer_list<SqlValue> parameters) {
    return database_->Run(sql, std::span<const SqlValue>(parameters.begin(), parameters.size()));
}

// Test and insert are one statement, so of two callers adding the same name just one gets true.
bool SqlStore::AddAccount(const Account& account) {
    const std::scoped_lock lock(mutex_);
    return !Run(kAddAccount, {account.userName, account.email, account.passwordHash}).empty();
}

void SqlStore::PutAccount(const Account& account) {
    const std::scoped_lock lock(mutex_);
    Run(kPutAccount, {account.userName, account.email, account.passwordHash});
}

std::optional<Account> SqlStore::FindAccount(std::string_view userName) {
    const std::scoped_lock lock(mutex_);
    const std::vector<SqlRow> rows = Run(kFindAccount, {std::string(userName)});
    if (rows.empty()) return std::nullopt;
    return Account{.userName = rows[0][0], .email = rows[0][1], .passwordHash = rows[0][2]};
}

void SqlStore::AddSession(std::string_view sessionDigest, std::string_view userName, std::int64_t expires,
                          std::int64_t now) {
    const std::scoped_lock lock(mutex_);
    // Clearing out and adding are one transaction. A digest that is already present breaks the
    // primary key; the call then throws and the expired sessions stay too.
    database_->Together([&] {
        Run(kForgetExpiredSessions, {now});
        Run(kAddSession, {std::string(sessionDigest), std::string(userName), expires});
    });
}

// Expired rows remain until the next AddSession, so the query has to test the time itself.
std::optional<std::string> SqlStore::SessionUser(std::string_view sessionDigest, std::int64_t now) {
    const std::scoped_lock lock(mutex_);
    const std::vector<SqlRow> rows = Run(kSessionUser, {std::string(sessionDigest), now});
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
}

std::vector<std::string> SqlStore::FindDocuments(DocumentPlace place, std::string_view key, std::string_view value) {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> texts;
    // The loop owns the returned rows, so each body can be moved out of its row without a copy.
    for (SqlRow& row : Run(kFindDocuments, {std::string(place.database), std::string(place.collection),
                                            std::string(key), std::string(value)})) {
        texts.push_back(std::move(row[0]));
    }
    return texts;
}

// Call it with mutex_ held and inside Together: a failure between the statements would otherwise
// leave a document that is found by id but not by its members. A document with two string members
// makes one documents row and two members rows.
std::string SqlStore::Insert(DocumentPlace place, std::string_view id, const Document& document) {
    // RETURNING gives the new row key as text. Should no row come back, at() throws and the
    // surrounding transaction is undone.
    const std::string row = Run(kInsertDocument, {std::string(place.database), std::string(place.collection),
                                                  std::string(id), document.text})
                                .at(0)
                                .at(0);
    for (const auto& [name, value] : document.members) {
        Run(kAddMember, {std::string(place.database), std::string(place.collection), name, value, row});
    }
    return row;
}

// Needs the same lock and transaction as Insert.
void SqlStore::Replace(DocumentPlace place, const std::string& row, const Document& document) {
    Run(kUpdateDocument, {row, document.text});
    // The old members must go before the new ones are added, or the document would still be found
    // by values it no longer has.
    Run(kForgetMembers, {row});
    for (const auto& [name, value] : document.members) {
        Run(kAddMember, {std::string(place.database), std::string(place.collection), name, value, row});
    }
}

Saved SqlStore::SaveDocument(DocumentPlace place, std::string_view key, std::string_view value,
                             const Document& document, std::string_view newId) {
    const std::scoped_lock lock(mutex_);
    Saved saved;
    // Lookup and write share a transaction, so the row found is still the oldest match when it is
    // written. If rows 4 and 9 both match, row 4 gets the new text and its id is answered, while
    // row 9 stays as it is.
    database_->Together([&] {
        const std::vector<SqlRow> first =
            Run(kFirstDocument,
                {std::string(place.database), std::string(place.collection), std::string(key), std::string(value)});
        if (first.empty()) {
            // A newId already used in this collection breaks the UNIQUE constraint, so the call
            // throws and nothing is written.
            Insert(place, newId, document);
            saved = Saved{.id = std::string(newId), .created = true};
        } else {
            Replace(place, first[0][0], document);
            // The document keeps its own id; newId goes unused.
            saved = Saved{.id = first[0][1], .created = false};
        }
    });
    return saved;
}

std::optional<std::string> SqlStore::DocumentById(DocumentPlace place, std::string_view id) {
    const std::scoped_lock lock(mutex_);
    std::vector<SqlRow> rows =
        Run(kDocumentById, {std::string(place.database), std::string(place.collection), std::string(id)});
    if (rows.empty()) return std::nullopt;
    // An element of a vector is not moved on return by itself, so the move is explicit and rows is
    // not const.
    return std::move(rows[0][0]);
}

Saved SqlStore::PutDocument(DocumentPlace place, std::string_view id, const Document& document) {
    const std::scoped_lock lock(mutex_);
    Saved saved{.id = std::string(id), .created = false};
    database_->Together([&] {
        const std::vector<SqlRow> rows =
            Run(kDocumentRow, {std::string(place.database), std::string(place.collection), std::string(id)});
        // No row under this id means an insert; otherwise that row is replaced and created stays
        // false.
        saved.created = rows.empty();
        if (saved.created) {
            Insert(place, id, document);
        } else {
            Replace(place, rows[0][0], document);
        }
    });
    return saved;
}

int SqlStore::AddPushDevice(std::string_view tokenDigest, std::string_view userName, std::string_view deviceType,
                            std::int64_t expires, std::int64_t now) {
    const std::scoped_lock lock(mutex_);
    int count = 0;
    database_->Together([&] {
        Run(kAddPushDevice, {std::string(tokenDigest), std::string(userName), std::string(deviceType), expires});
        // Counted after the upsert, so the device just added is included when its expiry lies
        // after now. The count arrives as text.
        count = std::stoi(Run(kCountPushDevices, {std::string(userName), now}).at(0).at(0));
    });
    return count;
}

int SqlStore::QueuePush(const std::optional<std::string>& userName, std::string_view message, std::int64_t now) {
    const std::scoped_lock lock(mutex_);
    // The two statements number their parameters differently: the user comes first in one, while
    // the other starts with the message. A single statement is atomic by itself, so no Together is
    // needed.
    const std::vector<SqlRow> queued = userName ? Run(kQueueUserPush, {*userName, std::string(message), now})
                                                : Run(kQueueEveryonePush, {std::string(message), now});
    return static_cast<int>(queued.size());
}

std::vector<std::string> SqlStore::TakePushes(std::string_view tokenDigest) {
    const std::scoped_lock lock(mutex_);
    std::vector<std::string> messages;
    database_->Together([&] {
        const std::vector<SqlRow> rows = Run(kWaitingPushes, {std::string(tokenDigest)});
        // Returning from the lambda only ends the work; the empty transaction still commits and
        // the caller gets an empty list.
        if (rows.empty()) return;
        for (const SqlRow& row : rows)
            messages.push_back(row[1]);
        // Rows come in key order, so the last one holds the highest key: after reading 3, 5 and 8,
        // everything of this device up to 8 is deleted. If that fails, the exception keeps the
        // messages from being handed out and they stay queued.
        Run(kForgetPushes, {std::string(tokenDigest), rows.back()[0]});
    });
    return messages;
}

} // namespace wc::server
