#pragma once

#include "server/sql_database.h"

#include <filesystem>
#include <map>
#include <memory>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace wc::server {

// The embedded store's connection: one SQLite file in write-ahead-log mode with synchronous=FULL, so every commit
// is on the disk (log synced) before the call returns; a crash or a power cut loses no acknowledged write. Each
// statement is prepared once and kept.
class SqliteDatabase final : public SqlDatabase {
public:
    // The database in the file, made when missing; throws `std::runtime_error` when it cannot be opened or set up.
    explicit SqliteDatabase(const std::filesystem::path& file);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
    SqliteDatabase(SqliteDatabase&&) = delete;
    SqliteDatabase& operator=(SqliteDatabase&&) = delete;

    std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlValue> parameters) override;
    void Together(const std::function<void()>& work) override;
    std::string_view SerialKeyType() const override { return "INTEGER"; }

private:
    SQLite::Statement& Prepared(std::string_view sql);

    std::unique_ptr<SQLite::Database> db_;
    std::map<std::string, std::unique_ptr<SQLite::Statement>, std::less<>> statements_;
};

} // namespace wc::server
