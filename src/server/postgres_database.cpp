#include "server/postgres_database.h"

#include <algorithm>
#include <fmt/format.h>
#include <pqxx/pqxx>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace wc::server {
namespace {

// Our statements number their parameters as `?1`; PostgreSQL writes them `$1`. No statement holds a `?` otherwise.
std::string PostgresText(std::string_view sql) {
    std::string text(sql);
    for (char& c : text) {
        if (c == '?') c = '$';
    }
    return text;
}

std::string AsText(const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return std::get<std::string>(value);
}

} // namespace

struct PostgresDatabase::Connection {
    explicit Connection(const std::string& url) : link(url) {}
    pqxx::connection link;
};

PostgresDatabase::PostgresDatabase(const std::string& url) : url_(url) {
    Connect();
}

PostgresDatabase::~PostgresDatabase() = default;

void PostgresDatabase::Connect() {
    statements_.clear(); // prepared statements belong to the connection they were prepared on
    try {
        connection_ = std::make_unique<Connection>(url_);
    } catch (const std::exception& error) {
        // libpq's message names the host and the user, never the password; it comes on several lines.
        std::string message = error.what();
        std::replace_if(message.begin(), message.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
        while (!message.empty() && message.back() == ' ')
            message.pop_back();
        throw std::runtime_error(fmt::format("cannot reach the PostgreSQL store: {}", message));
    }
}

pqxx::connection_base& PostgresDatabase::Link() {
    if (!connection_ || !connection_->link.is_open()) {
        spdlog::warn("the PostgreSQL store's connection was lost: connecting again");
        connection_.reset();
        Connect();
    }
    return connection_->link;
}

const std::string& PostgresDatabase::Prepared(std::string_view sql) {
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        const std::string name = fmt::format("s{}", statements_.size());
        Link().prepare(name, PostgresText(sql));
        found = statements_.emplace(std::string(sql), name).first;
    }
    return found->second;
}

std::vector<SqlRow> PostgresDatabase::RunIn(pqxx::transaction_base& transaction, std::string_view sql,
                                            std::span<const SqlValue> parameters) {
    pqxx::result result;
    if (parameters.empty()) {
        // Schema and transaction statements carry no values (and cannot be prepared).
        result = transaction.exec(std::string(sql));
    } else {
        std::vector<std::string> values;
        values.reserve(parameters.size());
        for (const SqlValue& value : parameters)
            values.push_back(AsText(value));
        result = transaction.exec_prepared(Prepared(sql), pqxx::prepare::make_dynamic_params(values));
    }
    std::vector<SqlRow> rows;
    rows.reserve(result.size());
    for (const pqxx::row& row : result) {
        SqlRow& out = rows.emplace_back();
        for (const pqxx::field& field : row)
            out.emplace_back(field.is_null() ? "" : field.c_str());
    }
    return rows;
}

std::vector<SqlRow> PostgresDatabase::Run(std::string_view sql, std::span<const SqlValue> parameters) {
    if (current_ != nullptr) return RunIn(*current_, sql, parameters);
    pqxx::nontransaction alone(Link()); // autocommit: the statement is committed when it returns
    return RunIn(alone, sql, parameters);
}

void PostgresDatabase::Together(const std::function<void()>& work) {
    pqxx::work transaction(Link());
    current_ = &transaction;
    try {
        work();
    } catch (...) {
        current_ = nullptr;
        throw; // the transaction rolls back as it goes out of scope
    }
    current_ = nullptr;
    transaction.commit();
}

} // namespace wc::server
