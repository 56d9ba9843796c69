#include "server/sqlite_database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <stdexcept>

namespace wc::server {
namespace {

// Long enough to wait out a backup tool reading the file at the same moment.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file) {
    try {
        db_ = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db_->setBusyTimeout(kBusyTimeoutMs);
        // WAL lets readers go on while a write commits; FULL syncs the log at every commit, which is what makes an
        // answered write durable (NORMAL would only keep the file consistent, and could lose the last commits).
        const std::string mode = db_->execAndGet("PRAGMA journal_mode=WAL").getString();
        if (mode != "wal") throw std::runtime_error("the file system does not allow write-ahead logging");
        db_->exec("PRAGMA synchronous=FULL");
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("store {}: {}", file.string(), error.what()));
    }
}

SqliteDatabase::~SqliteDatabase() = default;

SQLite::Statement& SqliteDatabase::Prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        found =
            statements_.emplace(std::string(sql), std::make_unique<SQLite::Statement>(*db_, std::string(sql))).first;
    }
    return *found->second;
}

std::vector<SqlRow> SqliteDatabase::Run(std::string_view sql, std::span<const SqlValue> parameters) {
    SQLite::Statement& statement = Prepared(sql);
    statement.reset();
    statement.clearBindings();
    int index = 1;
    for (const SqlValue& value : parameters) {
        std::visit([&](const auto& v) { statement.bind(index, v); }, value);
        ++index;
    }
    std::vector<SqlRow> rows;
    try {
        while (statement.executeStep()) {
            SqlRow& row = rows.emplace_back();
            for (int column = 0; column < statement.getColumnCount(); ++column) {
                row.emplace_back(statement.getColumn(column).getText());
            }
        }
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return rows;
}

void SqliteDatabase::Together(const std::function<void()>& work) {
    Run("BEGIN IMMEDIATE", {});
    try {
        work();
    } catch (...) {
        Run("ROLLBACK", {});
        throw;
    }
    Run("COMMIT", {});
}

} // namespace wc::server
