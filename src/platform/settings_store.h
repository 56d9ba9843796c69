#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace SQLite {
class Database;
class Statement;
} // namespace SQLite

namespace wc::platform {

// The player's settings and progress (coins, stars, scores, options): named integers and strings in one file that
// outlives the game, so it is written to disk before every setter returns and is never thrown away. A key holds
// one kind of value at a time; reading it as the other kind answers the default, as the game expects.
// A damaged file is moved aside with a warning and a new store started in its place; a file that is only out of
// reach (a folder or a pipe in its place, no right to open it) is left where it is. A write the disk refuses is
// logged and leaves the earlier value, so the game itself never sees a storage error; writes that belong together
// (everything the end of a level stores) are made in one go, so that a crash between them cannot leave half.
// Use it from one thread.
class SettingsStore {
public:
    using Value = std::variant<std::int64_t, std::string>;

    // The store in the file, made (with its folders) when missing; a damaged file is set aside for a fresh store.
    // Null only when no store can be had there at all (the folder cannot be written, the file cannot be opened); why
    // is written to `problem` when one is given, else to the log.
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& file, std::string* problem = nullptr);

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    SettingsStore(SettingsStore&&) = delete;
    SettingsStore& operator=(SettingsStore&&) = delete;

    // The integer under the key, or the default when there is none, it is a string, or it does not fit an int.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // Stores an integer under the key, replacing whatever was there; answers whether the store took it.
    bool SetInt(std::string_view key, int value);
    // The string under the key, or the default when there is none or it is an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Stores a string under the key, replacing whatever was there; answers whether the store took it.
    bool SetString(std::string_view key, std::string_view value);
    // Whether anything is stored under the key.
    bool HasKey(std::string_view key) const;
    // Forgets the key; answers whether the store took it.
    bool DeleteKey(std::string_view key);
    // Forgets every key; answers whether the store took it.
    bool DeleteAll();
    // Whatever is stored under the key, of either kind.
    std::optional<Value> Get(std::string_view key) const;

    // Runs `writes`, and everything they store lands at once: a crash or a kill part-way leaves all of it or none,
    // and a write refused on the way leaves none (the later ones are not tried). Reads within see the writes before
    // them. Called within another, it joins that one. Answers whether it all landed.
    bool WriteTogether(const std::function<void()>& writes);

private:
    SettingsStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file);
    // Runs one write; false, with one line in the log, when it is refused.
    bool Write(const char* sql, std::string_view what, std::string_view key,
               const std::function<void(SQLite::Statement&)>& bind);
    void EndTogether(bool keep);

    std::unique_ptr<SQLite::Database> db_;
    mutable std::unique_ptr<SQLite::Statement> select_; // the read of one value, prepared on first use
    std::filesystem::path file_;
    int togetherDepth_ = 0;       // how many `WriteTogether` calls are under way
    bool togetherFailed_ = false; // a write within them was refused: none of them lands
};

} // namespace wc::platform
