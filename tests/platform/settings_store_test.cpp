/*
 * Runs the settings store against real files in a scratch folder, mostly writing through one
 * store, closing it and reading through a new one, so that what is checked comes from the file.
 * Writes are also cut short by a kill or refused by a full disk, in child processes that report
 * through a pipe or their exit status. Files that cannot serve as a store fall into two groups:
 * those left in place with Open returning null, and those moved aside for a fresh store. Captured
 * log messages are counted throughout, because how often the store complains is part of what is
 * tested.
 */
#include "platform/settings_store.h"
#include "test_support.h"
#include "tests/support/child_process.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <array>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wc::platform {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::ScratchDir;
using testing::WriteFile;
using ::wc::testing::FillTheDisk;
using ::wc::testing::InChild;

class SettingsStoreTest : public ::testing::Test {
protected:
    // The files set aside beside the store, by the naming the game promises the player.
    std::vector<std::filesystem::path> SetAsideFiles() const {
        // The whole name has to match, so the store itself and any other file beside it are not
        // counted. The optional number at the end lets several files share one stamp.
        static const std::regex kSetAsideName(R"(settings\.db\.corrupt-\d{8}T\d{6}(-\d+)?)");
        std::vector<std::filesystem::path> found;
        // The iterator throws if the folder is missing, so call this only once the store's folder
        // exists.
        for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path())) {
            if (std::regex_match(entry.path().filename().string(), kSetAsideName)) found.push_back(entry.path());
        }
        return found;
    }

    ScratchDir dir_;
    // Declared after dir_, from which it is built. Nothing here makes the player folder, so a test
    // that opens the store first also relies on Open to create it.
    const std::filesystem::path file_ = dir_.path() / "player" / "settings.db";
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningAndDeletesStick) {
    {
        const auto store = SettingsStore::Open(file_);
        ASSERT_NE(store, nullptr);
        store->SetInt("coins", 1250);
        store->SetInt("coins", 1300);
        store->SetInt("stars", -7);
        store->SetString("player", "Mina");
        store->SetInt("level_12_score", 99);
        store->DeleteKey("level_12_score");
    }
    auto store = SettingsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("coins"), 1300);
    EXPECT_EQ(store->GetInt("stars"), -7);
    EXPECT_EQ(store->GetString("player"), "Mina");
    EXPECT_FALSE(store->HasKey("level_12_score"));
    // The default 5 comes back, neither the deleted 99 nor 0.
    EXPECT_EQ(store->GetInt("level_12_score", 5), 5);
    EXPECT_EQ(store->Get("coins"), SettingsStore::Value(std::int64_t{1300}));

    store->DeleteAll();
    store.reset();
    store = SettingsStore::Open(file_);
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_FALSE(store->HasKey("player"));
    EXPECT_EQ(store->Get("coins"), std::nullopt);
}

// A read of the wrong kind gives the default and converts nothing: the string "12" is not read as
// the number 12.
TEST_F(SettingsStoreTest, IntegersAndStringsAreSeparateKinds) {
    const auto store = SettingsStore::Open(file_);
    store->SetString("stars", "12");
    EXPECT_EQ(store->GetInt("stars", -1), -1);
    EXPECT_EQ(store->Get("stars"), SettingsStore::Value(std::string("12")));

    store->SetInt("name", 5);
    EXPECT_EQ(store->GetString("name", "nobody"), "nobody");

    // Storing the other kind replaces the value rather than sitting beside it.
    store->SetInt("stars", 3);
    EXPECT_EQ(store->GetString("stars", "none"), "none");
    EXPECT_EQ(store->GetInt("stars"), 3);
    EXPECT_TRUE(store->HasKey("stars"));
}

TEST_F(SettingsStoreTest, AnIntegerTooLargeForAnIntReadsAsTheDefault) {
    // Opened and closed just to create the table, so that the rows can be put in directly with
    // SQL.
    SettingsStore::Open(file_).reset();
    {
        SQLite::Database db(file_.string(), SQLite::OPEN_READWRITE);
        // The first value is 2 to the 40th, the second is one below the smallest int, and the
        // third is the largest int, which must still be read as it is. GetInt falls back to the
        // default rather than cutting bits off, while Get returns all 64 bits.
        db.exec("INSERT INTO settings (key, value) VALUES ('coins', 1099511627776), ('gems', -2147483649), "
                "('lives', 2147483647)");
    }
    const auto store = SettingsStore::Open(file_);
    EXPECT_EQ(store->GetInt("coins", 42), 42);
    EXPECT_EQ(store->GetInt("gems", 42), 42);
    EXPECT_EQ(store->GetInt("lives"), 2147483647);
    EXPECT_EQ(store->Get("coins"), SettingsStore::Value(std::int64_t{1099511627776}));
}

// Quotes and pieces of SQL would break a statement, or run as part of it, if they were pasted into
// its text. The empty key is a key like the others, and an empty value differs from a missing one.
TEST_F(SettingsStoreTest, KeysAndValuesAreArbitraryText) {
    const std::array<std::pair<std::string_view, std::string_view>, 7> cases = {{
        {"it's", "o'clock"},
        {"say \"cheese\"", "\"quoted\""},
        {"x'); DROP TABLE settings; --", "'; DELETE FROM settings; --"},
        {"birthday 🎂 cake", "🍰 with 🍓"},
        {"line\nbreak", "tab\there"},
        {"", "empty key"},
        {"empty value", ""},
    }};
    {
        const auto store = SettingsStore::Open(file_);
        for (const auto& [key, value] : cases)
            store->SetString(key, value);
    }
    const auto store = SettingsStore::Open(file_);
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        EXPECT_EQ(store->GetString(key, "missing"), value) << key;
    }
    // If the quote in "it's" ended the key early, the value would be stored under "it".
    EXPECT_FALSE(store->HasKey("it"));
}

TEST_F(SettingsStoreTest, AWriteSurvivesTheProcessBeingKilledRightAfterIt) {
    std::array<int, 2> pipeEnds{};
    ASSERT_EQ(pipe(pipeEnds.data()), 0);
    const pid_t child = fork();
    // The child never leaves this block: it writes 1, 2, 3 and so on until it is killed, or exits
    // when the pipe fails. It must not return into the test runner, which would then run twice.
    if (child == 0) {
        close(pipeEnds[0]);
        const auto store = SettingsStore::Open(file_);
        for (int coins = 1;; ++coins) {
            store->SetInt("coins", coins);
            // Tell the parent only once the call has returned: from here on the value must be on disk.
            if (write(pipeEnds[1], &coins, sizeof coins) != sizeof coins) _exit(1);
        }
    }
    // The parent's copy of the write end has to go, or the reads after the kill would wait forever
    // instead of reaching the end of the pipe.
    close(pipeEnds[1]);
    constexpr int kWritesBeforeKill = 40;
    int acknowledged = 0;
    // Waits for the fortieth report, so the kill lands amid a steady run of writes. The loop also
    // ends if the child stops early.
    while (acknowledged < kWritesBeforeKill && read(pipeEnds[0], &acknowledged, sizeof acknowledged) > 0) {
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Makes sure the kill ended the child, not its own _exit.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The child may have run on before the signal came. If reports up to 57 are still in the pipe,
    // 57 becomes the value the store must hold at least, and 58 the most it can hold.
    for (int later = 0; read(pipeEnds[0], &later, sizeof later) == sizeof later;)
        acknowledged = later;
    close(pipeEnds[0]);

    const LogCapture log;
    const auto store = SettingsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    // Opening after a kill is ordinary recovery, so it must not be logged as a problem.
    EXPECT_EQ(log.Problems().size(), 0U);
    const int coins = store->GetInt("coins");
    EXPECT_GE(coins, acknowledged);
    EXPECT_LE(coins, acknowledged + 1); // the write the kill interrupted may or may not have landed
}

TEST_F(SettingsStoreTest, AWriteTheDiskRefusesKeepsTheEarlierValueAndDoesNotThrow) {
    SettingsStore::Open(file_)->SetInt("coins", 10);
    // The child's exit status carries its verdict, 0 for success. The store is opened before the
    // disk fills, so that only the two writes meet the failure.
    const int status = InChild([this] {
        const auto store = SettingsStore::Open(file_);
        const LogCapture log;
        FillTheDisk();
        store->SetInt("coins", 99);
        store->SetString("player", "Mina");
        const bool kept = store->GetInt("coins") == 10 && !store->HasKey("player");
        // Two problems, one for each refused write.
        return kept && log.Problems().size() == 2 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const LogCapture log;
    // Read again by this process, to show that the file kept the value and not just the child's
    // open store.
    EXPECT_EQ(SettingsStore::Open(file_)->GetInt("coins"), 10);
    EXPECT_EQ(log.Problems().size(), 0U);
}

TEST_F(SettingsStoreTest, ValuesWrittenTogetherLandTogetherOrNotAtAll) {
    {
        const auto store = SettingsStore::Open(file_);
        store->SetInt("Coin", 10);
        // The result tells whether the whole group was stored. The inner call becomes part of the
        // outer group, so its write lands or fails with the rest.
        const bool landed = store->WriteTogether([&] {
            store->SetInt("Coin", 11);
            EXPECT_EQ(store->GetInt("Coin"), 11) << "a read within sees the write before it";
            EXPECT_TRUE(store->WriteTogether([&] { store->SetInt("CurrentLevel", 8); })) << "joins the outer one";
            store->SetString("LastLevel", "7");
        });
        EXPECT_TRUE(landed);
    }
    auto reopened = SettingsStore::Open(file_);
    EXPECT_EQ(reopened->GetInt("Coin"), 11);
    EXPECT_EQ(reopened->GetInt("CurrentLevel"), 8);
    EXPECT_EQ(reopened->GetString("LastLevel"), "7");
    // Closed before the child starts, since an SQLite connection must not be carried into a forked
    // process.
    reopened.reset();

    // The disk refuses the group: none of it lands, and the store says so once.
    const int status = InChild([this] {
        const auto store = SettingsStore::Open(file_);
        const LogCapture log;
        FillTheDisk();
        const bool landed = store->WriteTogether([&] {
            store->SetInt("Coin", 12);
            store->SetInt("CurrentLevel", 9);
            store->SetString("LastLevel", std::string(8192, '8')); // more than a page: it spills to the disk
        });
        // The store that failed must itself read the old values again, 11 and 8, not the 12 and 9
        // it tried to write. One refused group makes one problem, however many values it held.
        const bool kept = store->GetInt("Coin") == 11 && store->GetInt("CurrentLevel") == 8;
        return !landed && kept && log.Problems().size() == 1 ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto after = SettingsStore::Open(file_);
    EXPECT_EQ(after->GetInt("Coin"), 11);
    EXPECT_EQ(after->GetInt("CurrentLevel"), 8);
    EXPECT_EQ(after->GetString("LastLevel"), "7");
}

TEST_F(SettingsStoreTest, AStoreOutOfReachIsLeftWhereItIsAndSaysWhyOnce) {
    // Ways a store can be out of reach that permissions cannot stand in for when the tests run as root.
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    const Case cases[] = {
        {"a folder in its place", [this] { WriteFile(file_ / "inside.txt", "the player's own"); }, "folder"},
        {"a pipe in its place",
         [this] {
             std::filesystem::create_directories(file_.parent_path());
             ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
         },
         "pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the obstacle of the case before.
        std::filesystem::remove_all(file_.parent_path());
        c.make();
        // Taken without following links, to compare with what stands there after both attempts.
        const auto type = std::filesystem::symlink_status(file_).type();
        {
            // A caller that passes a string gets the reason in it and nothing is logged. Without
            // one, as below, the store logs the reason itself, once.
            const LogCapture log;
            std::string problem;
            EXPECT_EQ(SettingsStore::Open(file_, &problem), nullptr);
            EXPECT_NE(problem.find(file_.string()), std::string::npos) << problem;
            EXPECT_NE(problem.find(c.why), std::string::npos) << problem;
            EXPECT_EQ(log.Problems().size(), 0U) << "the caller says it";
        }
        const LogCapture log;
        EXPECT_EQ(SettingsStore::Open(file_), nullptr);
        EXPECT_EQ(log.Problems().size(), 1U);
        EXPECT_EQ(std::filesystem::symlink_status(file_).type(), type) << "left where it is";
        EXPECT_TRUE(SetAsideFiles().empty());
        if (type == std::filesystem::file_type::directory)
            EXPECT_EQ(ReadFile(file_ / "inside.txt"), "the player's own");
    }
}

// A store file damaged in one of the ways a player's disk can damage it.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;

    // GoogleTest finds this by argument lookup and prints the name in its messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

void RandomBytes(const std::filesystem::path& file) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    WriteFile(file, bytes);
}

void TruncatedStore(const std::filesystem::path& file) {
    {
        const auto store = SettingsStore::Open(file);
        // 300 values of 200 characters come to at least 60,000 bytes, so halving the file cuts
        // away real pages while the SQLite header at its start stays whole. The store is closed
        // before the cut.
        for (int level = 0; level < 300; ++level) {
            store->SetString(fmt::format("level_{}_replay", level), std::string(200, 'a' + level % 26));
        }
    }
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// A sound database that belongs to something else: it has no settings table.
void OtherTables(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE scores (level INTEGER, points INTEGER); INSERT INTO scores VALUES (1, 500)");
}

// The table has the right name but not the key and value columns.
void WrongColumns(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE settings (name TEXT, amount INTEGER); INSERT INTO settings VALUES ('coins', 5)");
}

// The column names are right, but nothing stops a second row for 'coins', so a key would no longer
// stand for one value.
void KeyNotUnique(const std::filesystem::path& file) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE settings (key TEXT, value); INSERT INTO settings VALUES ('coins', 5)");
}

class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreTest, IsSetAsideIntactWithOneWarningAndAFreshStoreWorks) {
    std::filesystem::create_directories(file_.parent_path());
    GetParam().make(file_);
    // Kept from before Open, to compare byte by byte with the file set aside. It must not be
    // empty, because an empty file is not treated as damage.
    const std::string damaged = ReadFile(file_);
    ASSERT_FALSE(damaged.empty());

    const LogCapture log;
    auto store = SettingsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    const std::vector<std::string> warnings = log.At(spdlog::level::warn);
    ASSERT_EQ(warnings.size(), 1U);
    // With one warning among them, a single problem means nothing was logged as an error besides.
    EXPECT_EQ(log.Problems().size(), 1U);

    const std::vector<std::filesystem::path> aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(ReadFile(aside.front()), damaged);
    // The warning names both paths, so the player can find the old file.
    EXPECT_NE(warnings.front().find(file_.string()), std::string::npos) << warnings.front();
    EXPECT_NE(warnings.front().find(aside.front().string()), std::string::npos) << warnings.front();

    // Nothing is carried over, even from the damage whose settings table holds a row for 'coins'.
    EXPECT_FALSE(store->HasKey("coins"));
    store->SetInt("coins", 77);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(file_)->GetInt("coins"), 77);
    // Still one after the reopening, so the fresh store was accepted as it is.
    EXPECT_EQ(log.Problems().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStoreTest,
                         ::testing::Values(Damage{"RandomBytes", RandomBytes}, Damage{"Truncated", TruncatedStore},
                                           Damage{"OtherTables", OtherTables}, Damage{"WrongColumns", WrongColumns},
                                           Damage{"KeyNotUnique", KeyNotUnique}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rounds follow at once and may get the same stamp, and the damaged bytes are the same each
// time. Three files must remain all the same, none replacing another.
TEST_F(SettingsStoreTest, EarlierSetAsideFilesAreKept) {
    for (int round = 0; round < 3; ++round) {
        SettingsStore::Open(file_).reset();
        RandomBytes(file_);
        SettingsStore::Open(file_).reset();
    }
    EXPECT_EQ(SetAsideFiles().size(), 3U);
}

// SQLite takes a file of no bytes for a new database. It holds nothing to lose, so there is
// nothing to set aside or warn about.
TEST_F(SettingsStoreTest, AnEmptyFileBecomesAStoreWithoutComplaint) {
    WriteFile(file_, "");
    const LogCapture log;
    const auto store = SettingsStore::Open(file_);
    ASSERT_NE(store, nullptr);
    store->SetInt("coins", 1);
    EXPECT_EQ(store->GetInt("coins"), 1);
    EXPECT_EQ(log.Problems().size(), 0U);
    EXPECT_TRUE(SetAsideFiles().empty());
}

} // namespace
} // namespace wc::platform
