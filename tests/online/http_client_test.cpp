// The HTTP layer under every client: replies come only in a later poll on the polling thread, time-outs and broken
// connections are errors, long replies are cut off, a dropped ticket drops its callback, and addresses that are not
// web addresses are never fetched.
#include "online/backend.h"
#include "online/downloads.h"
#include "tests/online/loopback_server.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;
using wc::testing::PollUntil;

// What a callback was handed, if it was called.
struct Caught {
    // Empty until the callback has run. Kind dereferences it without a check, so a test must first
    // make sure that a result has arrived.
    std::optional<Result<HttpReply>> result;
    int calls = 0;
    // The returned callback holds a plain pointer to this object, so a Caught must keep its
    // address and outlive the ticket of the call. The tests declare it before the ticket, which is
    // then destroyed first.
    HttpCallback Callback() {
        return [this](const Result<HttpReply>& r) {
            result = r;
            ++calls;
        };
    }
    bool Called() const { return calls > 0; }
    ErrorKind Kind() const { return result->Failure().kind; }
};

class HttpTest : public ::testing::Test {
protected:
    LoopbackServer m_Server;
    // Must stay below m_Server: its settings need the port the server has already bound, and in
    // reverse order of destruction the backend goes before the server it talks to.
    Backend m_Backend{wc::testing::TestSettings(m_Server.Url())};
};

TEST_F(HttpTest, AReplyComesInALaterPollOnThePollingThread) {
    m_Server.Reply("POST", "/v1/ads/banner/load", 200, R"({"outcome":"loaded"})");
    Caught caught;
    Caught nested;
    // Declared outside the callback because a ticket that goes out of scope drops its callback;
    // held only inside the lambda, the nested answer would never come.
    Ticket nestedTicket;
    std::thread::id calledOn;
    const Ticket ticket = m_Backend.Call({"POST", "/v1/ads/banner/load", "{}", nullptr, 0}, [&](const auto& r) {
        calledOn = std::this_thread::get_id();
        caught.Callback()(r);
        nestedTicket = m_Backend.Fail(OfflineError(), nested.Callback());
    });
    EXPECT_FALSE(caught.Called()) << "never inside the call that sent it";
    // PollUntil tests its condition before each poll, so it returns right after the poll that
    // answered and makes no further one. The check on nested below relies on that.
    ASSERT_TRUE(PollUntil(m_Backend, [&] { return caught.Called(); }));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_FALSE(nested.Called()) << "what a callback sends is answered in a later poll";
    m_Backend.Poll();
    EXPECT_TRUE(nested.Called());
    ASSERT_TRUE(caught.result->Ok());
    EXPECT_EQ(caught.result->Value().status, 200);
    EXPECT_EQ(caught.result->Value().body, R"({"outcome":"loaded"})");
    // More polls after the answer show that a finished call is not handed out again: calls stays
    // at 1.
    for (int i = 0; i < 5; ++i)
        m_Backend.Poll();
    EXPECT_EQ(caught.calls, 1);
    EXPECT_FALSE(ticket.Pending());
}

TEST_F(HttpTest, AStatusThatIsNot2xxIsAnErrorWithTheServersText) {
    m_Server.Reply("POST", "/v1/users/sign-in", 401, R"({"error":"wrong user name or password"})");
    m_Server.Reply("POST", "/v1/users/create", 500, "<html>oops</html>");
    Caught wrong;
    Caught broken;
    const Ticket a = m_Backend.Call({"POST", "/v1/users/sign-in", "{}", nullptr, 0}, wrong.Callback());
    const Ticket b = m_Backend.Call({"POST", "/v1/users/create", "{}", nullptr, 0}, broken.Callback());
    // Both calls are under way together and may finish in either order, so the wait is for the two
    // of them.
    ASSERT_TRUE(PollUntil(m_Backend, [&] { return wrong.Called() && broken.Called(); }));
    ASSERT_FALSE(wrong.result->Ok());
    EXPECT_EQ(wrong.Kind(), ErrorKind::Server);
    EXPECT_EQ(wrong.result->Failure().status, 401);
    // The message is the error field of the JSON body. The 500 reply below is HTML without such a
    // field, so its message is built from the status instead.
    EXPECT_EQ(wrong.result->Failure().message, "wrong user name or password");
    EXPECT_EQ(broken.result->Failure().status, 500);
    EXPECT_EQ(broken.result->Failure().message, "HTTP status 500");
}

TEST(HttpTimeOut, AStalledServerGivesTheTimeOutError) {
    LoopbackServer server;
    // The handler blocks until the server is released, which here happens only in its destructor,
    // so no reply can beat the time-out.
    server.Hold("GET", "/v1/push/inbox");
    OnlineSettings settings = wc::testing::TestSettings(server.Url());
    // Replaces the 5000 ms of TestSettings and must be set before the backend is built from these
    // settings.
    settings.totalTimeout = std::chrono::milliseconds(150);
    Backend backend(settings);
    Caught caught;
    // Taken before the call, so the measured span includes the whole wait and cannot come out
    // shorter than the time-out itself.
    const auto sent = std::chrono::steady_clock::now();
    const Ticket ticket = backend.Call({"GET", "/v1/push/inbox", "", nullptr, 0}, caught.Callback());
    ASSERT_TRUE(PollUntil(backend, [&] { return caught.Called(); }));
    EXPECT_GE(std::chrono::steady_clock::now() - sent, settings.totalTimeout) << "not before its time-out";
    ASSERT_FALSE(caught.result->Ok());
    EXPECT_EQ(caught.Kind(), ErrorKind::TimedOut);
}

// A server that reads the request, starts a reply of 100 bytes, sends 3 and drops the connection.
class DroppingServer {
public:
    DroppingServer() {
        m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port in address is still 0, so bind lets the system pick a free one and getsockname
        // writes it back. The chain stops at the first step that fails.
        const bool listening = m_Listener >= 0 &&
                               ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                               ::listen(m_Listener, 1) == 0 &&
                               ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        EXPECT_TRUE(listening);
        m_Port = ntohs(address.sin_port);
        // Serves a single connection and ends. It starts after listen, so a client that connects
        // before accept is reached waits in the backlog.
        m_Thread = std::thread([this] {
            // Negative when the destructor shuts the listener down before a client came; the
            // thread then just ends.
            const int connection = ::accept(m_Listener, nullptr, nullptr);
            if (connection < 0) return;
            char buffer[4096];
            // The request is taken off the socket first, since closing with unread data can reset
            // the connection and lose the partial reply. Its content does not matter.
            [[maybe_unused]] const auto got = ::recv(connection, buffer, sizeof buffer, 0);
            // The header promises 100 bytes and the body has 3, so the close leaves the client 97
            // short.
            const std::string partial = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc";
            // MSG_NOSIGNAL turns a write to a client that has gone into an error return; otherwise
            // SIGPIPE would end the test program.
            [[maybe_unused]] const auto sent = ::send(connection, partial.data(), partial.size(), MSG_NOSIGNAL);
            ::close(connection);
        });
    }
    // The shutdown wakes a thread still blocked in accept; without it the join would wait forever
    // if no client had connected.
    ~DroppingServer() {
        ::shutdown(m_Listener, SHUT_RDWR);
        ::close(m_Listener);
        m_Thread.join();
    }
    // The thread captures this, and the listener has one owner that closes it, so the object
    // cannot be copied.
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }

private:
    int m_Listener = -1;
    int m_Port = 0;
    std::thread m_Thread;
};

TEST(HttpBroken, AConnectionDroppedMidReplyIsANetworkError) {
    DroppingServer server;
    Backend backend(wc::testing::TestSettings(server.Url()));
    Caught caught;
    const Ticket ticket = backend.Call({"GET", "/v1/push/inbox", "", nullptr, 0}, caught.Callback());
    ASSERT_TRUE(PollUntil(backend, [&] { return caught.Called(); }));
    ASSERT_FALSE(caught.result->Ok());
    EXPECT_EQ(caught.Kind(), ErrorKind::Network);
}

TEST(HttpBroken, NoServerListeningIsANetworkError) {
    std::string url;
    {
        // The inner scope stops this server before the call is made. Its address is well formed,
        // but its port no longer has a listener.
        const LoopbackServer gone;
        url = gone.Url();
    }
    Backend backend(wc::testing::TestSettings(url));
    Caught caught;
    const Ticket ticket = backend.Call({"GET", "/v1/push/inbox", "", nullptr, 0}, caught.Callback());
    ASSERT_TRUE(PollUntil(backend, [&] { return caught.Called(); }));
    EXPECT_EQ(caught.Kind(), ErrorKind::Network);
}

TEST_F(HttpTest, AReplyLongerThanTheLimitIsCutOffAsTooLarge) {
    m_Server.On("GET", "/v1/big", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(5000, 'x'), "text/plain");
    });
    Caught caught;
    Caught fits;
    // The last field is the longest body accepted. 5000 bytes exceed 4096 and fail, while the call
    // below allows exactly 5000 and succeeds, so the limit is inclusive.
    const Ticket ticket = m_Backend.Call({"GET", "/v1/big", "", nullptr, 4096}, caught.Callback());
    const Ticket other = m_Backend.Call({"GET", "/v1/big", "", nullptr, 5000}, fits.Callback());
    ASSERT_TRUE(PollUntil(m_Backend, [&] { return caught.Called() && fits.Called(); }));
    ASSERT_FALSE(caught.result->Ok());
    EXPECT_EQ(caught.Kind(), ErrorKind::TooLarge);
    ASSERT_TRUE(fits.result->Ok());
    EXPECT_EQ(fits.result->Value().body.size(), 5000U);
}

TEST_F(HttpTest, ADroppedTicketDropsItsCallbackAndLetsItGo) {
    m_Server.Hold("POST", "/v1/ads/video/load");
    m_Server.Reply("POST", "/v1/ads/banner/load", 200, "{}");
    auto owner = std::make_shared<int>(0);
    // The only strong reference moves into the callback below, so watch expires exactly when the
    // callback is destroyed.
    const std::weak_ptr<int> watch = owner;
    bool called = false;
    // Optional, so that the ticket can be destroyed in the middle of the test by reset.
    std::optional<Ticket> ticket =
        m_Backend.Call({"POST", "/v1/ads/video/load", "{}", nullptr, 0},
                       [&called, owner = std::move(owner)](const Result<HttpReply>&) { called = true; });
    Tickets owned;
    owned.Keep(m_Backend.Call({"POST", "/v1/ads/banner/load", "{}", nullptr, 0},
                              [&called](const Result<HttpReply>&) { called = true; }));
    m_Backend.Poll(); // the transfers are under way
    // Queued after the poll, so this answer is still waiting when its ticket is cancelled.
    owned.Keep(m_Backend.Fail(OfflineError(), [&called](const Result<HttpReply>&) { called = true; }));
    ticket.reset();
    owned.CancelAll();
    // Lets the stalled handler reply now, so that a late answer has its chance to reach a dropped
    // callback.
    m_Server.Release();
    // At least 200 ms of polling, since a callback that wrongly survived would need time to be
    // called.
    for (int i = 0; i < 200; ++i) {
        m_Backend.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(watch.expired()) << "the callback and what it captured are let go";
    EXPECT_EQ(m_Backend.InFlight(), 0U);
}

TEST_F(HttpTest, WhatIsNoWebAddressIsRefusedWithoutARequest) {
    Downloads downloads(m_Backend);
    // One entry for each address in refused, indexed alike, so a new address needs this count
    // raised too. The size is fixed up front.
    std::vector<Caught> caught(9);
    std::vector<Ticket> tickets;
    const std::vector<std::string> refused = {"",
                                              "file:///etc/passwd",
                                              "ftp://" + m_Server.Url().substr(7),
                                              "javascript:alert(1)",
                                              "//127.0.0.1/x",
                                              "http://",
                                              "http:// a",
                                              m_Server.Url() + "/v1/a b",
                                              "/v1/social/graph/../../users/sign-in"};
    tickets.reserve(refused.size());
    for (std::size_t i = 0; i < refused.size(); ++i)
        tickets.push_back(downloads.Image(refused[i], [&caught, i](const Result<Download>& r) {
            caught[i].calls++;
            // Only the failure is carried over, since Caught holds an HttpReply result; a download
            // that succeeded would leave result empty and fail the assertion below.
            if (!r.Ok()) caught[i].result = Result<HttpReply>(r.Failure());
        }));
    for (const Caught& c : caught)
        EXPECT_FALSE(c.Called()) << "not inside the call";
    // A single poll is enough because a refusal waits for no network.
    m_Backend.Poll();
    for (std::size_t i = 0; i < refused.size(); ++i) {
        ASSERT_TRUE(caught[i].result) << refused[i];
        EXPECT_EQ(caught[i].Kind(), ErrorKind::Refused) << refused[i];
    }
    // The server notes requests before routing, so even one to a path without a handler would show
    // here.
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(HttpTest, OnlyTheServerItselfGetsTheKeys) {
    // Same host as m_Server but another port, so matching the host alone would wrongly send it the
    // keys.
    LoopbackServer other;
    const auto picture = [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string("\x89PNG", 4), "image/png");
    };
    m_Server.On("GET", "/v1/social/graph/12/picture", picture);
    other.On("GET", "/p.png", picture);
    Downloads downloads(m_Backend);
    int done = 0;
    std::vector<Download> got;
    const auto keep = [&](const Result<Download>& r) {
        // Counts failures as well, so a failed download ends the wait at once and shows up in the
        // size of got.
        ++done;
        if (r.Ok()) got.push_back(r.Value());
    };
    const Ticket mine = downloads.Image(m_Server.Url() + "/v1/social/graph/12/picture?type=large", keep);
    const Ticket relative = downloads.Image("/v1/social/graph/12/picture?width=256&height=256", keep);
    const Ticket theirs = downloads.Image(other.Url() + "/p.png", keep);
    ASSERT_TRUE(PollUntil(m_Backend, [&] { return done == 3; }));
    ASSERT_EQ(got.size(), 3U);
    // The downloads may finish in any order, but all three serve the same bytes and type, so the
    // first will do.
    EXPECT_EQ(got[0].bytes, (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
    EXPECT_EQ(got[0].contentType, "image/png");
    ASSERT_EQ(m_Server.Requests().size(), 2U);
    for (const auto& request : m_Server.Requests())
        EXPECT_FALSE(request.Header("X-Wobble-Signature").empty()) << request.target;
    ASSERT_EQ(other.Requests().size(), 1U);
    // Header gives an empty string for a header that was not sent.
    EXPECT_EQ(other.Requests()[0].Header("X-Wobble-Key"), "");
    EXPECT_EQ(other.Requests()[0].Header("X-Wobble-Signature"), "");
}

} // namespace
