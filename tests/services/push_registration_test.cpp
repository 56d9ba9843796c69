// The push registration, through the real game headless against the real server: the device token stored under the
// device's id with the type the push layer names, a second install's token counted once more, the replies logged
// one line each without the token, sends refused to any session but an administrator's, and a message sent to the
// device handed to the game at the next inbox read.
#include "online/cloud_callback.h"
#include "online/push_messaging.h"
#include "services/online_link.h"
#include "services/push_callback.h"
#include "services/push_sample.h"
#include "tests/services/online_game.h"
#include "tests/services/server_program.h"
#include "tests/support/log_capture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace wc::testing {
namespace {

using nlohmann::json;

class PushRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_Server.Address().empty()) << "the server did not start"; }

    // One run of the game on the install's data folder, which the cloud controller signs in as its device; the token
    // is stored once both are there: answers the run's log.
    std::string RunOnce() {
        LogCapture log;
        Callback::response.clear();
        OnlineGame g(m_Data.path(), {.config = m_Server.GameConfig(), .level = 1});
        EXPECT_TRUE(g.Until([&] { return !g.game().Online().Push().DeviceToken().Empty(); }));
        PushSample* push = g.world().FindComponent<PushSample>();
        EXPECT_NE(push, nullptr);
        if (!push) return {};
        m_DeviceId = push->UserId;
        EXPECT_EQ(json(m_DeviceId), g.Run("get " + std::string(OnlineLink::DEVICE_ID_KEY))["value"]);
        WaitForSignIn(g);
        EXPECT_TRUE(g.Until([] { return !Callback::response.empty(); }));
        m_Token = g.game().Online().Push().DeviceToken().Reveal();
        m_Tokens.push_back(m_Token);
        EXPECT_EQ(push->message, "Device token from native: " + m_Token);

        // A player's session may not send.
        Callback::response.clear();
        push->sendPushToAll("free cake for everyone");
        EXPECT_TRUE(g.Until([] { return !Callback::response.empty(); }));
        EXPECT_NE(Callback::response.find("403"), std::string::npos) << Callback::response;
        return log.All();
    }

    // Waits for the cloud controller to sign the device in, creating its account on the first run.
    static void WaitForSignIn(OnlineGame& g) {
        ASSERT_TRUE(g.Until([&] { return g.game().Online().Session()->Session() != nullptr; }));
    }

    ServerProgram m_Server;
    ScratchFolder m_Data;
    std::string m_DeviceId, m_Token;
    std::vector<std::string> m_Tokens;
};

TEST_F(PushRegistrationTest, TheTokenIsStoredUnderTheDeviceIdAndASecondInstallCountsOnceMore) {
    const std::string first = RunOnce();
    EXPECT_NE(first.find("Init Push"), std::string::npos);
    EXPECT_NE(first.find("UserName : " + m_DeviceId), std::string::npos) << first;
    EXPECT_NE(first.find("Expiery : "), std::string::npos);
    EXPECT_NE(first.find("pushNotification : 1\n"), std::string::npos) << first;
    EXPECT_NE(first.find("pushNotification : Android\n"), std::string::npos) << first;
    EXPECT_NE(first.find("EDITEOR---"), std::string::npos) << "the refused send";

    // The same install runs again: the push layer hands out a new token, which is stored too.
    const std::string second = RunOnce();
    EXPECT_NE(second.find("UserName : " + m_DeviceId), std::string::npos) << "the same device id";
    EXPECT_NE(second.find("pushNotification : 2\n"), std::string::npos) << second;
    ASSERT_EQ(m_Tokens.size(), 2U);
    EXPECT_NE(m_Tokens[0], m_Tokens[1]);
    for (const std::string& token : m_Tokens) {
        EXPECT_EQ(first.find(token), std::string::npos) << "no token in the log";
        EXPECT_EQ(second.find(token), std::string::npos) << "no token in the log";
    }

    // Both devices are there for the administrators' sends.
    SignedClient admin = m_Server.Client();
    const Answer sent = admin.Post("/v1/push/send", {{"userName", m_DeviceId}, {"message", "A new world is open!"}},
                                   m_Server.AdminSession());
    ASSERT_EQ(sent.status, 200) << sent.body;
    EXPECT_EQ(sent.Json()["sent"], 2);
}

TEST_F(PushRegistrationTest, AMessageSentToTheDeviceComesAtTheNextInboxReadAndIsShownAsANotice) {
    LogCapture log;
    OnlineGame g(m_Data.path(), {.config = m_Server.GameConfig(), .level = 1});
    ASSERT_TRUE(g.Until([&] { return !g.game().Online().Push().DeviceToken().Empty(); }));
    WaitForSignIn(g);
    PushSample* push = g.world().FindComponent<PushSample>();
    ASSERT_NE(push, nullptr);
    // The token is stored, and the inbox has been read once at registration, before anything was sent.
    ASSERT_TRUE(g.Until([] { return !Callback::response.empty(); }));
    ASSERT_TRUE(g.Answered());
    SignedClient admin = m_Server.Client();
    const Answer sent = admin.Post("/v1/push/send", {{"userName", push->UserId}, {"message", "A new world is open!"}},
                                   m_Server.AdminSession());
    ASSERT_EQ(sent.status, 200) << sent.body;

    // The next read comes one interval after the first, in real time; the frames go on meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + online::DEFAULT_INBOX_INTERVAL + std::chrono::seconds(15);
    while (push->message != "Message From native: A new world is open!" && std::chrono::steady_clock::now() < giveUp) {
        g.world().Step(test::Driver::FRAME);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(push->message, "Message From native: A new world is open!");
    EXPECT_EQ(g.game().Online().Push().LastMessage(), "A new world is open!");
    const std::string all = log.All();
    EXPECT_NE(all.find("A new world is open!"), std::string::npos) << "the notice, on a desktop without notifications";
    EXPECT_EQ(all.find(g.game().Online().Push().DeviceToken().Reveal()), std::string::npos) << "no token in the log";
}

TEST(OfflinePushTest, WithNoServerNothingIsRegistered) {
    const ScratchFolder data;
    LogCapture log;
    OnlineGame g(data.path(), {.level = 1});
    g.Run("wait 1");
    EXPECT_NE(log.All().find("Init Push"), std::string::npos);
    EXPECT_TRUE(g.game().Online().Push().DeviceToken().Empty());
    EXPECT_TRUE(log.Problems().empty()) << log.All();
}

} // namespace
} // namespace wc::testing
