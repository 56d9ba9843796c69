#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wc::server {

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::string>;

// One connection to an SQL database, as the store needs it: statements written with numbered parameters (`?1`,
// `?2`, ...) whose values are always bound, never spliced into the text, and transactions that are durable once
// they commit. The store serialises its calls, so an implementation serves one caller at a time.
class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;

    // Runs one statement with its parameters and answers its rows, every column as text (NULL as empty). Outside
    // `Together` the statement commits by itself. Throws `std::runtime_error` when the database refuses it.
    virtual std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlValue> parameters) = 0;
    // Runs `work` as one transaction: committed durably before this returns, or rolled back when `work` throws (the
    // exception goes on).
    virtual void Together(const std::function<void()>& work) = 0;
    // The column type of a 64-bit key that numbers the rows in the order they were added.
    virtual std::string_view SerialKeyType() const = 0;
};

} // namespace wc::server
