// The cloud's accounts, documents and push service against a server that speaks the protocol: the session of a
// sign-in is kept and carried, replies that are not what the protocol describes are errors (a failed find is never
// "found nothing"), raw fetches come untouched, and an offline game gets a clear error from every client at once.
#include "online/adverts.h"
#include "online/downloads.h"
#include "online/push_messaging.h"
#include "online/push_service.h"
#include "online/social_client.h"
#include "online/storage_service.h"
#include "online/user_service.h"
#include "tests/online/loopback_server.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;
using wc::testing::PollUntil;

constexpr const char* SESSION = "5e551011aaaabbbbccccddddeeeeffff00001111222233334444555566667777";

// A cloud callback that keeps what it was told.
struct Told {
    // Both callbacks raise the same counter, so a count of 1 means exactly one of them ran, once.
    std::optional<CloudResponse> response;
    std::optional<Error> error;
    int calls = 0;
    // The callbacks write through `this`, so the object must stay in place until the request has
    // answered.
    CloudCallbackPtr Callback() {
        return MakeCloudCallback(
            [this](const CloudResponse& r) {
                response = r;
                ++calls;
            },
            [this](const Error& e) {
                error = e;
                ++calls;
            });
    }
};

class CloudTest : public ::testing::Test {
protected:
    // The sign-in reply is set for the whole fixture, but no session exists until a test signs in.
    CloudTest() {
        m_Server.Reply("POST", "/v1/users/sign-in", 200,
                       std::string(R"({"userName":"dev-1","email":"dev-1@mail.example","session":")") + SESSION +
                           "\"}");
    }
    // Sends a request through `send` and polls until its callback has run.
    Told Answer(const std::function<Ticket(CloudCallbackPtr)>& send) {
        // Declared before the ticket, so the ticket is released while the object its callback
        // writes to still exists.
        Told told;
        const Ticket ticket = send(told.Callback());
        EXPECT_TRUE(PollUntil(m_Backend, [&] { return told.calls > 0; }));
        return told;
    }
    // A failed ASSERT in a helper leaves the helper only, not the test that called it, so a test
    // goes on after a failed sign-in.
    void SignIn() {
        const Told told = Answer(
            [&](CloudCallbackPtr c) { return m_Users.SignIn("dev-1", Secret("123456"), Secret(), std::move(c)); });
        ASSERT_TRUE(told.response);
    }

    LoopbackServer m_Server;
    Backend m_Backend{wc::testing::TestSettings(m_Server.Url())};
    // The three services share this one session: a sign-in through the user service fills it, and
    // the storage and push services read it for their requests.
    std::shared_ptr<CloudSession> m_Session = std::make_shared<CloudSession>();
    UserService m_Users{m_Backend, m_Session};
    StorageService m_Storage{m_Backend, m_Session};
    PushService m_Push{m_Backend, m_Session};
};

TEST_F(CloudTest, ASignInKeepsTheSessionThatLaterRequestsCarry) {
    const Told told = Answer([&](CloudCallbackPtr c) {
        return m_Users.SignIn("1234567", Secret("123456"), Secret("social-token"), std::move(c));
    });
    ASSERT_TRUE(told.response && told.response->user);
    // The user is taken from the server's reply, not from what was sent: the request names
    // "1234567" and the reply "dev-1".
    EXPECT_EQ(told.response->user->userName, "dev-1");
    EXPECT_EQ(told.response->user->email, "dev-1@mail.example");
    ASSERT_TRUE(m_Session->Session());
    // The session is held as a Secret, and its text has to be asked for with Reveal.
    EXPECT_EQ(m_Session->Session()->Reveal(), SESSION);
    const auto signIn = m_Server.Requests().at(0);
    EXPECT_EQ(signIn.body, R"({"userName":"1234567","password":"123456","accessToken":"social-token"})");

    m_Server.Reply("POST", "/v1/documents/Tolvaren/PlayerProfile/find", 200, R"({"documents":[]})");
    const Told found = Answer([&](CloudCallbackPtr c) {
        return m_Storage.Find("Tolvaren", "PlayerProfile", "m_DeviceUniqueID", "dev-1", std::move(c));
    });
    ASSERT_TRUE(found.response) << "an empty list is a success";
    EXPECT_TRUE(found.response->documents.empty());
    const auto find = m_Server.Requests().at(1);
    // The second request carries the session of the first as a bearer token, without the test
    // passing it on.
    EXPECT_EQ(find.Header("Authorization"), std::string("Bearer ") + SESSION);
    EXPECT_EQ(find.body, R"({"key":"m_DeviceUniqueID","value":"dev-1"})");
}

TEST_F(CloudTest, RequestsThatNeedASessionAreRefusedWithoutOne) {
    const Told found =
        Answer([&](CloudCallbackPtr c) { return m_Storage.Find("Tolvaren", "P", "k", "v", std::move(c)); });
    const Told stored =
        Answer([&](CloudCallbackPtr c) { return m_Push.StoreDeviceToken(Secret("t"), "Android", std::move(c)); });
    for (const Told* told : {&found, &stored}) {
        ASSERT_TRUE(told->error);
        EXPECT_EQ(told->error->kind, ErrorKind::Refused);
    }
    // The refusal comes from the client: neither request reached the server.
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(CloudTest, AFindAnswersTheDocumentsOrAnErrorNeverAnEmptySuccess) {
    SignIn();
    struct Case {
        std::string body;
        std::optional<std::vector<std::string>> documents; // none: an error
    };
    // Documents come back as a list of JSON texts, one for each object, in the order of the reply.
    // An empty list is a success, while a missing list, a list of the wrong type, an entry that is
    // no object or text after the end is BadReply. The last case nests 100000 arrays, which must
    // also end in an error, since a parser that recurses without a limit would run out of stack.
    const std::vector<Case> cases = {
        {R"({"documents":[{"m_CurrentLevel":"40","m_Coin":"7"},{"b":1}]})",
         std::vector<std::string>{R"({"m_CurrentLevel":"40","m_Coin":"7"})", R"({"b":1})"}},
        {R"({"documents":[]})", std::vector<std::string>{}},
        {"not json", std::nullopt},
        {"", std::nullopt},
        {"[]", std::nullopt},
        {"{}", std::nullopt},
        {R"({"documents":{}})", std::nullopt},
        {R"({"documents":["a"]})", std::nullopt},
        {R"({"documents":[{}]} trailing)", std::nullopt},
        {R"({"documents":[{"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}]}", std::nullopt},
    };
    std::string body;
    // One handler serves the whole table. It captures `body` by reference, and the loop changes
    // the text before sending and waits for the answer, so the handler sends the current case's
    // text.
    m_Server.On("POST", "/v1/documents/Tolvaren/PlayerProfile/find",
                [&body](const httplib::Request&, httplib::Response& response) {
                    response.set_content(body, "application/json");
                });
    for (const Case& c : cases) {
        body = c.body;
        const Told told = Answer([&](CloudCallbackPtr cb) {
            return m_Storage.Find("Tolvaren", "PlayerProfile", "m_DeviceUniqueID", "dev-1", std::move(cb));
        });
        SCOPED_TRACE(c.body.substr(0, 40));
        // A bad reply must not run both callbacks, nor the same one twice.
        ASSERT_EQ(told.calls, 1);
        if (c.documents) {
            ASSERT_TRUE(told.response);
            EXPECT_EQ(told.response->documents, *c.documents);
        } else {
            ASSERT_TRUE(told.error);
            EXPECT_EQ(told.error->kind, ErrorKind::BadReply);
        }
    }
}

TEST_F(CloudTest, SavesPutsAndPushRepliesAreReadStrictly) {
    SignIn();
    // The name the push service sends with a device token. It is set apart from the signed-in
    // user, which is "dev-1" here, and shows up as "device-7" in the request checked below.
    m_Session->SetLoggedInUser("device-7");
    const std::string id = "0123456789abcdef01234567";
    m_Server.Reply("POST", "/v1/documents/Tolvaren/PlayerProfile/save", 200,
                   R"({"id":")" + id + R"(","created":true})");
    m_Server.Reply("PUT", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id, 200,
                   R"({"id":")" + id + R"(","created":"no"})");
    m_Server.Reply(
        "POST", "/v1/push/devices", 200,
        R"({"userName":"device-7","expiry":"2027-01-03T00:00:00Z","message":"stored","type":"Android","totalRecords":2})");
    // The count is a string here, as `created` is in the put reply above. A value of the wrong
    // type is an error and is not converted.
    m_Server.Reply("POST", "/v1/push/send", 200, R"({"sent":"3"})");

    const Told saved = Answer([&](CloudCallbackPtr c) {
        return m_Storage.SaveOrUpdate("Tolvaren", "PlayerProfile", "m_DeviceUniqueID", "dev-1",
                                      R"({"m_DeviceUniqueID":"dev-1"})", std::move(c));
    });
    ASSERT_TRUE(saved.response && saved.response->saved);
    EXPECT_EQ(saved.response->saved->id, id);
    EXPECT_TRUE(saved.response->saved->created);
    // The document was passed in as text but is sent as a nested object, not as a quoted string.
    EXPECT_EQ(m_Server.Requests().back().body,
              R"({"key":"m_DeviceUniqueID","value":"dev-1","document":{"m_DeviceUniqueID":"dev-1"}})");

    const Told put = Answer(
        [&](CloudCallbackPtr c) { return m_Storage.PutById("Tolvaren", "ChallengeProfile", id, "{}", std::move(c)); });
    ASSERT_TRUE(put.error) << "created must be true or false";
    EXPECT_EQ(put.error->kind, ErrorKind::BadReply);

    const Told stored =
        Answer([&](CloudCallbackPtr c) { return m_Push.StoreDeviceToken(Secret("tok-9"), "Android", std::move(c)); });
    ASSERT_TRUE(stored.response && stored.response->device);
    EXPECT_EQ(stored.response->device->userName, "device-7");
    EXPECT_EQ(stored.response->device->totalRecords, 2);
    EXPECT_EQ(m_Server.Requests().back().body,
              R"({"userName":"device-7","deviceToken":"tok-9","deviceType":"Android"})");

    const Told sent = Answer([&](CloudCallbackPtr c) { return m_Push.SendToAll("hello", std::move(c)); });
    ASSERT_TRUE(sent.error) << "a count must be a number";
}

TEST_F(CloudTest, AFetchByIdAnswersTheRawTextUntouched) {
    SignIn();
    const std::string id = "00000000000000000000abcd";
    // The odd spacing, the key "b" before "a" and the letter outside ASCII would be likely to
    // change if the text were parsed and written out again, so an exact comparison shows that it
    // was not.
    const std::string raw = R"({"reply":{"ok":true,"database":"Tolvaren","collection":"ChallengeProfile","result":)"
                            R"({"kind":"entry","body":{"json":{"b" :  1,"a":"é"}}}}})";
    // The inner document starts after 114 bytes of envelope. The game cuts at a fixed place, so a
    // change in the names or fields before it would shift the document and has to be noticed here.
    ASSERT_EQ(raw.find("{\"b\""), 114U) << "the envelope the game cuts";
    m_Server.On("GET", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + id,
                [&](const httplib::Request&, httplib::Response& response) { response.set_content(raw, "text/plain"); });
    const Told told = Answer(
        [&](CloudCallbackPtr c) { return m_Storage.FetchById("Tolvaren", "ChallengeProfile", id, std::move(c)); });
    ASSERT_TRUE(told.response);
    EXPECT_EQ(told.response->rawText, raw);

    const std::string missing = "ffffffffffffffffffffffff";
    m_Server.Reply("GET", "/v1/documents/Tolvaren/ChallengeProfile/by-id/" + missing, 404,
                   R"({"error":"no such document"})");
    // A missing document is an error that keeps its HTTP status, so a caller can tell it from a
    // lost connection.
    const Told absent = Answer(
        [&](CloudCallbackPtr c) { return m_Storage.FetchById("Tolvaren", "ChallengeProfile", missing, std::move(c)); });
    ASSERT_TRUE(absent.error);
    EXPECT_EQ(absent.error->status, 404);
}

TEST_F(CloudTest, NamesAndIdsTheServerWouldRefuseAreNotSent) {
    SignIn();
    // Signing in already sent a request, so the count is compared with this value and not with
    // zero.
    const std::size_t before = m_Server.Requests().size();
    // The first two have a database name with path characters and a collection name of 65 letters.
    // Next come an id with capital letters and one that is a path, then a document that is an
    // array and one that is cut off. The session is valid, so Refused can only be about these
    // arguments.
    const std::vector<std::function<Ticket(CloudCallbackPtr)>> sends = {
        [&](CloudCallbackPtr c) { return m_Storage.Find("../etc", "P", "k", "v", std::move(c)); },
        [&](CloudCallbackPtr c) { return m_Storage.Find("Tolvaren", std::string(65, 'a'), "k", "v", std::move(c)); },
        [&](CloudCallbackPtr c) {
            return m_Storage.FetchById("Tolvaren", "P", "0123456789ABCDEF01234567", std::move(c));
        },
        [&](CloudCallbackPtr c) {
            return m_Storage.FetchById("Tolvaren", "P", "../../../users/sign-in", std::move(c));
        },
        [&](CloudCallbackPtr c) { return m_Storage.SaveOrUpdate("Tolvaren", "P", "k", "v", "[1]", std::move(c)); },
        [&](CloudCallbackPtr c) {
            return m_Storage.PutById("Tolvaren", "P", "0123456789abcdef01234567", "{", std::move(c));
        },
    };
    for (const auto& send : sends) {
        const Told told = Answer(send);
        ASSERT_TRUE(told.error);
        EXPECT_EQ(told.error->kind, ErrorKind::Refused);
    }
    EXPECT_EQ(m_Server.Requests().size(), before);
}

// Every client of an offline game answers at once, in the next poll, with the offline error, and nothing is sent.
TEST(Offline, EveryClientAnswersOfflineInTheNextPoll) {
    // Settings left at their defaults name no server, which makes the backend an offline one.
    Backend backend(OnlineSettings{});
    ASSERT_TRUE(backend.Offline());
    auto session = std::make_shared<CloudSession>();
    // Without a user the storage and push requests would be refused for want of a session, and the
    // test would see that error instead of Offline.
    session->SetUser({"u", "e", Secret("s")});
    session->SetLoggedInUser("u");
    UserService users(backend, session);
    StorageService storage(backend, session);
    PushService push(backend, session);
    SocialClient social(backend);
    Adverts adverts(backend);
    Downloads downloads(backend);

    // One slot for each request, filled by its callback. A slot still empty after the poll is a
    // client that did not answer.
    std::vector<std::optional<Error>> errors;
    std::vector<Ticket> tickets;
    const auto cloud = [&] {
        errors.emplace_back();
        // The callback keeps the vector and an index, not a reference to its slot, because later
        // calls to emplace_back may move the elements. There is no success callback, so an
        // unexpected success would leave the slot empty and fail below.
        return MakeCloudCallback(nullptr, [&errors, i = errors.size() - 1](const Error& e) { errors[i] = e; });
    };
    tickets.push_back(users.SignIn("u", Secret("p"), Secret(), cloud()));
    tickets.push_back(users.CreateUser("u", Secret("p"), "u@mail.example", Secret(), cloud()));
    tickets.push_back(storage.Find("Tolvaren", "PlayerProfile", "k", "v", cloud()));
    tickets.push_back(storage.SaveOrUpdate("Tolvaren", "PlayerProfile", "k", "v", "{}", cloud()));
    tickets.push_back(storage.FetchById("Tolvaren", "ChallengeProfile", "0123456789abcdef01234567", cloud()));
    tickets.push_back(push.StoreDeviceToken(Secret("t"), "Android", cloud()));
    errors.emplace_back();
    tickets.push_back(social.LogIn("u", Secret("p"), READ_PERMISSIONS,
                                   [&errors, i = errors.size() - 1](const LoginResult& r) { errors[i] = r.error; }));
    errors.emplace_back();
    tickets.push_back(
        downloads.Image("https://a.example/p.png",
                        [&errors, i = errors.size() - 1](const Result<Download>& r) { errors[i] = r.Failure(); }));
    // An advert load answers with an outcome and no Error, so it is checked apart from the list.
    std::optional<AdOutcome> loaded;
    tickets.push_back(adverts.Load(AdKind::Interstitial, "unit", [&](AdOutcome o) { loaded = o; }));

    // Callers may still be storing their ticket when the call returns, so an answer must wait for
    // the poll even though it is known at once.
    for (const auto& error : errors)
        EXPECT_FALSE(error) << "not inside the call";
    // A single poll has to deliver the lot; there is no waiting loop here.
    backend.Poll();
    for (std::size_t i = 0; i < errors.size(); ++i) {
        ASSERT_TRUE(errors[i]) << i;
        EXPECT_EQ(errors[i]->kind, ErrorKind::Offline) << i;
        EXPECT_NE(errors[i]->message.find("offline"), std::string::npos);
    }
    EXPECT_EQ(loaded, AdOutcome::Failed);
    // Nothing may be left waiting for a reply that cannot come.
    EXPECT_EQ(backend.InFlight(), 0U);
}

} // namespace
