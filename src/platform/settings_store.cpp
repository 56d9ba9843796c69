#include "platform/settings_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <limits>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

// Durability: every setter is its own autocommit transaction (or one of the writes of `WriteTogether`, which share
// one) with synchronous=FULL in TRUNCATE journal mode. In that mode the committed data always lives in the store's
// one file, and the journal is synced as it is emptied, so a commit survives a crash or a power cut the moment the
// call returns. (DELETE mode would need EXTRA to make the journal's removal durable; WAL would keep recent progress
// in a second file that a copy of the save misses.)

namespace wc::platform {
namespace {

constexpr const char* kCreateTable = "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT";
constexpr const char* kSelectValue = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kSelectKey = "SELECT 1 FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDeleteKey = "DELETE FROM settings WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM settings";
// Every statement the store runs: a table that cannot take all of them is not one the store can use.
constexpr std::array kStatements = {kSelectValue, kSelectKey, kUpsert, kDeleteKey, kDeleteAll};

constexpr const char* kExpectedJournalMode = "truncate";
constexpr const char* kInMemory = ":memory:"; // SQLite's name for a store that lives only as long as the run
// Long enough to wait out a tool reading the store at the same moment.
constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps beside the store; they belong to it and move with it.
constexpr std::array<const char*, 3> kSidecarSuffixes = {"-journal", "-wal", "-shm"};
constexpr const char* kSetAsideInfix = ".corrupt-";

// Result codes that say the file itself is damaged, not that the disk or another program is in the way.
constexpr std::array kDamageCodes = {SQLITE_NOTADB, SQLITE_CORRUPT};

enum class Verdict { Usable, Damaged, Unreachable };

struct Attempt {
    Verdict verdict = Verdict::Unreachable;
    std::unique_ptr<SQLite::Database> db;
    std::string reason;
};

bool IsDamageCode(int code) {
    return std::find(kDamageCodes.begin(), kDamageCodes.end(), code) != kDamageCodes.end();
}

bool PathExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

// Checks the opened file through and through; answers why it cannot serve as the store, or nothing.
std::optional<std::string> Inspect(SQLite::Database& db) {
    SQLite::Statement check(db, "PRAGMA quick_check");
    std::string findings;
    while (check.executeStep()) {
        const std::string line = check.getColumn(0).getString();
        if (line != "ok") findings += (findings.empty() ? "" : "; ") + line;
    }
    if (!findings.empty()) return "integrity check failed: " + findings;

    SQLite::Statement schema(db, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'settings' THEN 1 END) "
                                 "FROM sqlite_schema");
    schema.executeStep();
    const int objects = schema.getColumn(0).getInt();
    const int tables = schema.getColumn(1).getInt();
    if (tables == 0) {
        // A new or empty file gets the table; a database of something else is not ours to add to.
        if (objects > 0) return std::string("it holds other tables but no settings table");
        db.exec(kCreateTable);
    }
    for (const char* sql : kStatements) {
        try {
            SQLite::Statement probe(db, sql);
        } catch (const SQLite::Exception& e) {
            return fmt::format("its settings table is unusable: {}", e.what());
        }
    }
    return std::nullopt;
}

// Why something other than a file stands where the store's file should, or nothing: SQLite would take a folder for
// a damaged store and wait for ever on a pipe.
std::optional<std::string> NotAFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(file, error).type();
    if (error || type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular)
        return std::nullopt; // SQLite says what it finds
    if (type == std::filesystem::file_type::directory) return std::string("it is a folder, not a file");
    return std::string("it is not a regular file but a pipe, a device or a socket");
}

// Why SQLite could not open the file: it says only that it could not, the system says why when it can.
std::string CannotOpen(const std::filesystem::path& file, bool existed, const SQLite::Exception& e) {
    const std::filesystem::path target = existed ? file : file.parent_path();
    const int wanted = existed ? R_OK | W_OK : W_OK | X_OK;
    if (!target.empty() && access(target.c_str(), wanted) != 0)
        return fmt::format("it cannot be opened: {}", std::strerror(errno));
    return fmt::format("it cannot be opened: {}", e.what());
}

// Opens the file and judges whether it can be the store, is damaged, or cannot be reached just now. A file the
// system will not open is out of reach, never damaged: it stays where it is for a later run.
Attempt TryOpen(const std::filesystem::path& file) {
    const bool existed = PathExists(file);
    Attempt attempt;
    if (file != kInMemory) {
        if (auto problem = NotAFile(file)) return {Verdict::Unreachable, nullptr, std::move(*problem)};
    }
    try {
        attempt.db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                        kBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        return {Verdict::Unreachable, nullptr, CannotOpen(file, existed, e)};
    }
    try {
        attempt.db->exec("PRAGMA synchronous = FULL");
        const std::string mode = attempt.db->execAndGet("PRAGMA journal_mode = TRUNCATE").getString();
        if (auto problem = Inspect(*attempt.db)) {
            attempt.verdict = Verdict::Damaged;
            attempt.reason = *problem;
            return attempt;
        }
        // A store in memory has no file to journal: nothing of it outlives the run anyway.
        if (mode != kExpectedJournalMode && file != kInMemory) {
            spdlog::warn("settings {} keeps journal mode {} instead of {}", file.string(), mode, kExpectedJournalMode);
        }
        attempt.verdict = Verdict::Usable;
    } catch (const SQLite::Exception& e) {
        attempt.verdict = IsDamageCode(e.getErrorCode()) ? Verdict::Damaged : Verdict::Unreachable;
        attempt.reason = e.what();
    }
    return attempt;
}

// Moves a file to a new name: a rename where it can, else a copy, after which the old file is removed.
bool MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (!error) return true;
    if (!std::filesystem::copy_file(from, to, std::filesystem::copy_options::none, error)) return false;
    return std::filesystem::remove(from, error);
}

// A name for the damaged file that no earlier set-aside file holds.
std::filesystem::path SetAsideName(const std::filesystem::path& file) {
    const std::string base =
        fmt::format("{}{}{:%Y%m%dT%H%M%S}", file.string(), kSetAsideInfix, fmt::gmtime(std::time(nullptr)));
    std::filesystem::path name = base;
    for (int copy = 2; PathExists(name); ++copy)
        name = fmt::format("{}-{}", base, copy);
    return name;
}

// Moves the damaged store and the files SQLite kept beside it out of the way; answers where it went, or none.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    std::filesystem::path aside = SetAsideName(file);
    if (!MoveFile(file, aside)) return std::nullopt;
    for (const char* suffix : kSidecarSuffixes) {
        const std::filesystem::path sidecar = file.string() + suffix;
        if (PathExists(sidecar) && !MoveFile(sidecar, aside.string() + suffix)) {
            // The store itself is safe at its new name; a sidecar left here would be taken for the new store's.
            return std::nullopt;
        }
    }
    return aside;
}

// Hands the reason no store could be had to the caller, or to the log when the caller takes none.
std::unique_ptr<SettingsStore> NoStore(std::string reason, std::string* problem) {
    if (problem != nullptr)
        *problem = std::move(reason);
    else
        spdlog::error("{}", reason);
    return nullptr;
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file, std::string* problem) {
    if (const std::filesystem::path parent = file.parent_path(); !parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error)
            return NoStore(fmt::format("cannot make the settings folder {}: {}", parent.string(), error.message()),
                           problem);
    }
    Attempt attempt = TryOpen(file);
    if (attempt.verdict == Verdict::Damaged) {
        attempt.db.reset(); // let go of the file before moving it
        const std::optional<std::filesystem::path> aside = SetAside(file);
        if (!aside) {
            return NoStore(fmt::format("settings {} is damaged ({}) and cannot be moved aside; leaving it as it is",
                                       file.string(), attempt.reason),
                           problem);
        }
        spdlog::warn("settings {} was damaged ({}); moved it to {} and started a new store", file.string(),
                     attempt.reason, aside->string());
        attempt = TryOpen(file);
    }
    if (attempt.verdict != Verdict::Usable)
        return NoStore(fmt::format("cannot open settings {}: {}", file.string(), attempt.reason), problem);
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(attempt.db), file));
}

SettingsStore::SettingsStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default; // the prepared read goes before the database it was prepared on

std::optional<SettingsStore::Value> SettingsStore::Get(std::string_view key) const {
    try {
        // The game reads some values many times a second (the sound setting at every cue): the query is prepared
        // once, and reset after each read so that it holds no lock on the file between reads.
        if (!select_) select_ = std::make_unique<SQLite::Statement>(*db_, kSelectValue);
        SQLite::Statement& query = *select_;
        struct ResetAfter {
            SQLite::Statement& query;
            ~ResetAfter() { query.tryReset(); }
        } resetAfter{query};
        query.bind(1, std::string(key));
        if (!query.executeStep()) return std::nullopt;
        const SQLite::Column value = query.getColumn(0);
        if (value.isInteger()) return Value(value.getInt64());
        if (value.isText()) return Value(value.getString());
        return std::nullopt; // nothing this store writes
    } catch (const SQLite::Exception& e) {
        spdlog::error("could not read '{}' from settings {}: {}", key, file_.string(), e.what());
        return std::nullopt;
    }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const std::optional<Value> value = Get(key);
    const auto* const number = value ? std::get_if<std::int64_t>(&*value) : nullptr;
    if (number == nullptr || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*number);
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return Write(kUpsert, "save", key, [&](SQLite::Statement& statement) {
        statement.bind(1, std::string(key));
        statement.bind(2, std::int64_t{value});
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::optional<Value> value = Get(key);
    const auto* const text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return Write(kUpsert, "save", key, [&](SQLite::Statement& statement) {
        statement.bind(1, std::string(key));
        statement.bind(2, std::string(value));
    });
}

bool SettingsStore::HasKey(std::string_view key) const {
    try {
        SQLite::Statement query(*db_, kSelectKey);
        query.bind(1, std::string(key));
        return query.executeStep();
    } catch (const SQLite::Exception& e) {
        spdlog::error("could not look for '{}' in settings {}: {}", key, file_.string(), e.what());
        return false;
    }
}

bool SettingsStore::DeleteKey(std::string_view key) {
    return Write(kDeleteKey, "delete", key, [&](SQLite::Statement& statement) { statement.bind(1, std::string(key)); });
}

bool SettingsStore::DeleteAll() {
    return Write(kDeleteAll, "delete", "every key", [](SQLite::Statement&) {});
}

bool SettingsStore::Write(const char* sql, std::string_view what, std::string_view key,
                          const std::function<void(SQLite::Statement&)>& bind) {
    // Once one write of a group is refused the group is lost: the rest are not tried, for alone they could land.
    if (togetherDepth_ > 0 && togetherFailed_) return false;
    try {
        SQLite::Statement statement(*db_, sql);
        bind(statement);
        statement.exec();
        return true;
    } catch (const SQLite::Exception& e) {
        // SQLite has rolled the statement back: the earlier contents stay.
        spdlog::error("could not {} '{}' in settings {}: {}{}", what, key, file_.string(), e.what(),
                      togetherDepth_ > 0 ? "; nothing written with it is kept" : "");
        if (togetherDepth_ > 0) togetherFailed_ = true;
        return false;
    }
}

bool SettingsStore::WriteTogether(const std::function<void()>& writes) {
    if (togetherDepth_ > 0) {
        writes();
        return !togetherFailed_;
    }
    togetherFailed_ = false;
    try {
        db_->exec("BEGIN IMMEDIATE");
    } catch (const SQLite::Exception& e) {
        spdlog::error("could not begin saving in settings {}: {}; nothing of it is kept", file_.string(), e.what());
        togetherFailed_ = true; // the writes are not tried: one by one they could land in part
    }
    ++togetherDepth_;
    try {
        writes();
    } catch (...) {
        --togetherDepth_;
        EndTogether(false);
        throw;
    }
    --togetherDepth_;
    const bool kept = !togetherFailed_;
    EndTogether(kept);
    return kept && !togetherFailed_;
}

void SettingsStore::EndTogether(bool keep) {
    sqlite3* const handle = db_->getHandle();
    if (sqlite3_get_autocommit(handle) != 0) return; // never begun, or SQLite has rolled it back itself
    try {
        if (keep) {
            db_->exec("COMMIT");
            return;
        }
    } catch (const SQLite::Exception& e) {
        spdlog::error("could not save in settings {}: {}; nothing of it is kept", file_.string(), e.what());
        togetherFailed_ = true;
    }
    try {
        if (sqlite3_get_autocommit(handle) == 0) db_->exec("ROLLBACK");
    } catch (const SQLite::Exception& e) {
        spdlog::error("could not undo the unfinished save in settings {}: {}", file_.string(), e.what());
    }
}

} // namespace wc::platform
