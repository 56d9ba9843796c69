#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace SQLite {
class Database;
} // namespace SQLite

namespace wc::platform {

// The player's settings and progress (coins, stars, scores, options): named integers and strings in one file that
// outlives the game, so it is written to disk before every setter returns and is never thrown away. A key holds
// one kind of value at a time; reading it as the other kind answers the default, as the game expects.
// A damaged file is moved aside with a warning and a new store started in its place, and a write the disk refuses
// is logged and leaves the earlier value, so the game itself never sees a storage error. Use it from one thread.
class SettingsStore {
public:
    using Value = std::variant<std::int64_t, std::string>;

    // The store in the file, made (with its folders) when missing; a damaged file is set aside for a fresh store.
    // Null only when no store can be had there at all (for example the folder cannot be written).
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = delete;
    SettingsStore& operator=(SettingsStore&&) = delete;

    // The integer under the key, or the default when there is none, it is a string, or it does not fit an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores an integer under the key, replacing whatever was there.
    void SetInt(std::string_view key, int value);
    // The string under the key, or the default when there is none or it is an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores a string under the key, replacing whatever was there.
    void SetString(std::string_view key, std::string_view value);
    // Whether anything is stored under the key.
    bool HasKey(std::string_view key) const;
    // Forgets the key.
    void DeleteKey(std::string_view key);
    // Forgets every key.
    void DeleteAll();
    // Whatever is stored under the key, of either kind.
    std::optional<Value> Get(std::string_view key) const;

private:
    SettingsStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file);

    std::unique_ptr<SQLite::Database> db_;
    std::filesystem::path file_;
};

} // namespace wc::platform
