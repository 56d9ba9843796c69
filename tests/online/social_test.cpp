// The social network's client: a login keeps its token for the graph and the invite, a failed login says why
// without the token, logging out stops the token's use, and the graph answers its raw JSON text.
#include "online/social_client.h"
#include "tests/online/loopback_server.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;
using wc::testing::PollUntil;

// The same constant is answered by the fake login and sought in headers and texts, so the token
// can be followed exactly.
constexpr const char* TOKEN = "70c3e2aa00112233445566778899aabbccddeeff00112233445566778899aabb";
// Commas, dots and parentheses are in the query on purpose: the test of a good login expects them
// to reach the server unescaped.
constexpr const char* GRAPH_ME =
    "/me?fields=id,first_name,last_name,friends.limit(100).fields(name,id,picture.width(256).height(256))";

// The members are built in declaration order, which matters: the backend's settings need the URL
// of a server that already exists, and the client needs the backend. They are destroyed in
// reverse, so the client goes first and the server last.
class SocialTest : public ::testing::Test {
protected:
    SocialTest() {
        m_Server.On("POST", "/v1/social/login", [](const httplib::Request& request, httplib::Response& response) {
            // The password is matched as raw text, so it is accepted only when the client writes
            // compact JSON with no space after the colon.
            if (request.body.find(R"("password":"right")") == std::string::npos) {
                response.status = 401;
                response.set_content(R"({"error":"wrong user name or password"})", "application/json");
                return;
            }
            response.set_content(
                std::string(R"({"accessToken":")") + TOKEN +
                    R"(","userId":"100200","expires":"2027-01-03T01:00:00Z","permissions":["public_profile","email","user_friends"]})",
                "application/json");
        });
    }
    // Makes the asynchronous login look like a plain call: it polls the backend until the callback
    // has filled `result`. The callback writes to a local variable, so the function must not
    // return while an answer can still come from a poll.
    LoginResult LogIn(const char* password) {
        std::optional<LoginResult> result;
        const Ticket ticket =
            m_Social.LogIn("ayla", Secret(password), READ_PERMISSIONS, [&](const LoginResult& r) { result = r; });
        EXPECT_TRUE(PollUntil(m_Backend, [&] { return result.has_value(); }));
        // EXPECT_TRUE does not leave the function, so `result` can still be empty here after a
        // wait that ran out. The default then stands in, and the caller's own checks fail instead
        // of an empty optional being read.
        return result.value_or(LoginResult{});
    }
    // Waits in the same way as LogIn. Without an answer it gives a failed result with a default
    // Error.
    Result<std::string> Graph(const std::string& query) {
        std::optional<Result<std::string>> result;
        const Ticket ticket = m_Social.Graph(query, [&](const Result<std::string>& r) { result = r; });
        EXPECT_TRUE(PollUntil(m_Backend, [&] { return result.has_value(); }));
        return result.value_or(Result<std::string>(Error{}));
    }

    LoopbackServer m_Server;
    Backend m_Backend{wc::testing::TestSettings(m_Server.Url())};
    SocialClient m_Social{m_Backend};
};

TEST_F(SocialTest, InitialisingAnswersInTheNextPollAndKeepsNoLogin) {
    bool initialised = false;
    const Ticket ticket = m_Social.Initialise([&] { initialised = true; }, [](bool) {});
    // The callback must not run inside Initialise itself. Callers can rely on it coming from a
    // later Poll, and IsInitialised changes only then.
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(m_Social.IsInitialised());
    m_Backend.Poll();
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(m_Social.IsInitialised());
    EXPECT_FALSE(m_Social.IsLoggedIn());
    EXPECT_EQ(m_Social.CurrentUserId(), "");
}

TEST_F(SocialTest, ALoginGivesTheUserIdAndItsTokenReadsTheGraph) {
    const LoginResult result = LogIn("right");
    ASSERT_TRUE(result.loggedIn);
    EXPECT_EQ(result.userId, "100200");
    // Vectors compare element by element, so the permissions must come back in the order in which
    // they were asked for.
    EXPECT_EQ(result.permissions, READ_PERMISSIONS);
    EXPECT_TRUE(m_Social.IsLoggedIn());
    EXPECT_EQ(m_Social.CurrentUserId(), "100200");
    EXPECT_EQ(m_Social.AccessToken().Reveal(), TOKEN) << "for the cloud sign-in under the social id";
    EXPECT_EQ(Describe(result).find(TOKEN), std::string::npos);
    // Request 0 is the login. Comparing the whole body fixes the order of its keys as well as
    // their values.
    EXPECT_EQ(m_Server.Requests().at(0).body,
              R"({"userName":"ayla","password":"right","permissions":["public_profile","email","user_friends"]})");

    const std::string me = R"({"id":"100200","first_name":"Ayla","last_name":"Morn","friends":{"data":[]}})";
    // The route is matched by the path alone. The query is checked below through the request's
    // target.
    m_Server.On("GET", "/v1/social/graph/me", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(me, "application/json");
    });
    const Result<std::string> graph = Graph(GRAPH_ME);
    ASSERT_TRUE(graph.Ok());
    // The graph's answer must be the server's text unchanged, not JSON that was parsed and written
    // out again.
    EXPECT_EQ(graph.Value(), me);
    const auto read = m_Server.Requests().at(1);
    EXPECT_EQ(read.target, std::string("/v1/social/graph") + GRAPH_ME);
    EXPECT_EQ(read.Header("Authorization"), std::string("Bearer ") + TOKEN);
    EXPECT_EQ(m_Social.PictureUrl("100200"), m_Server.Url() + "/v1/social/graph/100200/picture?type=large");
    // An id that could climb out of the graph's path gives an empty URL rather than a changed one.
    EXPECT_EQ(m_Social.PictureUrl("../x"), "");

    m_Server.Reply("POST", "/v1/social/invite", 200, R"({"ok":true})");
    std::optional<Result<std::string>> invited;
    const Ticket invite = m_Social.InviteToApp("https://l.example/app", [&](const auto& r) { invited = r; });
    ASSERT_TRUE(PollUntil(m_Backend, [&] { return invited.has_value(); }));
    EXPECT_TRUE(invited->Ok());
    // The invite is the latest request, so back() finds it. The slashes of the link stay unescaped
    // in the JSON.
    EXPECT_EQ(m_Server.Requests().back().body, R"({"appLink":"https://l.example/app"})");
}

TEST_F(SocialTest, AWrongLoginSaysWhyAndLeavesTheGameLoggedOut) {
    const LoginResult result = LogIn("wrong");
    EXPECT_FALSE(result.loggedIn);
    // The error is optional and is dereferenced on the next line, so the test must stop if there
    // is none.
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->status, 401);
    EXPECT_NE(Describe(result).find("wrong user name or password"), std::string::npos);
    EXPECT_FALSE(m_Social.IsLoggedIn());
}

TEST_F(SocialTest, AfterALogoutTheGraphIsRefusedWithoutARequest) {
    ASSERT_TRUE(LogIn("right").loggedIn);
    m_Social.LogOut();
    EXPECT_FALSE(m_Social.IsLoggedIn());
    EXPECT_EQ(m_Social.CurrentUserId(), "");
    EXPECT_TRUE(m_Social.AccessToken().Empty());
    const Result<std::string> graph = Graph(GRAPH_ME);
    ASSERT_FALSE(graph.Ok());
    EXPECT_EQ(graph.Failure().kind, ErrorKind::Refused);
    // The server has seen the login and nothing else, which shows that the refusal was decided in
    // the client, before anything was sent.
    EXPECT_EQ(m_Server.Requests().size(), 1U) << "only the login";
}

TEST_F(SocialTest, AGraphQueryCannotLeadTheTokenToAnotherPath) {
    ASSERT_TRUE(LogIn("right").loggedIn);
    // One query for each way out: climbing with dots, a single-dot segment, a missing leading
    // slash, a raw space, and a double slash that could be read as a host name. Each must be
    // refused without a request.
    for (const char* query : {"/../../users/sign-in", "/me/./x", "me", "/me?fields=a b", "//other.example/me"}) {
        const Result<std::string> graph = Graph(query);
        ASSERT_FALSE(graph.Ok()) << query;
        EXPECT_EQ(graph.Failure().kind, ErrorKind::Refused) << query;
    }
    EXPECT_EQ(m_Server.Requests().size(), 1U) << "only the login";
}

TEST_F(SocialTest, AGraphReplyThatIsNoJsonObjectIsAnError) {
    ASSERT_TRUE(LogIn("right").loggedIn);
    // An array is valid JSON, so parsing alone would accept it. The client also asks for an object
    // at the top and answers BadReply otherwise.
    m_Server.Reply("GET", "/v1/social/graph/me", 200, "[1,2]");
    const Result<std::string> graph = Graph(GRAPH_ME);
    ASSERT_FALSE(graph.Ok());
    EXPECT_EQ(graph.Failure().kind, ErrorKind::BadReply);
}

} // namespace
