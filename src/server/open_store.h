#pragma once

#include "server/store.h"

#include <filesystem>
#include <memory>
#include <string>

namespace wc::server {

// The embedded store's file in the data folder.
inline constexpr const char* kStoreFileName = "store.sqlite";

// The server's store: PostgreSQL when a `postgresql://` URL is given, else the SQLite file in the data folder (made,
// with the folder, when missing). Throws `std::runtime_error` with one line when neither can be had.
std::unique_ptr<Store> OpenStore(const std::filesystem::path& dataDir, const std::string& postgresUrl);

} // namespace wc::server
