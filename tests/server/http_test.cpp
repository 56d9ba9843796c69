// The online protocol spoken to a real server on a loopback port, as the game speaks it.
#include "platform/image_codec.h"
#include "server/signature.h"
#include "tests/server/test_server.h"

#include <gtest/gtest.h>
#include <regex>

namespace wc::testing {
namespace {

using Json = nlohmann::ordered_json;

// Starts a server for each test and talks to it through a client that signs its requests, checking
// statuses, JSON bodies and what later requests find stored. Accounts give a session, which the
// helpers pass as the last argument of a call; a separate social login gives an access token,
// which goes in the same place for graph calls but inside the body for account calls. In these
// tests 401 answers a missing or unknown identity or a bad signature, and 403 a known caller who
// may not do this.
constexpr std::size_t kChallengeHead = 114;
const std::string kGraph =
    "/v1/social/graph/"
    "me?fields=id,first_name,last_name,friends.limit(100).fields(name,id,picture.width(256).height(256))";

// The test framework builds a new fixture object for every test, so each one begins with its own
// server, and names such as dev1 can be signed up again without meeting a 409.
class HttpTest : public ::testing::Test {
protected:
    // A new player account; answers its session.
    std::string SignUp(const std::string& name) {
        const Answer answer =
            client_.Post("/v1/users/create", {{"userName", name}, {"password", "000000"}, {"email", name + "@x"}});
        // An ASSERT cannot be used here, as it returns without a value and this function answers a
        // string. After a failure the test goes on, and a reply object with no session gives an
        // empty string.
        EXPECT_EQ(answer.status, 200) << answer.body;
        return answer.Json().value("session", "");
    }
    // Signs in rather than up: the administrator's account is there from the start, and creating
    // one of that name is refused with 409.
    std::string Admin() {
        return client_.Post("/v1/users/sign-in", {{"userName", kAdminName}, {"password", kAdminPassword}})
            .Json()
            .value("session", "");
    }
    // Answers an empty string when the reply carries no token, which is how a refused login shows
    // itself to the callers.
    std::string SocialToken(const std::string& name, const std::string& password) {
        return client_
            .Post("/v1/social/login", {{"userName", name},
                                       {"password", password},
                                       {"permissions", {"public_profile", "email", "user_friends"}}})
            .Json()
            .value("accessToken", "");
    }
    // The owner is written inside the document as m_DeviceUniqueID, and the server holds it
    // against the account of the session. The numbers are strings, in keeping with find, which
    // refuses a value that is not a string.
    static Json Profile(const std::string& owner, const std::string& level) {
        return Json{{"m_CurrentLevel", level}, {"m_LevelScore", {"0"}},     {"m_LevelStars", {"0"}},
                    {"m_Coin", "50"},          {"m_DeviceUniqueID", owner}, {"m_LastChallengeReward", ""}};
    }
    // The key and value that pick the stored document are given apart from the document itself, so
    // a test can make the two name different owners.
    Answer SaveProfile(const std::string& session, const std::string& key, const std::string& value, const Json& doc,
                       const std::string& collection = "PlayerProfile") {
        return client_.Post("/v1/documents/Tolvaren/" + collection + "/save",
                            {{"key", key}, {"value", value}, {"document", doc}}, session);
    }

    // Must stay above client_: members are initialised in the order of their declaration, and the
    // client is made from this server.
    TestServer server_;
    SignedClient client_ = server_.Client();
};

TEST_F(HttpTest, OnlyRequestsSignedWithOurKeysAndAFreshClockAreServed) {
    const Json body = {{"userName", kAdminName}, {"password", kAdminPassword}};
    EXPECT_EQ(client_.Post("/v1/users/sign-in", body).status, 200);

    // Each of the four clients differs from a good one in a single thing, so a refusal can be put
    // down to that thing.
    SignedClient wrongKey = server_.Client();
    wrongKey.apiKey = "another-key";
    SignedClient wrongSecret = server_.Client();
    wrongSecret.secretKey = "another-secret";
    SignedClient stale = server_.Client();
    // The clock is checked on both sides: window + 5 seconds behind and window + 5 ahead are
    // refused, while window - 5 is served. The margin of 5 keeps the time the test itself takes
    // from tipping a case over the edge.
    stale.clockShift = -(server::kSignatureWindowSeconds + 5);
    SignedClient early = server_.Client();
    early.clockShift = server::kSignatureWindowSeconds + 5;
    for (SignedClient* refused : {&wrongKey, &wrongSecret, &stale, &early}) {
        const Answer answer = refused->Post("/v1/users/sign-in", body);
        EXPECT_EQ(answer.status, 401);
        EXPECT_TRUE(answer.Json().contains("error"));
        EXPECT_EQ(answer.body.find(kSecretKey), std::string::npos);
    }
    SignedClient nearEnough = server_.Client();
    nearEnough.clockShift = server::kSignatureWindowSeconds - 5;
    EXPECT_EQ(nearEnough.Post("/v1/users/sign-in", body).status, 200);

    // A body changed after signing, or a path, no longer matches.
    httplib::Client plain("127.0.0.1", server_.Port());
    const std::string time = std::to_string(server::WallClock());
    // Signed by hand, because the plain client adds no headers. The signature covers the method,
    // target, time and body text, so the body sent must be the very bytes of body.dump().
    const std::string signature = server::SignatureOf(
        {.method = "POST", .target = "/v1/users/sign-in", .time = time, .body = body.dump()}, kSecretKey);
    const httplib::Headers headers = {
        {"X-Wobble-Key", kApiKey}, {"X-Wobble-Time", time}, {"X-Wobble-Signature", signature}};
    // This request has to succeed first: it proves the hand-made headers good, so the 401s below
    // come from the changed body, the changed path and the missing headers.
    EXPECT_EQ(plain.Post("/v1/users/sign-in", headers, body.dump(), "application/json")->status, 200);
    const Json altered = {{"userName", kAdminName}, {"password", "guess"}};
    EXPECT_EQ(plain.Post("/v1/users/sign-in", headers, altered.dump(), "application/json")->status, 401);
    EXPECT_EQ(plain.Post("/v1/users/create", headers, body.dump(), "application/json")->status, 401);
    EXPECT_EQ(plain.Post("/v1/users/sign-in", body.dump(), "application/json")->status, 401);
}

TEST_F(HttpTest, AccountsSignInWithTheirPasswordAndGetASession) {
    const Answer created =
        client_.Post("/v1/users/create", {{"userName", "dev-1"}, {"password", "000000"}, {"email", "dev-1@x"}});
    ASSERT_EQ(created.status, 200);
    EXPECT_EQ(created.Json()["userName"], "dev-1");
    EXPECT_EQ(created.Json()["email"], "dev-1@x");
    EXPECT_TRUE(std::regex_match(created.Json()["session"].get<std::string>(), std::regex("[0-9a-f]{64}")));

    // A taken name is a conflict whatever password comes with it, and the administrator's name
    // counts as taken too.
    EXPECT_EQ(client_.Post("/v1/users/create", {{"userName", "dev-1"}, {"password", "x"}, {"email", "e"}}).status, 409);
    EXPECT_EQ(client_.Post("/v1/users/create", {{"userName", kAdminName}, {"password", "x"}, {"email", "e"}}).status,
              409);
    // A wrong password and an unknown name get the same status.
    EXPECT_EQ(client_.Post("/v1/users/sign-in", {{"userName", "dev-1"}, {"password", "000001"}}).status, 401);
    EXPECT_EQ(client_.Post("/v1/users/sign-in", {{"userName", "dev-2"}, {"password", "000000"}}).status, 401);
    const Answer signedIn = client_.Post("/v1/users/sign-in", {{"userName", "dev-1"}, {"password", "000000"}});
    ASSERT_EQ(signedIn.status, 200);
    // Signing in hands out a new session rather than repeating the one from the sign-up.
    EXPECT_NE(signedIn.Json()["session"], created.Json()["session"]);
    EXPECT_EQ(signedIn.Json()["email"], "dev-1@x");
}

TEST_F(HttpTest, ADigitsOnlyNameNeedsThatSocialUsersToken) {
    const std::string ada = SocialToken("Ada", "ada-pw");
    const std::string bo = SocialToken("1002", "bo-pw"); // by id works as well as by name
    ASSERT_FALSE(ada.empty());
    ASSERT_FALSE(bo.empty());
    // Tries to create the account 1001, which is Ada's social id. With an empty token the member
    // is left out altogether, so that case tests a missing token and not an empty one.
    const auto create = [&](const std::string& token) {
        Json body = {{"userName", "1001"}, {"password", "000000"}, {"email", "1001@x"}};
        if (!token.empty()) body["accessToken"] = token;
        return client_.Post("/v1/users/create", body).status;
    };
    EXPECT_EQ(create(""), 403);
    EXPECT_EQ(create(bo), 403);
    // Has the length and digits of a real token but was never issued.
    EXPECT_EQ(create(std::string(64, 'a')), 403);
    // Comes last of the four, because success takes the name and a later attempt would meet an
    // account that exists.
    EXPECT_EQ(create(ada), 200);
    // The password is right here, yet a digits-only name needs the token at sign-in as well as at
    // creation.
    EXPECT_EQ(client_.Post("/v1/users/sign-in", {{"userName", "1001"}, {"password", "000000"}}).status, 403);
    EXPECT_EQ(
        client_.Post("/v1/users/sign-in", {{"userName", "1001"}, {"password", "000000"}, {"accessToken", ada}}).status,
        200);
}

TEST_F(HttpTest, APlayerWritesOnlyItsOwnProfileAndAdministratorsWriteAnything) {
    const std::string dev1 = SignUp("dev1");
    const std::string admin = Admin();
    struct Case {
        const char* what;
        std::string key, value;
        Json document;
        const char* collection;
        int status;
    };
    // The first row is the one that may pass, and the others each break one condition of it. In
    // the third, the document is the player's own but the lookup goes by coins, and 50 coins could
    // just as well match somebody else's profile.
    const std::vector<Case> cases = {
        {"its own profile", "m_DeviceUniqueID", "dev1", Profile("dev1", "3"), "PlayerProfile", 200},
        {"another's profile", "m_DeviceUniqueID", "dev2", Profile("dev2", "3"), "PlayerProfile", 403},
        {"found by another key", "m_Coin", "50", Profile("dev1", "3"), "PlayerProfile", 403},
        {"naming another owner inside", "m_DeviceUniqueID", "dev1", Profile("dev2", "3"), "PlayerProfile", 403},
        {"without an owner inside", "m_DeviceUniqueID", "dev1", Json{{"m_Coin", "9"}}, "PlayerProfile", 403},
        {"another collection", "m_AdminId", "pelwyn", Json{{"m_AdminId", "pelwyn"}}, "ChallengeProfile", 403},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveProfile(dev1, c.key, c.value, c.document, c.collection).status, c.status) << c.what;
    }
    // With no session, or one that was never issued, the answer is 401, although the same save
    // passed with dev1's session.
    EXPECT_EQ(SaveProfile("", "m_DeviceUniqueID", "dev1", Profile("dev1", "3")).status, 401);
    EXPECT_EQ(SaveProfile(std::string(64, 'b'), "m_DeviceUniqueID", "dev1", Profile("dev1", "3")).status, 401);
    // No account dev2 was signed up in this test: an administrator may write a profile whatever
    // owner it names.
    EXPECT_EQ(SaveProfile(admin, "m_DeviceUniqueID", "dev2", Profile("dev2", "7")).status, 200);
    const Json rule = {{"m_AdminId", "pelwyn"}, {"m_StringRule", "r"}, {"m_StringReward", "COIN-50"}};
    EXPECT_EQ(SaveProfile(admin, "m_AdminId", "pelwyn", rule, "ChallengeProfile").status, 200);

    // Saving again updates the first document; any player reads every profile.
    const Answer again = SaveProfile(dev1, "m_DeviceUniqueID", "dev1", Profile("dev1", "4"));
    // The first row of the table already stored this profile, so this save finds it and replaces
    // it. The find below then gives a single document with level 4, not two.
    EXPECT_EQ(again.Json()["created"], false);
    const Answer found = client_.Post("/v1/documents/Tolvaren/PlayerProfile/find",
                                      {{"key", "m_DeviceUniqueID"}, {"value", "dev1"}}, SignUp("dev3"));
    ASSERT_EQ(found.status, 200);
    EXPECT_EQ(found.Json()["documents"], Json::array({Profile("dev1", "4")}));
    // Compared as text as well, since the game may depend on the order of members; Json is the
    // ordered kind so that Profile keeps the order it is written in.
    EXPECT_EQ(found.Json()["documents"][0].dump(), Profile("dev1", "4").dump()); // members keep their order
    const Answer none = client_.Post("/v1/documents/Tolvaren/PlayerProfile/find",
                                     {{"key", "m_DeviceUniqueID"}, {"value", "dev9"}}, dev1);
    // A search without a match gives an empty list and not an error.
    EXPECT_EQ(none.body, R"({"documents":[]})");
}

TEST_F(HttpTest, TheRawFetchWrapsTheDocumentInA114CharacterHead) {
    const std::string admin = Admin();
    const std::string id = "0123456789abcdef01234567";
    // The name holds a brace and quotes on purpose: whoever looks for the document's end by
    // counting braces without minding strings would stop inside it.
    const Json level = {{"width", 9}, {"height", 9}, {"tiles", {1, 2, 3}}, {"name", "Brace } and \"quote\""}};
    const Answer put = client_.Send("PUT", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id, level.dump(), admin);
    ASSERT_EQ(put.status, 200) << put.body;
    EXPECT_EQ(put.Json()["created"], true);
    // The same id again is an update, so created turns false.
    EXPECT_EQ(client_.Send("PUT", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id, level.dump(), admin)
                  .Json()["created"],
              false);
    EXPECT_EQ(
        client_.Send("PUT", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id, level.dump(), SignUp("dev1")).status,
        403);

    const Answer fetched = client_.Get("/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id, admin);
    ASSERT_EQ(fetched.status, 200);
    // The type is plain text although the body parses as JSON. rfind at position 0 tests for a
    // prefix, so a charset after the type is allowed.
    EXPECT_EQ(fetched.contentType.rfind("text/plain", 0), 0U);
    const std::string& text = fetched.body;
    // Needed before the cuts below: the sizes are unsigned, so with a shorter text the length of
    // the middle piece would wrap round to a huge number.
    ASSERT_GT(text.size(), kChallengeHead + 4);
    // The head is 114 characters only with these names: "Tolvaren" has 8 letters and
    // "ChallengeProfile" 16, and a longer name would move the start of the document.
    EXPECT_EQ(
        text.substr(0, kChallengeHead),
        R"({"reply":{"ok":true,"database":"Tolvaren","collection":"ChallengeProfile","result":{"kind":"entry","body":{"json":)");
    // Four braces close body, result, reply and the outermost object, so the document is all that
    // lies between the head and these.
    EXPECT_EQ(text.substr(text.size() - 4), "}}}}");
    EXPECT_EQ(text.substr(kChallengeHead, text.size() - kChallengeHead - 4), level.dump());
    // With exceptions switched off, a text that does not parse gives a discarded value, which is
    // no object, and the check fails instead of throwing.
    EXPECT_TRUE(Json::parse(text, nullptr, false).is_object());

    // An id of 24 hex digits that is not stored is 404, while "FFFF" is not an id at all and is
    // 400.
    EXPECT_EQ(client_.Get("/v1/documents/Tolvaren/ChallengeProfile/by-id/ffffffffffffffffffffffff", admin).status, 404);
    EXPECT_EQ(client_.Get("/v1/documents/Tolvaren/ChallengeProfile/by-id/FFFF", admin).status, 400);
    EXPECT_EQ(client_.Get("/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id).status, 401);
}

TEST_F(HttpTest, PushMessagesGoToTheDevicesOfAUserOrOfEveryone) {
    const std::string dev1 = SignUp("dev1");
    const std::string dev2 = SignUp("dev2");
    const Answer registered = client_.Post("/v1/push/register", {{"sender", "123456789012"}});
    ASSERT_EQ(registered.status, 200);
    EXPECT_EQ(registered.Json()["deviceType"], "Android");
    // The token is issued without a session and belongs to no user until it is stored under a name
    // below.
    const std::string token = registered.Json()["deviceToken"];
    EXPECT_EQ(client_.Post("/v1/push/register", {{"sender", "12ab"}}).status, 400);

    const Json device = {{"userName", "dev1"}, {"deviceToken", token}, {"deviceType", "Android"}};
    const Answer stored = client_.Post("/v1/push/devices", device, dev1);
    ASSERT_EQ(stored.status, 200);
    EXPECT_EQ(stored.Json()["userName"], "dev1");
    EXPECT_EQ(stored.Json()["type"], "Android");
    EXPECT_EQ(stored.Json()["totalRecords"], 1);
    EXPECT_TRUE(
        std::regex_match(stored.Json()["expiry"].get<std::string>(), std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)")));
    // The reply describes the stored device but does not repeat its token.
    EXPECT_EQ(stored.body.find(token), std::string::npos);
    // Storing the same device again does not add a record, so a message would not reach it twice.
    EXPECT_EQ(client_.Post("/v1/push/devices", device, dev1).Json()["totalRecords"], 1);
    // A player may store a device under its own name only: this one names dev1 but comes with
    // dev2's session.
    EXPECT_EQ(client_.Post("/v1/push/devices", device, dev2).status, 403);
    client_.Post("/v1/push/devices", {{"userName", "dev2"}, {"deviceToken", "other"}, {"deviceType", "Android"}}, dev2);

    const std::string admin = Admin();
    EXPECT_EQ(client_.Post("/v1/push/send", {{"message", "hi"}}, dev1).status, 403);
    // "sent" counts devices, not messages: dev1 has one, and without a userName the message goes
    // to both dev1's and dev2's.
    EXPECT_EQ(client_.Post("/v1/push/send", {{"message", "for you"}, {"userName", "dev1"}}, admin).Json()["sent"], 1);
    EXPECT_EQ(client_.Post("/v1/push/send", {{"message", "for all"}}, admin).Json()["sent"], 2);
    EXPECT_EQ(client_.Get("/v1/push/inbox?deviceToken=" + token).Json()["messages"], Json({"for you", "for all"}));
    // Reading an inbox empties it, so the second read finds nothing. The other device has its own
    // inbox and still holds its copy.
    EXPECT_EQ(client_.Get("/v1/push/inbox?deviceToken=" + token).Json()["messages"], Json::array());
    EXPECT_EQ(client_.Get("/v1/push/inbox?deviceToken=other").Json()["messages"], Json({"for all"}));
    EXPECT_EQ(client_.Get("/v1/push/inbox").status, 400);
}

TEST_F(HttpTest, TheGraphListsTheFriendsInOrderWithPicturesAnyoneCanFetch) {
    const Answer login = client_.Post(
        "/v1/social/login",
        {{"userName", "Ada"}, {"password", "ada-pw"}, {"permissions", {"public_profile", "email", "user_friends"}}});
    ASSERT_EQ(login.status, 200);
    EXPECT_EQ(login.Json()["userId"], "1001");
    EXPECT_EQ(login.Json()["permissions"], Json({"public_profile", "email", "user_friends"}));
    const std::string token = login.Json()["accessToken"];
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}")));
    EXPECT_EQ(SocialToken("Ada", "wrong"), "");
    // A permission the server does not know fails the whole login, even with the right password.
    EXPECT_EQ(
        client_.Post("/v1/social/login", {{"userName", "Ada"}, {"password", "ada-pw"}, {"permissions", {"publish"}}})
            .status,
        400);

    const Answer graph = client_.Get(kGraph, token);
    ASSERT_EQ(graph.status, 200) << graph.body;
    const Json reply = graph.Json();
    EXPECT_EQ(reply["id"], "1001");
    EXPECT_EQ(reply["first_name"], "Ada");
    EXPECT_EQ(reply["last_name"], "Crumb");
    const Json& friends = reply["friends"]["data"];
    ASSERT_EQ(friends.size(), 2U);
    // Cy, 1003, comes before 1002, so the list is not in order of id.
    EXPECT_EQ(friends[0]["name"], "Cy");
    EXPECT_EQ(friends[0]["id"], "1003");
    EXPECT_EQ(friends[1]["id"], "1002");
    const std::string url = friends[1]["picture"]["data"]["url"];
    // The picture's address is absolute. The prefix is checked and then cut off, because the
    // clients take a target that begins with a slash.
    const std::string prefix = "http://127.0.0.1:" + std::to_string(server_.Port());
    ASSERT_EQ(url.rfind(prefix, 0), 0U) << url;

    // A picture comes to a signed request as a PNG; an unsigned one gets nothing.
    const Answer picture = client_.Get(url.substr(prefix.size()));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.contentType, "image/png");
    const std::vector<std::uint8_t> bytes(picture.body.begin(), picture.body.end());
    const std::optional<platform::Image> image = platform::DecodeImage(bytes);
    ASSERT_TRUE(image);
    // The width asked for in kGraph.
    EXPECT_EQ(image->width, 256);
    httplib::Client plain("127.0.0.1", server_.Port());
    EXPECT_EQ(plain.Get(url.substr(prefix.size()))->status, 401);
    EXPECT_EQ(client_.Get("/v1/social/graph/1001/picture?type=large").status, 200);
    const std::vector<std::uint8_t> configured = ConfiguredPicture();
    // User 1003 has a picture set up for the tests, and it must come back byte for byte.
    EXPECT_TRUE(client_.Get("/v1/social/graph/1003/picture?type=large").body ==
                std::string(configured.begin(), configured.end()));
    // An id with a letter in it is malformed, 400; one of digits that belongs to nobody is 404.
    EXPECT_EQ(client_.Get("/v1/social/graph/10x3/picture?type=large").status, 400);
    EXPECT_EQ(client_.Get("/v1/social/graph/4242/picture?type=large").status, 404);

    EXPECT_EQ(client_.Get("/v1/social/graph/me?fields=id,email", token).status, 400);
    EXPECT_EQ(client_.Get(kGraph).status, 401);
    EXPECT_EQ(client_.Get(kGraph, std::string(64, 'c')).status, 401);
    EXPECT_EQ(client_.Post("/v1/social/invite", {{"appLink", "https://example.invalid/app"}}, token).Json()["ok"],
              true);
    EXPECT_EQ(client_.Post("/v1/social/invite", {{"appLink", "https://example.invalid/app"}}).status, 401);
    server_.clockShift = 3601; // an hour on, the token has expired (and requests are signed with the shifted clock)
    // Both clocks move by the same 3601 seconds, one past the hour, so the signature is still
    // fresh and the 401 can only be about the token.
    client_.clockShift = 3601;
    EXPECT_EQ(client_.Get(kGraph, token).status, 401);
}

TEST_F(HttpTest, AdvertsAnswerTheirScriptInOrderThenTheDefaults) {
    // Nothing is scripted yet, so this shows the defaults: a show finishes and a load succeeds.
    const Answer shown = client_.Post("/v1/ads/rewardedVideo/show", {{"unit", "u"}});
    EXPECT_EQ(shown.Json()["outcome"], "finished");
    EXPECT_EQ(shown.Json()["creative"]["seconds"], 30);
    EXPECT_FALSE(shown.Json()["creative"]["title"].get<std::string>().empty());
    EXPECT_EQ(client_.Post("/v1/ads/banner/load", {{"unit", "u"}}).Json()["outcome"], "loaded");

    // Loads and shows are two separate queues of one kind of advert, and taking from one leaves
    // the other where it was.
    const Json script = {{"kind", "interstitial"},
                         {"load", {"failed", "loaded", "failed"}},
                         {"show", {"skipped", "not ready", "failed"}}};
    EXPECT_EQ(client_.Post("/v1/ads/script", script, SignUp("dev1")).status, 403);
    const std::string admin = Admin();
    ASSERT_EQ(client_.Post("/v1/ads/script", script, admin).status, 200);
    const auto load = [&] { return client_.Post("/v1/ads/interstitial/load", {{"unit", "u"}}).Json()["outcome"]; };
    const auto show = [&] { return client_.Post("/v1/ads/interstitial/show", {{"unit", "u"}}).Json(); };
    EXPECT_EQ(load(), "failed");
    EXPECT_EQ(load(), "loaded");
    EXPECT_EQ(load(), "failed");
    // The three scripted loads are used up, so the default is back.
    EXPECT_EQ(load(), "loaded");
    // Kept in a variable because each call takes the next entry of the script; asking again for
    // the second check would answer "not ready".
    const Json skipped = show();
    EXPECT_EQ(skipped["outcome"], "skipped");
    EXPECT_TRUE(skipped.contains("creative"));
    const Json notReady = show();
    EXPECT_EQ(notReady["outcome"], "not ready");
    // There is no creative when nothing was shown, whereas a skipped advert was on screen and has
    // one.
    EXPECT_FALSE(notReady.contains("creative"));
    EXPECT_EQ(show()["outcome"], "failed");
    EXPECT_EQ(show()["outcome"], "finished");
    // Another kind was not scripted.
    EXPECT_EQ(client_.Post("/v1/ads/video/load", {{"unit", "u"}}).Json()["outcome"], "loaded");

    EXPECT_EQ(client_.Post("/v1/ads/popup/load", {{"unit", "u"}}).status, 400);
    // "loaded" is an outcome of a load and not of a show. The next line gives a bare string where
    // a list is expected.
    EXPECT_EQ(client_.Post("/v1/ads/script", {{"kind", "video"}, {"show", {"loaded"}}}, admin).status, 400);
    EXPECT_EQ(client_.Post("/v1/ads/script", {{"kind", "video"}, {"load", "failed"}}, admin).status, 400);
}

TEST_F(HttpTest, MalformedRequestsAre400AndTheServerGoesOn) {
    const std::string dev1 = SignUp("dev1");
    // Well-formed but 100,000 levels deep, which could exhaust the stack of a parser that calls
    // itself for every level.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Case {
        const char* method;
        std::string target, body;
    };
    const std::vector<Case> cases = {
        {"POST", "/v1/users/sign-in", "{not json"},
        {"POST", "/v1/users/sign-in", "[1,2]"},
        {"POST", "/v1/users/sign-in", ""},
        {"POST", "/v1/users/sign-in", R"({"userName":12,"password":"x"})"},
        {"POST", "/v1/users/create", R"({"userName":"a b","password":"x","email":"e"})"},
        {"POST", "/v1/users/create", R"({"userName":"dev9","password":"x","email":null})"},
        {"POST", "/v1/users/sign-in", R"({"userName":"dev1","password":)" + deep + "}"},
        {"POST", "/v1/documents/Tolvaren/PlayerProfile/find", R"({"key":"m_Coin","value":50})"},
        {"POST", "/v1/documents/Tol-varen/PlayerProfile/find", R"({"key":"k","value":"v"})"},
        {"POST", "/v1/documents/" + std::string(65, 'a') + "/PlayerProfile/find", R"({"key":"k","value":"v"})"},
        {"POST", "/v1/documents/Tolvaren/PlayerProfile/save",
         R"({"key":"m_DeviceUniqueID","value":"dev1","document":"text"})"},
        {"POST", "/v1/documents/Tolvaren/PlayerProfile/save", R"({"key":"m_DeviceUniqueID","value":"dev1"})"},
        {"POST", "/v1/push/devices", R"({"userName":"dev1","deviceToken":["t"],"deviceType":"Android"})"},
        {"POST", "/v1/push/register", R"({"sender":true})"},
        {"POST", "/v1/social/login", R"({"userName":"Ada","password":"ada-pw","permissions":"email"})"},
        {"POST", "/v1/ads/video/load", R"({"unit":7})"},
    };
    for (const Case& c : cases) {
        // Sent as raw text, since some bodies are not JSON, but properly signed and with a good
        // session, so that a 400 speaks of the request itself and not of who sent it.
        const Answer answer = client_.Send(c.method, c.target, c.body, dev1);
        // Only the first 80 characters are printed, as the nested body runs to over 200,000.
        EXPECT_EQ(answer.status, 400) << c.target << " " << c.body.substr(0, 80);
        EXPECT_TRUE(answer.Json().contains("error")) << answer.body;
    }
    EXPECT_EQ(client_.Post("/v1/nowhere", Json::object()).status, 404);
    // After all the bad requests the same server still knows the account and signs it in.
    EXPECT_EQ(client_.Post("/v1/users/sign-in", {{"userName", "dev1"}, {"password", "000000"}}).status, 200);
}

TEST_F(HttpTest, ARestartLosesNoAnsweredWrite) {
    const std::string dev1 = SignUp("dev1");
    ASSERT_EQ(SaveProfile(dev1, "m_DeviceUniqueID", "dev1", Profile("dev1", "12")).status, 200);
    // Leaves a device and an unread message behind as well, so that the restart is tried on the
    // account, its session, the profile and the push inbox together.
    const std::string token = client_.Post("/v1/push/register", {{"sender", "1"}}).Json()["deviceToken"];
    client_.Post("/v1/push/devices", {{"userName", "dev1"}, {"deviceToken", token}, {"deviceType", "Android"}}, dev1);
    client_.Post("/v1/push/send", {{"message", "kept"}}, Admin());

    server_.Restart();
    SignedClient after = server_.Client();
    // Uses the session handed out before the restart, without signing in again.
    const Answer found =
        after.Post("/v1/documents/Tolvaren/PlayerProfile/find", {{"key", "m_DeviceUniqueID"}, {"value", "dev1"}}, dev1);
    ASSERT_EQ(found.status, 200) << "the session survives the restart";
    EXPECT_EQ(found.Json()["documents"][0]["m_CurrentLevel"], "12");
    EXPECT_EQ(after.Get("/v1/push/inbox?deviceToken=" + token).Json()["messages"], Json({"kept"}));
    EXPECT_EQ(after.Post("/v1/users/sign-in", {{"userName", "dev1"}, {"password", "000000"}}).status, 200);
}

} // namespace
} // namespace wc::testing
