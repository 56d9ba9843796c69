// The start-up sync of the player's progress against the real server: a new player's first record, a cloud record
// that wins over the local one, a local one that wins with the cloud's better results folded in, and a server that
// dies, stalls or answers nonsense part-way, which loses nothing and never holds a frame up.
#include "core/event_manager.h"
#include "tests/services/cloud_game.h"
#include "tests/support/cutting_proxy.h"

#include <algorithm>
#include <httplib.h>

namespace wc::testing {
namespace {

TEST_F(OnlineGame, ANewPlayerIsCreatedAndUploadsTheFirstRecordThenPlayShows) {
    StartServer();
    StartGame();
    int synced = 0;
    EventManager::StartListening("DataSyncComplete", [&synced] { ++synced; }, m_Game->World().CreateObject("Ear"));
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    const std::string id = Get(VarnokController::KEY_DEVICE_ID);
    EXPECT_FALSE(online::IsSocialId(id)) << "never taken for a social id";
    EXPECT_EQ(synced, 1);
    EXPECT_TRUE(Cloud().m_Authenticated);
    ASSERT_TRUE(WaitFor([&] { return Records(id).size() == 1; }));
    EXPECT_EQ(Records(id)[0], Record(id, 1, 50, {0}, {0}));
    ASSERT_TRUE(WaitFor([this] { return Run("state")["controls"].dump().find("PlayButton") != std::string::npos; }));

    // The next run signs in to the same account and finds its record: still one.
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    EXPECT_EQ(Get(VarnokController::KEY_DEVICE_ID), id);
    ASSERT_TRUE(WaitFor([&] { return Records(id).size() == 1; }));
}

TEST_F(OnlineGame, ACloudRecordAtAHigherLevelWinsOverTheLocalOne) {
    StartServer();
    std::vector<int> stars(40, 2), scores(40, 1200);
    stars[39] = 0;
    scores[39] = 0;
    PutRecord(kPlayerId, Record(kPlayerId, 40, 777, stars, scores));
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    EXPECT_EQ(Get("CurrentLevel"), 40);
    EXPECT_EQ(Get("Coin"), 777);
    EXPECT_EQ(Get("LevelStar1"), 2);
    EXPECT_EQ(Get("LevelScore39"), 1200);
    // The cloud's record is not overwritten by the lower local one.
    EXPECT_EQ(Records(kPlayerId)[0]["m_CurrentLevel"], "40");
}

TEST_F(OnlineGame, TheLocalRecordWinsWithTheCloudsBetterStarsFoldedIntoBoth) {
    StartServer();
    // Both at level 8; the cloud has 3 stars and a better score on level 7, the local store 1 star.
    std::vector<int> cloudStars(8, 1), cloudScores(8, 100);
    cloudStars[6] = 3;
    cloudScores[6] = 9000;
    PutRecord(kPlayerId, Record(kPlayerId, 8, 999, cloudStars, cloudScores));
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId},
           {"CurrentLevel", 8},
           {"LevelStar7", 1},
           {"LevelScore7", 500},
           {"LevelStar2", 3},
           {"Coin", 60}});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    EXPECT_EQ(Get("LevelStar7"), 3);
    EXPECT_EQ(Get("LevelScore7"), 9000);
    EXPECT_EQ(Get("LevelStar2"), 3) << "never lowered";
    ASSERT_TRUE(WaitFor([this] { return Records(kPlayerId)[0]["m_Coin"] == "60"; }));
    const json record = Records(kPlayerId)[0];
    EXPECT_EQ(record["m_LevelStars"][6], "3");
    EXPECT_EQ(record["m_LevelScore"][6], "9000");
    EXPECT_EQ(record["m_LevelStars"][1], "3");
}

TEST_F(OnlineGame, ACloudRecordThatIsNotValidIsNeitherTakenNorKept) {
    StartServer();
    json bad = Record(kPlayerId, 40, 10, {}, {});
    bad["m_CurrentLevel"] = "4O"; // a letter O
    PutRecord(kPlayerId, bad);
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    EXPECT_EQ(Get("CurrentLevel"), json()) << "the local progress stays as it was";
    ASSERT_TRUE(WaitFor([this] { return Records(kPlayerId)[0]["m_CurrentLevel"] == "1"; }));
}

TEST_F(OnlineGame, TheDailyChallengeIsDownloadedAndANewRewardMarksANewChallenge) {
    const std::string address = "0123456789abcdef01234567";
    m_ExtraConfig = {{"ENABLE_CHALLENGE", true}, {"CHALLENGE_ADDRESS", address}};
    StartServer();
    const json level = {{"width", 9}, {"height", 9}, {"moves", 20}, {"note", "}}}} braces inside"}};
    SignedClient& admin = Admin();
    ASSERT_EQ(
        admin.Send("PUT", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + address, level.dump(), m_AdminSession)
            .status,
        200);
    const auto rule = [&](const std::string& reward) {
        const Answer answer =
            admin.Post("/v1/documents/Tolvaren/ChallengeProfile/save",
                       {{"key", "m_AdminId"},
                        {"value", "pelwyn"},
                        {"document", {{"m_AdminId", "pelwyn"}, {"m_StringRule", "B,O,P"}, {"m_StringReward", reward}}}},
                       m_AdminSession);
        ASSERT_EQ(answer.status, 200) << answer.body;
    };
    rule("COIN-50");
    Store({{PlayerProfile::LAST_REWARD_KEY, "COIN-10"}, {VarnokController::KEY_FINISH_CHALLENGE_TODAY, 1}});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Cloud().m_ChallengeLoaded; }));
    EXPECT_EQ(json::parse(Cloud().m_ChallengeLevelString), level) << Cloud().m_ChallengeLevelString;
    EXPECT_EQ(Cloud().m_ChallengeRule, "B,O,P");
    EXPECT_EQ(Cloud().m_ChallengeReward, "COIN-50");
    EXPECT_EQ(Get(PlayerProfile::LAST_REWARD_KEY), "COIN-50");
    EXPECT_EQ(Get(VarnokController::KEY_FINISH_CHALLENGE_TODAY), 0) << "a new challenge can be won";

    // The same reward again: today's win stands.
    Stop();
    Store({{VarnokController::KEY_FINISH_CHALLENGE_TODAY, 1}});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Cloud().m_ChallengeLoaded; }));
    EXPECT_EQ(Get(VarnokController::KEY_FINISH_CHALLENGE_TODAY), 1);
}

// --- a server that goes wrong part-way ---

class BrokenServer : public OnlineGame {
protected:
    // The player's account with a cloud record at level 40, and the local store at level 5 with its own progress.
    void Arrange() {
        StartServer();
        const Answer created = Admin().Post(
            "/v1/users/create",
            {{"userName", kPlayerId}, {"password", kAccountPassword}, {"email", kPlayerId + "@players.test"}});
        ASSERT_EQ(created.status, 200) << created.body;
        PutRecord(kPlayerId, Record(kPlayerId, 40, 300, std::vector<int>(40, 3), std::vector<int>(40, 5000)));
        Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}, {"CurrentLevel", 5}, {"LevelStar3", 2}, {"Coin", 80}});
    }
    // The local progress is as it was before the sync, and so is the cloud's record.
    void ExpectNothingLost() {
        EXPECT_EQ(Get("CurrentLevel"), 5);
        EXPECT_EQ(Get("LevelStar3"), 2);
        EXPECT_EQ(Get("Coin"), 80);
        const json records = Records(kPlayerId);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["m_CurrentLevel"], "40");
    }
    static constexpr const char* FIND = "/PlayerProfile/find";
    // The sign-in went through, the find was tried, and no record was saved after it.
    static void ExpectNoUpload(CuttingProxy& proxy) {
        const std::vector<std::string> lines = proxy.Lines();
        const auto seen = [&lines](const char* what) {
            return std::any_of(lines.begin(), lines.end(),
                               [what](const std::string& l) { return l.find(what) != std::string::npos; });
        };
        EXPECT_TRUE(seen("/v1/users/sign-in"));
        EXPECT_TRUE(seen(FIND));
        EXPECT_FALSE(seen("/save")) << "nothing is uploaded over the cloud's record";
    }
    std::string Through(const CuttingProxy& proxy) const { return "http://127.0.0.1:" + std::to_string(proxy.Port()); }
};

TEST_F(BrokenServer, DeadAfterTheSignInTheSyncEndsWithoutUploadingAndRaisesBothEvents) {
    Arrange();
    // The sign-in goes through; the connection of the record's find closes under it.
    CuttingProxy proxy(m_Server->Port(), FIND, CuttingProxy::Cut::Close);
    StartGame(Through(proxy));
    int hidden = 0, synced = 0;
    engine::GameObject& ear = m_Game->World().CreateObject("Ear");
    EventManager::StartListening("HideLoading", [&hidden] { ++hidden; }, ear);
    EventManager::StartListening("DataSyncComplete", [&synced] { ++synced; }, ear);
    ASSERT_TRUE(WaitFor([this] { return Synced(); }, 20));
    EXPECT_TRUE(Cloud().m_Authenticated);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(synced, 1);
    Run("wait 0.5");
    ExpectNoUpload(proxy);
    ExpectNothingLost();
    EXPECT_LT(m_LongestStep, 1.0) << "a frame waited for the network";
}

TEST_F(BrokenServer, StalledTheRequestTimesOutAndTheSyncStillEnds) {
    Arrange();
    CuttingProxy proxy(m_Server->Port(), FIND, CuttingProxy::Cut::Stall);
    StartGame(Through(proxy));
    ASSERT_TRUE(WaitFor([this] { return Cloud().m_Authenticated; }));
    EXPECT_FALSE(Synced());
    ASSERT_TRUE(WaitFor([this] { return Synced(); }, 40));
    ExpectNoUpload(proxy);
    ExpectNothingLost();
    EXPECT_LT(m_LongestStep, 1.0) << "a frame waited for the network";
}

TEST_F(BrokenServer, AServerThatAnswersNonsenseEndsTheSyncWithoutTheCloud) {
    httplib::Server nonsense;
    const auto garbage = [](const httplib::Request&, httplib::Response& response) {
        response.set_content("{\"userName\":", "application/json"); // cut short
    };
    nonsense.Post(".*", garbage);
    nonsense.Get(".*", garbage);
    const int port = nonsense.bind_to_any_port("127.0.0.1");
    std::thread serving([&nonsense] { nonsense.listen_after_bind(); });
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}, {"CurrentLevel", 5}, {"LevelStar3", 2}, {"Coin", 80}});
    StartGame("http://127.0.0.1:" + std::to_string(port));
    const bool synced = WaitFor([this] { return Synced(); }, 20);
    nonsense.stop();
    serving.join();
    ASSERT_TRUE(synced);
    EXPECT_FALSE(Cloud().m_Authenticated);
    EXPECT_EQ(Get("CurrentLevel"), 5);
    EXPECT_EQ(Get("LevelStar3"), 2);
    EXPECT_EQ(Get("Coin"), 80);
    ASSERT_TRUE(WaitFor([this] { return Run("state")["controls"].dump().find("PlayButton") != std::string::npos; }));
}

TEST_F(OnlineGame, WithoutAServerTheSyncIsOverAtOnce) {
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}});
    StartGame("");
    Run("wait 0.02"); // one frame: the controller starts
    EXPECT_TRUE(Synced());
    EXPECT_FALSE(Cloud().IsSocialInitialised()) << "no login is offered offline";
}

} // namespace
} // namespace wc::testing
