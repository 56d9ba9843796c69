// The social login through the game's own popup against the real server, the friends it reads onto the map and into
// the level popup, the one-time reward, and the pictures: each friend's file downloaded once, only for ids that can
// name a file, decoded once, and shown 80 pixels wide in its frame.
#include "core/event_manager.h"
#include "engine/drawable.h"
#include "platform/image_codec.h"
#include "services/admob_controller.h"
#include "services/avatar_texture_manager.h"
#include "services/friend_avatar.h"
#include "tests/services/cloud_game.h"
#include "tests/support/cutting_proxy.h"
#include "tests/support/log_capture.h"

#include <atomic>
#include <httplib.h>
#include <map>
#include <mutex>

namespace wc::testing {
namespace {

// Drives the whole game with text commands against a real local server, then checks the outcome
// from four sides: the game's own state, its local store, the server's records and the files on
// disk. Each test fills the server and the store first, because the game reads them as it starts,
// and attaches event counters only once the game has a world to hold them. Work that crosses the
// network is awaited by polling, with an event count, a record or a file as the sign that it is
// done. The picture tests skip the login and hand the friends' JSON straight to the callback, with
// a small local host serving the images.
bool Has(const json& list, const std::string& name) {
    // Entries are compared whole, so a name inside a longer text does not count. A null list has
    // nothing to iterate and gives false.
    for (const json& entry : list)
        if (entry == name) return true;
    return false;
}

class SocialGame : public OnlineGame {
protected:
    // Logs in through the boot screen's social button and the login popup.
    void LogInFromTheBootScreen(const std::string& password = kSocialPassword) {
        // A fatal assertion in a helper only leaves the helper; the calling test runs on and fails
        // at its own next check.
        ASSERT_TRUE(WaitFor([this] { return Has(Run("state")["controls"], "FacebookButton"); }));
        Run("tap FacebookButton");
        Run("wait 0.5");
        // Compared with the whole list, so a second popup left open fails here as well. A test
        // that closed a popup must let its hide finish before it calls this helper.
        ASSERT_EQ(Run("state")["popups"], json::array({"PanelSocialLogin"}));
        FillInTheLogin(password);
    }
    // Types the social player's name and `password` into the open login popup and submits it.
    void FillInTheLogin(const std::string& password = kSocialPassword) {
        Run("tap LoginUserName");
        Run("type " + kSocialId);
        Run("tap LoginPassword");
        Run("type " + password);
        const json texts = Run("state")["texts"];
        EXPECT_FALSE(Has(texts, password)) << "the password is never shown";
        // One asterisk for each character typed. This also proves that the typing reached the
        // field, without which the check above would pass on an empty one.
        EXPECT_TRUE(Has(texts, std::string(password.size(), '*')));
        Run("tap LoginSubmit");
    }
    // Counts the events of `name` from now on.
    std::shared_ptr<int> Count(const char* name) {
        // Shared between the caller and the listener, so the counter stays valid for whichever of
        // the two lives longer.
        auto count = std::make_shared<int>(0);
        // The listener belongs to an object created in the running game's world, so this can only
        // be called after StartGame, and again after each restart.
        EventManager::StartListening(name, [count] { ++*count; }, m_Game->World().CreateObject(name));
        return count;
    }
};

TEST_F(SocialGame, FriendsOnLevelTwelveStandOnItsButtonAndInItsPopupTheFirstFourInListOrder) {
    const std::vector<std::string> friends = {"1234", "2002", "2003", "2004", "2005", "2006", "2007", "2008"};
    SetFriends(friends);
    StartServer();
    // Five friends on level 12 with falling scores; the sixth is on level 30, the seventh has no record and the
    // eighth's says level 700.
    const std::vector<int> levels = {12, 12, 12, 12, 12, 30, 0, 700};
    for (std::size_t i = 0; i < friends.size(); ++i) {
        if (levels[i] == 0) continue;
        std::vector<int> scores(std::size_t(levels[i]), 0);
        // Index 11 is level 12, since the list starts at level 1. A friend on level 12 has exactly
        // 12 entries, so a lower non-zero level in the table above would write past the end. The
        // five friends on level 12 score 5000, 4500, 4000, 3500 and 3000.
        scores[11] = 5000 - int(i) * 500;
        PutRecord(friends[i], Record(friends[i], levels[i], 10, {}, scores));
    }
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}, {"key_first_time", 1}, {"CurrentLevel", 12}});
    // Set up before the game starts, so that the checks for secrets below cover the start-up as
    // well as the login.
    const LogCapture log;
    StartGame();
    const auto listUpdated = Count("FriendListUpdated");
    const auto hidden = Count("HideLoading");
    LogInFromTheBootScreen();
    ASSERT_TRUE(WaitFor([&] { return *listUpdated == 1; }, 15));
    EXPECT_EQ(Cloud().GetFriendCount(), 8);
    // Friend 2005 is on level 12 too but comes fifth in the list, so it is left out.
    EXPECT_EQ(Cloud().GetFriendOnLevel(12), (std::vector<std::string>{"1234", "2002", "2003", "2004"}));
    EXPECT_EQ(Cloud().GetFriendOnLevel(30), (std::vector<std::string>{"2006"}));
    // Index 6 is friend 2007, whose level of 0 in the table made the loop skip its record.
    EXPECT_FALSE(Cloud().GetFriendByIndex(6)->profile) << "a friend without a record keeps none";
    EXPECT_EQ(Cloud().GetFriendOnLevel(625), (std::vector<std::string>{"2008"})) << "level 700 stands on the last";
    EXPECT_TRUE(Cloud().GetFriendOnLevel(700).empty());
    EXPECT_EQ(Cloud().GetFriendByIndex(0)->name, "Friend 1234");
    // At least one rather than exactly one: the start-up sync raises this event too, and the
    // listener was already in place before that sync ended.
    ASSERT_TRUE(WaitFor([&] { return *hidden >= 1; })) << "the login's loading panel comes down";
    EXPECT_EQ(Get(VarnokController::KEY_FACEBOOK_ID), kSocialId);
    EXPECT_EQ(Get(VarnokController::KEY_FACEBOOK_LOGINED), 1);
    // No coins were put in the store, so the sum starts from a new player's 50: 50 + 20 = 70.
    EXPECT_EQ(Get("Coin"), 70) << "the first login's 20 coins";
    // The social identity signs in with the login's token and syncs its own record; the player's picture came.
    ASSERT_TRUE(WaitFor([this] { return Records(kSocialId).size() == 1; }));
    EXPECT_EQ(Records(kSocialId)[0]["m_CurrentLevel"], "12");
    ASSERT_TRUE(WaitFor([this] { return fs::exists(m_Dir / "game" / "myAvatar.png"); }));
    EXPECT_FALSE(std::regex_search(log.All(), std::regex("[0-9a-f]{64}"))) << "no token or session in the log";
    EXPECT_EQ(log.All().find(kSocialPassword), std::string::npos);
    EXPECT_EQ(log.All().find(kAccountPassword), std::string::npos);

    // On the map: the level's button shows the first friend's picture.
    ASSERT_TRUE(WaitFor([this] { return Has(Run("state")["controls"], "PlayButton"); }));
    Run("tap PlayButton");
    Run("settle");
    engine::GameObject* level12 = m_Game->World().Find("Level12");
    ASSERT_TRUE(level12);
    engine::GameObject* picture = level12->FindChild("FriendAvatar");
    ASSERT_TRUE(picture && picture->ActiveSelf());
    EXPECT_EQ(picture->GetComponent<FriendAvatar>()->m_FacebookID, "1234");
    engine::GameObject* level11 = m_Game->World().Find("Level11");
    ASSERT_TRUE(level11);
    EXPECT_FALSE(level11->FindChild("FriendAvatar")->ActiveSelf()) << "nobody stands on level 11";

    // The level popup ranks the four best of the five by their score on the level.
    Run("tap Level12");
    Run("settle");
    const json texts = Run("state")["texts"];
    for (const char* name : {"Friend 1234", "Friend 2002", "Friend 2003", "Friend 2004"})
        EXPECT_TRUE(Has(texts, name)) << name;
    // Its 3000 points are the lowest of the five, behind the 3500 of friend 2004.
    EXPECT_FALSE(Has(texts, "Friend 2005")) << "only four rows";
    EXPECT_TRUE(Has(texts, "5000"));
}

TEST_F(SocialGame, TheFirstLoginPaysOnceAndAFailedOneTakesTheLoadingDown) {
    SetFriends({"2002"});
    StartServer();
    StartGame();
    // The button is awaited before the counter is attached, so that the exact counts below belong
    // to the login attempts alone.
    ASSERT_TRUE(WaitFor([this] { return Has(Run("state")["controls"], "FacebookButton"); }));
    const auto hidden = Count("HideLoading"); // from the start-up sync's end on
    LogInFromTheBootScreen("wrong-password");
    ASSERT_TRUE(WaitFor([&] { return *hidden == 1; }));
    Run("wait 1"); // the popup's hide plays out
    // Null means that the key was never written, which is stricter than finding the starting 50
    // there.
    EXPECT_EQ(Get("Coin"), json()) << "no reward for a failed login";
    EXPECT_FALSE(Has(Run("state")["texts"], "Connecting..."));

    // Cancel is a failed login too. Opening the login holds back the advert of coming back to the game.
    AdmobController* adverts = AdmobController::Instance();
    ASSERT_NE(adverts, nullptr);
    // Both fields are set to the opposite of what opening the login should leave, so the checks
    // after the tap cannot pass on old values.
    adverts->isGoodToShow = true;
    adverts->timeShowFocus = 5;
    Run("tap FacebookButton");
    EXPECT_FALSE(adverts->isGoodToShow);
    EXPECT_GT(adverts->timeShowFocus, 29);
    Run("wait 0.5");
    Run("tap LoginCancel");
    // Checked without a wait: the cancel raises the event within the tap itself, taking the count
    // from 1 to 2.
    EXPECT_EQ(*hidden, 2);
    Run("wait 1");

    const auto listUpdated = Count("FriendListUpdated");
    LogInFromTheBootScreen();
    ASSERT_TRUE(WaitFor([&] { return *listUpdated == 1; }, 15));
    EXPECT_EQ(Get("Coin"), 70);
    EXPECT_EQ(Get(VarnokController::KEY_FIRST_TIME_LOGIN), 1);

    // Out and in again: no second reward, and the known friend is updated, not added twice.
    Cloud().LogoutFacebook();
    EXPECT_EQ(Get(VarnokController::KEY_FACEBOOK_LOGINED), 0);
    Cloud().LoginFacebook();
    Run("wait 0.5");
    FillInTheLogin();
    ASSERT_TRUE(WaitFor([&] { return *listUpdated == 2; }, 15));
    // A second reward would make it 90.
    EXPECT_EQ(Get("Coin"), 70);
    EXPECT_EQ(Cloud().GetFriendCount(), 1);
}

TEST_F(SocialGame, ALoginWhoseSyncFailsStillTakesTheLoadingDown) {
    StartServer();
    // Every record's find is cut off: the start-up sync and the login's both end without the cloud.
    CuttingProxy proxy(m_Server->Port(), "/PlayerProfile/find", CuttingProxy::Cut::Close);
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId}, {"CurrentLevel", 5}});
    StartGame("http://127.0.0.1:" + std::to_string(proxy.Port()));
    // The start-up sync raises HideLoading as well, so it must be over before counting begins for
    // the exact count of one to mean the login's.
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    const auto hidden = Count("HideLoading");
    LogInFromTheBootScreen();
    ASSERT_TRUE(WaitFor([&] { return *hidden == 1; }, 15)) << "the login's loading panel comes down";
    // The identity has moved to the social id even though the sync under it failed.
    EXPECT_EQ(Cloud().m_DeviceID, kSocialId);
    EXPECT_EQ(Get("CurrentLevel"), 5);
    EXPECT_TRUE(Records(kSocialId).empty()) << "nothing is uploaded after the failed find";
    Run("wait 1");
    EXPECT_FALSE(Has(Run("state")["texts"], "Connecting..."));
}

TEST_F(SocialGame, AStoredSocialIdOfNoneNeverBecomesTheIdentity) {
    StartServer();
    for (const char* stored : {"none", ""}) {
        SCOPED_TRACE(stored);
        // The game of the previous pass ends before the store is written for the next one. The
        // first pass gets here with no game started.
        Stop();
        Store({{VarnokController::KEY_DEVICE_ID, kPlayerId},
               {VarnokController::KEY_FACEBOOK_LOGINED, 1},
               {VarnokController::KEY_FACEBOOK_ID, stored}});
        StartGame();
        ASSERT_TRUE(WaitFor([this] { return Synced(); }));
        EXPECT_EQ(Cloud().m_DeviceID, kPlayerId);
        EXPECT_TRUE(Cloud().m_Authenticated);
    }
}

TEST_F(SocialGame, ALapsedLoginSyncsUnderTheDeviceIdAndTheNextLoginFoldsThatIntoTheSocialRecord) {
    StartServer();
    Store({{VarnokController::KEY_DEVICE_ID, kPlayerId},
           {VarnokController::KEY_FACEBOOK_LOGINED, 1},
           {VarnokController::KEY_FACEBOOK_ID, kSocialId},
           {"CurrentLevel", 9}});
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    EXPECT_EQ(Cloud().m_DeviceID, kPlayerId) << "no access token in this run: the device's own id";
    EXPECT_TRUE(Cloud().m_Authenticated) << "the sync reached the cloud";
    ASSERT_TRUE(WaitFor([this] { return !Records(kPlayerId).empty(); }));
    EXPECT_EQ(Records(kPlayerId)[0]["m_CurrentLevel"], "9");

    // The lapsed login still counts as one: the toggle logs it out, and the next tap logs in.
    Cloud().LoginFacebook();
    EXPECT_EQ(Get(VarnokController::KEY_FACEBOOK_LOGINED), 0);
    EXPECT_FALSE(Has(Run("state")["popups"], "PanelSocialLogin"));
    Cloud().LoginFacebook();
    Run("wait 0.5");
    FillInTheLogin();
    // The test puts no record under the social id itself, so the one that appears comes from this
    // login, and its level 9 from the progress stored on the device.
    ASSERT_TRUE(WaitFor([this] { return !Records(kSocialId).empty(); }, 15));
    EXPECT_EQ(Cloud().m_DeviceID, kSocialId);
    EXPECT_EQ(Records(kSocialId)[0]["m_CurrentLevel"], "9");
    EXPECT_EQ(Get(VarnokController::KEY_FACEBOOK_LOGINED), 1);
}

TEST_F(SocialGame, TheMapsSettingsAndFriendsPopupOfferTheLoginAndInviteOnlineAndNotOffline) {
    StartServer();
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Stop();
        Store({{"key_first_time", 1}});
        // The server runs in both passes; only the address given to the game differs.
        online ? StartGame() : StartGame("");
        ASSERT_TRUE(WaitFor([this] { return Has(Run("state")["controls"], "PlayButton"); }));
        EXPECT_EQ(Has(Run("state")["controls"], "FacebookButton"), online);
        Run("tap PlayButton");
        Run("settle");
        Run("tap ButtonSetting");
        Run("settle");
        EXPECT_EQ(Has(Run("state")["controls"], "SettingLogin"), online);
        if (online) {
            Run("tap SettingLogin");
            Run("settle");
            EXPECT_TRUE(Has(Run("state")["popups"], "PanelSocialLogin"));
            Run("tap LoginCancel");
            // The login popup has to be gone before the settings popup beneath it can be closed.
            Run("settle");
            EXPECT_FALSE(Has(Run("state")["popups"], "PanelSocialLogin"));
        }
        Run("tap SettingClose");
        Run("settle");

        // The friends popup's invite, likewise; logged out, it asks for the login first.
        Run("tap ButtonFriends");
        Run("settle");
        EXPECT_TRUE(Has(Run("state")["popups"], "PanelFriends"));
        EXPECT_EQ(Has(Run("state")["controls"], "FriendsInvite"), online);
        if (!online) continue;
        Run("tap FriendsInvite");
        Run("settle");
        EXPECT_TRUE(Has(Run("state")["popups"], "PanelSocialLogin"));
    }
}

// --- pictures, from a picture host that counts what it is asked ---

class PictureHost {
public:
    // The last part of the address picks the answer: a body that is no picture, a 404, a picture 8
    // pixels wide, or for any other name one 256 pixels wide.
    PictureHost() {
        m_Server.Get(R"(/pic/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            {
                // Requests are handled on the server's own threads while the test reads the counts
                // from its thread. The block ends the lock before the picture is encoded.
                const std::lock_guard lock(m_Mutex);
                // Counted before the answer is sent, so a test that sees the hit must still give
                // the game time to deal with the reply.
                ++m_Hits[name];
            }
            if (name == "broken") {
                response.set_content("not a picture", "image/png");
                return;
            }
            if (name == "missing") {
                response.status = 404;
                return;
            }
            const int width = name == "narrow" ? 8 : 256;
            // Four bytes a pixel, all of them 200: 8 * 8 * 4 = 256 bytes for the narrow picture
            // and 262144 for the wide one.
            const std::vector<std::uint8_t> png =
                platform::EncodePng({width, width, std::vector<std::uint8_t>(std::size_t(width * width * 4), 200)});
            response.set_content(std::string(png.begin(), png.end()), "image/png");
        });
        // Binding happens here and not on the thread, so the port is known before anyone asks for
        // an address.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    }
    ~PictureHost() {
        // The stop makes the listening call return, which lets the join finish. Destroying a
        // thread that was not joined would end the program.
        m_Server.stop();
        m_Thread.join();
    }
    // The request handler and the thread both hold this object's address, so it must stay where it
    // was built.
    PictureHost(const PictureHost&) = delete;
    PictureHost& operator=(const PictureHost&) = delete;

    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + "/pic/" + name;
    }
    int Hits(const std::string& name) {
        const std::lock_guard lock(m_Mutex);
        // Looking up a name that was never asked for adds it with a count of 0, which is why this
        // method is not const.
        return m_Hits[name];
    }
    int TotalHits() {
        const std::lock_guard lock(m_Mutex);
        int total = 0;
        for (const auto& [name, hits] : m_Hits)
            total += hits;
        return total;
    }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::map<std::string, int> m_Hits;
};

// The id is taken as JSON rather than text so that a test can pass a number, as with 77 below.
json Entry(const json& id, const std::string& url) {
    return {{"name", "F"}, {"id", id}, {"picture", {{"data", {{"url", url}}}}}};
}

TEST_F(SocialGame, EachFriendsPictureIsDownloadedOnceAndOnlyForIdsThatNameAFile) {
    PictureHost host;
    StartServer();
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    const json graph = {{"id", kSocialId},
                        {"friends",
                         {{"data", json::array({Entry("1234", host.Url("good")), Entry("ab/../x", host.Url("sneaky")),
                                                Entry(77, host.Url("numeric")), Entry("5555", host.Url("narrow")),
                                                Entry("6666", host.Url("broken")), Entry("7777", host.Url("missing")),
                                                Entry("8888", "file:///etc/passwd")})}}}};
    const fs::path folder = m_Dir / "game";
    Cloud().GetInfoCallback(online::Result<std::string>(graph.dump()));
    // This is the last web address in the list. The hit is counted before the reply leaves, so the
    // wait after it leaves time for the downloads to end.
    ASSERT_TRUE(WaitFor([&] { return host.Hits("missing") == 1; }));
    Run("wait 0.5");
    EXPECT_TRUE(fs::exists(folder / "1234.png"));
    EXPECT_EQ(host.Hits("sneaky"), 0) << "an id that is not all digits names no file and asks for none";
    EXPECT_EQ(host.Hits("numeric"), 0) << "an id that is not a text names nobody";
    // Seven entries less the one whose id is a number. The id with slashes still counts as a
    // friend, though it gets no picture.
    EXPECT_EQ(Cloud().GetFriendCount(), 6) << "every friend with a text id, pictured or not";
    // The last two names are where the id with slashes could have led if it had been used as a
    // path.
    for (const char* none : {"5555.png", "6666.png", "7777.png", "8888.png", "x.png", "ab"})
        EXPECT_FALSE(fs::exists(folder / none)) << none;
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().extension() == ".part", false) << "no half-written file is left";

    // A second read asks again only for the friends still without a picture.
    Cloud().GetInfoCallback(online::Result<std::string>(graph.dump()));
    ASSERT_TRUE(WaitFor([&] { return host.Hits("missing") == 2; }));
    Run("wait 0.5");
    EXPECT_EQ(host.Hits("good"), 1);
    // The 8 pixel picture arrived intact but was not kept, so it is asked for again just like a
    // missing one.
    EXPECT_EQ(host.Hits("narrow"), 2);
}

TEST_F(SocialGame, APictureStandsEightyPixelsWideInItsFrameAndIsDecodedOnce) {
    PictureHost host;
    StartServer();
    StartGame();
    ASSERT_TRUE(WaitFor([this] { return Synced(); }));
    engine::World& world = m_Game->World();
    std::vector<FriendAvatar*> avatars;
    for (const char* name : {"First", "Second"}) {
        engine::GameObject& o = world.CreateObject(name);
        world.CreateObject(FriendAvatar::FRAME, &o);
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        avatars.push_back(&o.AddComponent<FriendAvatar>(MakeHandle(sprite), false, "pictures/placeholder.png"));
        avatars.back()->SetFacebookID("1234");
    }
    // The count is shared by the whole process, so only its growth from here is compared.
    const std::size_t decodedBefore = AvatarTextureManager::Count();
    Run("wait 0.1");
    EXPECT_EQ(avatars[0]->Object().LocalScale(), glm::vec3(1)) << "nothing to show until the file is there";
    Cloud().GetInfoCallback(
        online::Result<std::string>(json{{"friends", {{"data", {Entry("1234", host.Url("good"))}}}}}.dump()));
    ASSERT_TRUE(WaitFor([&] { return avatars[1]->Object().LocalScale().x < 1; }));
    for (FriendAvatar* avatar : avatars) {
        // The picture is 256 pixels wide, so 80 / 256 = 0.3125. The frame is a child and shrinks
        // with its parent; its own scale of 1 / 0.3125 = 3.2 brings it back to full size.
        EXPECT_FLOAT_EQ(avatar->Object().LocalScale().x, 0.3125f);
        EXPECT_FLOAT_EQ(avatar->Object().FindChild(FriendAvatar::FRAME)->LocalScale().x, 3.2f);
        EXPECT_EQ(avatar->Object().GetComponent<engine::SpriteRenderer>()->m_Picture, "avatar/1234.png");
    }
    EXPECT_EQ(AvatarTextureManager::Count(), decodedBefore + 1) << "one decoding for both";

    // An id that names no file keeps what the object shows, for good.
    avatars[0]->SetFacebookID("ab/../x");
    // Time for a wrong change to show itself, since there is no event to wait for when nothing
    // should happen.
    Run("wait 0.2");
    EXPECT_EQ(avatars[0]->Object().GetComponent<engine::SpriteRenderer>()->m_Picture, "avatar/1234.png");
}

} // namespace
} // namespace wc::testing
