/*
 * Picks the database behind the store from the URL alone: any non-empty URL means PostgreSQL, an
 * empty one the SQLite file. Both are wrapped in the same SqlStore.
 */
#include "server/open_store.h"

#include "server/postgres_database.h"
#include "server/sql_store.h"
#include "server/sqlite_database.h"

#include <fmt/format.h>
#include <stdexcept>

namespace wc::server {

std::unique_ptr<Store> OpenStore(const std::filesystem::path& dataDir, const std::string& postgresUrl) {
    if (!postgresUrl.empty()) {
        if (!postgresUrl.starts_with("postgresql://") && !postgresUrl.starts_with("postgres://")) {
            // A mistyped URL stops here instead of falling back to SQLite.
            throw std::runtime_error("--store takes a postgresql:// URL");
        }
        return std::make_unique<SqlStore>(std::make_unique<PostgresDatabase>(postgresUrl));
    }
    std::error_code error;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(dataDir, error);
    if (error)
        throw std::runtime_error(fmt::format("cannot make the data folder {}: {}", dataDir.string(), error.message()));
    return std::make_unique<SqlStore>(std::make_unique<SqliteDatabase>(dataDir / kStoreFileName));
}

} // namespace wc::server
