#pragma once

#include "server/sql_database.h"

#include <map>
#include <memory>
#include <string>

namespace pqxx {
class connection_base;
class transaction_base;
} // namespace pqxx

namespace wc::server {

// The shared store's connection: one PostgreSQL connection through libpqxx. Statements with parameters are prepared
// once on the connection and run with their values bound; a statement outside a transaction commits by itself, and
// a transaction commits before `Together` returns, so an answered write is on the server's disk (PostgreSQL's
// synchronous commit, the default, which the store expects to be left on).
//
// A lost connection (PostgreSQL restarted, or the session ended by an administrator) fails the statement that meets
// it; the next statement connects again. Nothing is retried, since a write that met the loss may have committed.
class PostgresDatabase final : public SqlDatabase {
public:
    // Connects to the database at the URL (`postgresql://...`); throws `std::runtime_error` when it cannot.
    explicit PostgresDatabase(const std::string& url);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;
    PostgresDatabase(PostgresDatabase&&) = delete;
    PostgresDatabase& operator=(PostgresDatabase&&) = delete;

    std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlValue> parameters) override;
    void Together(const std::function<void()>& work) override;
    std::string_view SerialKeyType() const override { return "BIGSERIAL"; }

private:
    // Opens the connection (again); throws `std::runtime_error` when it cannot.
    void Connect();
    // The open connection, connecting again first when the last one was lost.
    pqxx::connection_base& Link();
    // The name of the statement prepared for that text, preparing it on first use.
    const std::string& Prepared(std::string_view sql);
    std::vector<SqlRow> RunIn(pqxx::transaction_base& transaction, std::string_view sql,
                              std::span<const SqlValue> parameters);

    struct Connection; // libpqxx's connection, kept out of this header
    std::string url_;
    std::unique_ptr<Connection> connection_;
    pqxx::transaction_base* current_ = nullptr; // the transaction of `Together`, while one runs
    std::map<std::string, std::string, std::less<>> statements_;
};

} // namespace wc::server
