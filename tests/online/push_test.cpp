// Push messages: registration hands the device token to the listener, the inbox is read again and again and each
// message reaches the listener and the notifier once, in order; a failed registration is the listener's error; and
// without a session bus a message is one log line.
#include "online/push_messaging.h"
#include "tests/online/loopback_server.h"
#include "tests/support/log_capture.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;
using wc::testing::PollUntil;

constexpr const char* DEVICE_TOKEN = "d0d0cafe11112222333344445555666677778888999900001111222233334444";

struct Heard final : PushListener {
    std::vector<std::string> tokens, messages, errors;
    // Stores the revealed text so that it can be compared with the plain constant.
    void onDeviceToken(const Secret& token) override { tokens.push_back(token.Reveal()); }
    void onMessage(const std::string& message) override { messages.push_back(message); }
    void onError(const std::string& error) override { errors.push_back(error); }
};

struct Shown final : Notifier {
    std::vector<std::string> bodies;
    // The title is ignored; the tests compare only the bodies with what the listener heard.
    void Notify(const std::string&, const std::string& body) override { bodies.push_back(body); }
};

TEST(Push, RegistrationGivesTheTokenAndTheInboxHandsOnEachMessageOnce) {
    LoopbackServer server;
    server.Reply("POST", "/v1/push/register", 200,
                 std::string(R"({"deviceToken":")") + DEVICE_TOKEN + R"(","deviceType":"Android"})");
    // Atomic because the handler runs on the server's threads, not on the polling one.
    std::atomic<int> reads = 0;
    server.On("GET", "/v1/push/inbox", [&](const httplib::Request& request, httplib::Response& response) {
        // A read with any other token gets 403 and returns before the count, so it uses up none of
        // the numbered replies below.
        if (request.get_param_value("deviceToken") != DEVICE_TOKEN) {
            response.status = 403;
            return;
        }
        const int read = ++reads;
        // Reads 1 and 3 carry messages, read 2 and those after 3 are empty. The third message
        // therefore arrives only if an empty inbox does not stop the reading.
        response.set_content(read == 1   ? R"({"messages":["Lives are full","A new cake"]})"
                             : read == 3 ? R"({"messages":["Come back"]})"
                                         : R"({"messages":[]})",
                             "application/json");
    });
    Backend backend(wc::testing::TestSettings(server.Url()));
    Shown shown;
    PushMessaging push(backend, shown, std::chrono::milliseconds(5));
    Heard heard;
    // Kept until the end of the test and declared after heard, so it is destroyed before the
    // listener it refers to.
    const Ticket listening = push.Listen(heard);
    push.Register("123456789012");
    // Nothing has polled yet, so the registration cannot have been answered.
    EXPECT_TRUE(heard.tokens.empty());
    ASSERT_TRUE(PollUntil(backend, [&] { return heard.messages.size() == 3; }));
    EXPECT_EQ(heard.tokens, std::vector<std::string>{DEVICE_TOKEN});
    EXPECT_EQ(push.DeviceToken().Reveal(), DEVICE_TOKEN);
    EXPECT_EQ(push.DeviceType(), "Android");
    EXPECT_EQ(heard.messages, (std::vector<std::string>{"Lives are full", "A new cake", "Come back"}));
    // The same three texts in the same order, so the notifier missed and repeated none of them.
    EXPECT_EQ(shown.bodies, heard.messages);
    EXPECT_EQ(push.LastMessage(), "Come back");
    // Registration has to come first, since the inbox is read with the token it returns.
    EXPECT_EQ(server.Requests().at(0).body, R"({"sender":"123456789012"})");
    EXPECT_TRUE(heard.errors.empty());
}

TEST(Push, AFailedRegistrationIsTheListenersErrorAndReadsNoInbox) {
    LoopbackServer server;
    // The status is 200, so the failure comes from the token itself: one with a space in it is not
    // accepted.
    server.Reply("POST", "/v1/push/register", 200, R"({"deviceToken":"has space","deviceType":"Android"})");
    Backend backend(wc::testing::TestSettings(server.Url()));
    Shown shown;
    PushMessaging push(backend, shown, std::chrono::milliseconds(1));
    Heard heard;
    const Ticket listening = push.Listen(heard);
    push.Register("123456789012");
    ASSERT_TRUE(PollUntil(backend, [&] { return !heard.errors.empty(); }));
    // Letters make this sender invalid. It adds the second error without reaching the server,
    // which is why one request is expected below.
    push.Register("12ab");
    ASSERT_TRUE(PollUntil(backend, [&] { return heard.errors.size() == 2; }));
    // Gives an inbox read that should not happen the chance to start before the requests are
    // counted.
    for (int i = 0; i < 50; ++i)
        backend.Poll();
    EXPECT_TRUE(heard.tokens.empty());
    EXPECT_TRUE(push.DeviceToken().Empty());
    EXPECT_EQ(server.Requests().size(), 1U) << "no inbox read, and the sender that is no number is not sent";
}

TEST(Push, WithoutASessionBusAMessageIsOneLogLine) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied before unsetenv, which may invalidate the pointer from getenv. Afterwards bus only
    // tells whether the variable was set at all, so one that was missing stays missing.
    const std::string saved = bus ? bus : "";
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Starts before the notifier is made, so that a line logged while making it would be caught
    // and fail the comparison too.
    const wc::testing::LogCapture log;
    const std::unique_ptr<Notifier> notifier = MakeDesktopNotifier("wobblecrest-test");
    notifier->Notify("Wobblecrest", "Lives are\nfull");
    // Put back before the check, so the variable is restored for later tests whatever the outcome.
    if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    // The line break in the body becomes a space, which keeps the message on one line. Comparing
    // the whole list also rules out a second line at this level.
    EXPECT_EQ(log.At(spdlog::level::info), std::vector<std::string>{"push: Wobblecrest: Lives are full"});
}

} // namespace
