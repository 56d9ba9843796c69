// The store's promises, on both stores: the SQLite file and a PostgreSQL cluster of the test's own.
#include "server/postgres_database.h"
#include "server/sql_store.h"
#include "server/sqlite_database.h"
#include "tests/server/scratch_postgres.h"
#include "tests/server/test_server.h"

#include <gtest/gtest.h>
#include <pqxx/pqxx>

namespace wc::server {
namespace {

using testing::ScratchFolder;
using testing::ScratchPostgres;

constexpr std::int64_t kNow = 1'800'000'000;
// Both places share the database name, so only the collection keeps their documents apart.
constexpr DocumentPlace kProfiles{.database = "Tolvaren", .collection = "PlayerProfile"};
constexpr DocumentPlace kOthers{.database = "Tolvaren", .collection = "ChallengeProfile"};

// The cluster the PostgreSQL cases share within one test process, started at first use; null when it cannot run.
ScratchPostgres* Cluster(std::string* why) {
    // The start is tried once per process, so its reason is kept for every later caller that gets
    // null. Declared before the cluster, it also outlives it.
    static std::string reason;
    static const std::unique_ptr<ScratchPostgres> cluster = ScratchPostgres::Start(&reason);
    *why = reason;
    return cluster.get();
}

// The searchable members are listed by hand beside the text, and nothing here checks that the two
// agree; one test below uses members its text doesn't have.
Document Doc(const std::string& text, std::vector<std::pair<std::string, std::string>> members) {
    return Document{.text = text, .members = std::move(members)};
}

// Runs every case once per store named by the parameter. An empty `url_` stands for SQLite, and
// Reopen goes by that alone.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (GetParam() == "postgresql") {
            std::string why;
            ScratchPostgres* cluster = Cluster(&why);
            // The skip returns from SetUp with `store_` still null; GoogleTest then leaves out the
            // test body, which would dereference it.
            if (cluster == nullptr) GTEST_SKIP() << "PostgreSQL store not tested: " << why;
            // The cases reuse the same user names and ids, so each asks the shared cluster for a
            // new database.
            url_ = cluster->NewDatabase();
        }
        store_ = Reopen();
    }

    // A new connection to the same store, as a restarted server would make.
    std::unique_ptr<Store> Reopen() const {
        if (url_.empty()) return std::make_unique<SqlStore>(std::make_unique<SqliteDatabase>(folder_.path() / "s.db"));
        return std::make_unique<SqlStore>(std::make_unique<PostgresDatabase>(url_));
    }

    // Members are destroyed in reverse order, so the store closes its database before the folder
    // that holds the file is removed.
    ScratchFolder folder_;
    std::string url_;
    std::unique_ptr<Store> store_;
};

TEST_P(StoreTest, AccountsAreAddedOnceAndAdministratorsReplaced) {
    EXPECT_TRUE(store_->AddAccount({.userName = "dev1", .email = "a@x", .passwordHash = "h1"}));
    // The refused add must leave the first account untouched, which the next line checks by its
    // hash; PutAccount below overwrites instead.
    EXPECT_FALSE(store_->AddAccount({.userName = "dev1", .email = "b@x", .passwordHash = "h2"}));
    EXPECT_EQ(store_->FindAccount("dev1")->passwordHash, "h1");
    store_->PutAccount({.userName = "dev1", .email = "c@x", .passwordHash = "h3"});
    EXPECT_EQ(store_->FindAccount("dev1")->email, "c@x");
    EXPECT_EQ(store_->FindAccount("dev1")->passwordHash, "h3");
    EXPECT_FALSE(store_->FindAccount("dev2"));
}

TEST_P(StoreTest, SessionsLastUntilTheyExpire) {
    store_->AddSession("digest-a", "dev1", kNow + 10, kNow);
    EXPECT_EQ(store_->SessionUser("digest-a", kNow + 9), "dev1");
    // The expiry second itself is already outside the session: with an expiry of kNow + 10, kNow +
    // 9 is the last second that finds the user.
    EXPECT_FALSE(store_->SessionUser("digest-a", kNow + 10));
    EXPECT_FALSE(store_->SessionUser("digest-b", kNow));
    // A later sign-in sweeps the expired ones away.
    store_->AddSession("digest-b", "dev2", kNow + 100, kNow + 20);
    // Asked as of kNow, when this session had not yet expired, so finding nothing shows that the
    // row itself is gone and not merely filtered by time.
    EXPECT_FALSE(store_->SessionUser("digest-a", kNow));
}

TEST_P(StoreTest, SaveReplacesTheOldestMatchAndFindGoesOldestFirst) {
    // The key and value pick the document to replace; the id passed in is used only when nothing
    // matches, as here.
    const Saved first =
        store_->SaveDocument(kProfiles, "owner", "dev1", Doc(R"({"owner":"dev1","n":1})", {{"owner", "dev1"}}), "id1");
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.id, "id1");
    store_->PutDocument(kProfiles, "id2", Doc(R"({"owner":"dev1","n":2})", {{"owner", "dev1"}}));
    // The same key and value in another collection are another document.
    store_->SaveDocument(kOthers, "owner", "dev1", Doc(R"({"owner":"dev1","n":3})", {{"owner", "dev1"}}), "id3");
    EXPECT_EQ(store_->FindDocuments(kProfiles, "owner", "dev1"),
              (std::vector<std::string>{R"({"owner":"dev1","n":1})", R"({"owner":"dev1","n":2})"}));

    // Saving again replaces the oldest of the two, and it is found by its new members only.
    const Saved again = store_->SaveDocument(kProfiles, "owner", "dev1",
                                             Doc(R"({"owner":"dev9","n":4})", {{"owner", "dev9"}}), "unused");
    // Two documents match "dev1", and the older one keeps its id while its text changes; the id
    // "unused" is dropped.
    EXPECT_EQ(again.id, "id1");
    EXPECT_FALSE(again.created);
    EXPECT_EQ(store_->FindDocuments(kProfiles, "owner", "dev1"),
              (std::vector<std::string>{R"({"owner":"dev1","n":2})"}));
    EXPECT_EQ(store_->FindDocuments(kProfiles, "owner", "dev9"),
              (std::vector<std::string>{R"({"owner":"dev9","n":4})"}));
    EXPECT_EQ(store_->DocumentById(kProfiles, "id1"), R"({"owner":"dev9","n":4})");
    // Ids are looked up within a collection, so "id1" of the profiles is not found among the
    // others.
    EXPECT_FALSE(store_->DocumentById(kOthers, "id1"));
    EXPECT_TRUE(store_->FindDocuments(kProfiles, "n", "4").empty()); // only string members are found
}

TEST_P(StoreTest, ValuesAreDataNeverStatements) {
    // The quote would end a string literal if the text were pasted into a statement. It serves as
    // both member name and value, so both have to be passed as data.
    const std::string hostile = "x' OR '1'='1'; DROP TABLE documents; --";
    store_->SaveDocument(kProfiles, hostile, hostile, Doc(R"({"q":"'"})", {{hostile, hostile}}), "id1");
    store_->SaveDocument(kProfiles, "k", "v", Doc(R"({"k":"v"})", {{"k", "v"}}), "id2");
    EXPECT_EQ(store_->FindDocuments(kProfiles, hostile, hostile), (std::vector<std::string>{R"({"q":"'"})"}));
    EXPECT_TRUE(store_->FindDocuments(kProfiles, "k", "x' OR '1'='1").empty());
    EXPECT_EQ(store_->FindDocuments(kProfiles, "k", "v").size(), 1U);
}

TEST_P(StoreTest, PushMessagesReachEachKeptDeviceOnce) {
    // The number returned is how many devices the user now has: "t1" makes one, its repeat still
    // one, "t2" two, while "t3" counts for dev2 alone.
    EXPECT_EQ(store_->AddPushDevice("t1", "dev1", "Android", kNow + 100, kNow), 1);
    EXPECT_EQ(store_->AddPushDevice("t1", "dev1", "Android", kNow + 100, kNow), 1); // the same token counts once
    EXPECT_EQ(store_->AddPushDevice("t2", "dev1", "Android", kNow + 100, kNow), 2);
    EXPECT_EQ(store_->AddPushDevice("t3", "dev2", "Android", kNow + 5, kNow), 1);
    EXPECT_EQ(store_->QueuePush("dev1", "one", kNow), 2);
    // No user name means every kept device: t1 and t2 of dev1 and t3 of dev2 make three.
    EXPECT_EQ(store_->QueuePush(std::nullopt, "all", kNow), 3);
    EXPECT_EQ(store_->QueuePush(std::nullopt, "late", kNow + 5), 2); // t3 is no longer kept
    // Messages come out in the order they were queued, and taking them empties the queue, so a
    // second take finds nothing.
    EXPECT_EQ(store_->TakePushes("t1"), (std::vector<std::string>{"one", "all", "late"}));
    EXPECT_TRUE(store_->TakePushes("t1").empty());
    // "all" was queued before t3 expired and can still be taken; "late" was queued in its expiry
    // second, kNow + 5, and never reached it.
    EXPECT_EQ(store_->TakePushes("t3"), (std::vector<std::string>{"all"}));
    // A token stored for another user moves to that user.
    EXPECT_EQ(store_->AddPushDevice("t2", "dev2", "Android", kNow + 100, kNow), 2);
    // With t2 moved to dev2, only t1 is left to dev1, so the message goes to one device.
    EXPECT_EQ(store_->QueuePush("dev1", "two", kNow), 1);
}

TEST_P(StoreTest, EveryAnsweredWriteIsThereAfterAReopen) {
    store_->AddAccount({.userName = "dev1", .email = "a@x", .passwordHash = "h1"});
    store_->AddSession("digest-a", "dev1", kNow + 10, kNow);
    store_->SaveDocument(kProfiles, "owner", "dev1", Doc(R"({"owner":"dev1"})", {{"owner", "dev1"}}), "id1");
    store_->AddPushDevice("t1", "dev1", "Android", kNow + 100, kNow);
    store_->QueuePush("dev1", "hello", kNow);
    // The first store is destroyed before the second opens, so whatever is found below can't come
    // from the first one's memory.
    store_.reset();

    const std::unique_ptr<Store> reopened = Reopen();
    EXPECT_TRUE(reopened->FindAccount("dev1"));
    EXPECT_EQ(reopened->SessionUser("digest-a", kNow), "dev1");
    EXPECT_EQ(reopened->DocumentById(kProfiles, "id1"), R"({"owner":"dev1"})");
    EXPECT_EQ(reopened->TakePushes("t1"), (std::vector<std::string>{"hello"}));
}

TEST(PostgresStoreTest, ALostConnectionFailsOneCallAndTheNextConnectsAgain) {
    std::string why;
    ScratchPostgres* cluster = Cluster(&why);
    if (cluster == nullptr) GTEST_SKIP() << "PostgreSQL store not tested: " << why;
    const std::string url = cluster->NewDatabase();
    SqlStore store(std::make_unique<PostgresDatabase>(url));
    EXPECT_TRUE(store.AddAccount({.userName = "dev1", .email = "a@x", .passwordHash = "h1"}));

    // An administrator ends every other session on the database, as a restart of PostgreSQL would.
    pqxx::connection admin(url);
    // The two conditions spare the administrator's own session and the sessions of other databases
    // on the shared cluster.
    pqxx::nontransaction(admin).exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                     "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // The call that meets the dead connection throws instead of retrying unseen, so the caller
    // learns that it failed; the next call connects again.
    EXPECT_ANY_THROW(store.FindAccount("dev1"));
    ASSERT_TRUE(store.FindAccount("dev1"));
    EXPECT_EQ(store.FindAccount("dev1")->passwordHash, "h1");
    // A write succeeds as well, so the new connection serves more than lookups.
    EXPECT_TRUE(store.AddAccount({.userName = "dev2", .email = "b@x", .passwordHash = "h2"}));
}

// The parameter is also the test's name suffix, so it may hold only letters, digits and
// underscores. SetUp compares it with "postgresql", and any other text would run on SQLite.
INSTANTIATE_TEST_SUITE_P(BothStores, StoreTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace wc::server
