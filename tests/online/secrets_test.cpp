// No key, password, session, access token or device token reaches the log or an error's text, whether the requests
// succeed, are refused or fail.
#include "online/push_messaging.h"
#include "online/push_service.h"
#include "online/social_client.h"
#include "online/storage_service.h"
#include "online/user_service.h"
#include "tests/online/loopback_server.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;
using wc::testing::PollUntil;

// Each request is answered in a chosen way: the sign-in and the login succeed, storing the device
// token is refused with 403, and the graph query gets no answer before the timeout. Log lines and
// callback texts are gathered into one string, which is then searched for each secret.
TEST(Secrets, NeverReachTheLogNorAnError) {
    // The password is sent by the test, while the session, the access token and the device token
    // come from the server's replies, so both directions are covered. Each text is distinctive
    // enough that finding it can only mean a leak.
    const std::vector<std::string> secrets = {"test-api-key-4417", "test-secret-key-8832", "pass-5150",
                                              "sess-f00dfeed",     "tok-abad1dea",         "dev-c0ffee"};
    LoopbackServer server;
    server.Reply("POST", "/v1/users/sign-in", 200, R"({"userName":"u","email":"e","session":"sess-f00dfeed"})");
    server.Reply("POST", "/v1/social/login", 200,
                 R"({"accessToken":"tok-abad1dea","userId":"42","expires":"x","permissions":[]})");
    server.Reply("POST", "/v1/push/register", 200, R"({"deviceToken":"dev-c0ffee","deviceType":"Android"})");
    server.Reply("GET", "/v1/push/inbox", 500, "{}");
    server.Reply("POST", "/v1/push/devices", 403, R"({"error":"not your user"})");
    // The held reply outlasts the 100 ms total timeout set below, which turns the graph query into
    // a timeout error.
    server.Hold("GET", "/v1/social/graph/me");

    // Capturing starts before the backend and its clients are built, so lines logged during
    // construction are searched too.
    const wc::testing::LogCapture log;
    OnlineSettings settings = wc::testing::TestSettings(server.Url());
    settings.totalTimeout = std::chrono::milliseconds(100);
    Backend backend(settings);
    auto session = std::make_shared<CloudSession>();
    session->SetLoggedInUser("u");
    UserService users(backend, session);
    PushService pushService(backend, session);
    SocialClient social(backend);
    LogNotifier notifier;
    PushMessaging push(backend, notifier, std::chrono::milliseconds(1));

    std::vector<std::string> texts; // every error and result text handed to the game
    int answers = 0;
    // Called from success and failure callbacks alike, so `answers` rises whichever way a request
    // ends and the waits below need not know which it was.
    const auto keep = [&](const std::string& text) {
        texts.push_back(text);
        ++answers;
    };
    Tickets tickets;
    tickets.Keep(users.SignIn(
        "u", Secret("pass-5150"), Secret("tok-abad1dea"),
        MakeCloudCallback([&](const CloudResponse&) { keep(""); }, [&](const Error& e) { keep(Describe(e)); })));
    tickets.Keep(
        social.LogIn("u", Secret("pass-5150"), READ_PERMISSIONS, [&](const LoginResult& r) { keep(Describe(r)); }));
    push.Register("1234");
    // The device token has to be there before the next step, because StoreDeviceToken sends it as
    // an argument.
    ASSERT_TRUE(PollUntil(backend, [&] { return answers == 2 && !push.DeviceToken().Empty(); }));
    tickets.Keep(pushService.StoreDeviceToken(push.DeviceToken(), push.DeviceType(),
                                              MakeCloudCallback(nullptr, [&](const Error& e) { keep(Describe(e)); })));
    tickets.Keep(social.Graph("/me?fields=id",
                              [&](const Result<std::string>& r) { keep(r.Ok() ? r.Value() : Describe(r.Failure())); }));
    // Four answers are the two from before, the refused store and the timed-out graph query. Two
    // logged problems are awaited as well, so the search has log lines to look through.
    ASSERT_TRUE(PollUntil(backend, [&] { return answers == 4 && log.Problems().size() >= 2; }));
    server.Release();

    std::string all = log.All();
    for (const std::string& text : texts)
        all += text + "\n";
    // A search for secrets would also pass on an empty text. These two checks first prove that the
    // timeout and the server's own refusal text really got into it.
    EXPECT_NE(all.find("timed out"), std::string::npos) << all;
    EXPECT_NE(all.find("not your user"), std::string::npos) << all;
    for (const std::string& secret : secrets)
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " in:\n" << all;
}

} // namespace
