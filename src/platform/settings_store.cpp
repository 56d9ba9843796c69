#include "platform/settings_store.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <array>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <limits>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <system_error>

// Durability: every setter is its own autocommit transaction with synchronous=FULL in TRUNCATE journal mode. In
// that mode the committed data always lives in the store's one file, and the journal is synced as it is emptied,
// so a commit survives a crash or a power cut the moment the call returns. (DELETE mode would need EXTRA to make
// the journal's removal durable; WAL would keep recent progress in a second file that a copy of the save misses.)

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

// Opens the file and judges whether it can be the store, is damaged, or cannot be reached just now.
Attempt TryOpen(const std::filesystem::path& file) {
    const bool existed = PathExists(file);
    Attempt attempt;
    try {
        attempt.db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                        kBusyTimeoutMs);
    } catch (const SQLite::Exception& e) {
        const bool damaged = existed && e.getErrorCode() == SQLITE_CANTOPEN;
        return {damaged ? Verdict::Damaged : Verdict::Unreachable, nullptr,
                fmt::format("it cannot be opened: {}", e.what())};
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
        if (mode != kExpectedJournalMode && file != ":memory:") {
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

// Runs one write; a failure is logged and the earlier contents stay, as SQLite rolls the statement back.
template <typename Bind>
void Write(SQLite::Database& db, const std::filesystem::path& file, const char* sql, std::string_view what,
           std::string_view key, const Bind& bind) {
    try {
        SQLite::Statement statement(db, sql);
        bind(statement);
        statement.exec();
    } catch (const SQLite::Exception& e) {
        spdlog::error("could not {} '{}' in settings {}: {}", what, key, file.string(), e.what());
    }
}

} // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::filesystem::path& file) {
    if (const std::filesystem::path parent = file.parent_path(); !parent.empty()) {
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) {
            spdlog::error("cannot make the settings folder {}: {}", parent.string(), error.message());
            return nullptr;
        }
    }
    Attempt attempt = TryOpen(file);
    if (attempt.verdict == Verdict::Damaged) {
        attempt.db.reset(); // let go of the file before moving it
        const std::optional<std::filesystem::path> aside = SetAside(file);
        if (!aside) {
            spdlog::error("settings {} is damaged ({}) and cannot be moved aside; leaving it as it is", file.string(),
                          attempt.reason);
            return nullptr;
        }
        spdlog::warn("settings {} was damaged ({}); moved it to {} and started a new store", file.string(),
                     attempt.reason, aside->string());
        attempt = TryOpen(file);
    }
    if (attempt.verdict != Verdict::Usable) {
        spdlog::error("cannot open settings {}: {}", file.string(), attempt.reason);
        return nullptr;
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(std::move(attempt.db), file));
}

SettingsStore::SettingsStore(std::unique_ptr<SQLite::Database> db, std::filesystem::path file)
    : db_(std::move(db)), file_(std::move(file)) {}

SettingsStore::~SettingsStore() = default;

std::optional<SettingsStore::Value> SettingsStore::Get(std::string_view key) const {
    try {
        SQLite::Statement query(*db_, kSelectValue);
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

void SettingsStore::SetInt(std::string_view key, int value) {
    Write(*db_, file_, kUpsert, "save", key, [&](SQLite::Statement& statement) {
        statement.bind(1, std::string(key));
        statement.bind(2, std::int64_t{value});
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::optional<Value> value = Get(key);
    const auto* const text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Write(*db_, file_, kUpsert, "save", key, [&](SQLite::Statement& statement) {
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

void SettingsStore::DeleteKey(std::string_view key) {
    Write(*db_, file_, kDeleteKey, "delete", key,
          [&](SQLite::Statement& statement) { statement.bind(1, std::string(key)); });
}

void SettingsStore::DeleteAll() {
    Write(*db_, file_, kDeleteAll, "delete", "every key", [](SQLite::Statement&) {});
}

} // namespace wc::platform
