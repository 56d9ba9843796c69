// Request signing: the digests match published test vectors, and what a backend puts on the wire verifies when the
// server recomputes it from the request as it arrived.
#include "online/signature.h"
#include "tests/online/loopback_server.h"

#include <gtest/gtest.h>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;

// The tests below compute their expected values with Sha256Hex and HmacSha256Hex themselves, so a
// wrong digest would agree with itself there. Only these fixed values pin the two functions to the
// standard algorithms.
TEST(Signature, DigestsMatchTheirPublishedVectors) {
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HmacSha256Hex(Secret("Jefe"), "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than the hash's block is hashed first.
    EXPECT_EQ(HmacSha256Hex(Secret(std::string(131, '\xaa')), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// Pins the signed text byte by byte: four parts in this order, joined by single newlines with none
// at the end, the time in decimal and the body as its hex digest. A server has to build the same
// text, so changing the order or a separator makes the signatures disagree.
TEST(Signature, IsTheKeyedDigestOfMethodPathTimeAndBodyDigest) {
    const Secret key("k");
    EXPECT_EQ(RequestSignature(key, "POST", "/v1/a?b=c", 1700000000, "{}"),
              HmacSha256Hex(key, "POST\n/v1/a?b=c\n1700000000\n" + Sha256Hex("{}")));
}

TEST(Signature, EveryRequestOfABackendVerifiesAtTheServer) {
    LoopbackServer server;
    server.Reply("POST", "/v1/users/sign-in", 200, "{}");
    server.Reply("GET", "/v1/push/inbox", 200, "{}");
    OnlineSettings settings = wc::testing::TestSettings(server.Url());
    // A fixed clock makes the signed time known, so the header can be compared exactly and the
    // signature recomputed from the same number.
    settings.wallSeconds = [] { return std::int64_t{1767225600}; };
    Backend backend(settings);
    const Secret session("ab12");
    int answered = 0;
    const auto count = [&](const Result<HttpReply>&) { ++answered; };
    // The body holds letters outside ASCII, so the digest must be taken over the bytes that are
    // sent.
    const Ticket post = backend.Call({"POST", "/v1/users/sign-in", R"({"userName":"Ünï"})", nullptr, 0}, count);
    // The query carries an escape. If the target were decoded or encoded anew after signing, the
    // server's recomputed signature would differ.
    const Ticket get = backend.Call({"GET", "/v1/push/inbox?deviceToken=abc&x=%20", "", &session, 0}, count);
    ASSERT_TRUE(wc::testing::PollUntil(backend, [&] { return answered == 2; }));

    const auto seen = server.Requests();
    // Stops the test here on any other count, since seen[0] and seen[1] are read below.
    ASSERT_EQ(seen.size(), 2U);
    for (const auto& request : seen) {
        EXPECT_EQ(request.Header("X-Wobble-Key"), "test-api-key-4417");
        EXPECT_EQ(request.Header("X-Wobble-Time"), "1767225600");
        // Recomputed from the method, target and body as received, not from what was passed to
        // Call, so a change made between signing and sending shows up.
        EXPECT_EQ(request.Header("X-Wobble-Signature"),
                  RequestSignature(settings.secretKey, request.method, request.target, 1767225600, request.body))
            << request.target << " " << request.body;
        // Only the beginning of the key is sought, so a header with a cut-off key would fail too.
        for (const auto& [name, value] : request.headers)
            EXPECT_EQ(value.find("test-secret-key"), std::string::npos) << "the secret key never travels: " << name;
    }
    // The two may arrive in either order.
    const auto& signIn = seen[0].method == "POST" ? seen[0] : seen[1];
    const auto& inbox = seen[0].method == "POST" ? seen[1] : seen[0];
    EXPECT_EQ(signIn.Header("Authorization"), "") << "no session, no header";
    EXPECT_EQ(signIn.Header("Content-Type"), "application/json");
    EXPECT_EQ(inbox.Header("Authorization"), "Bearer ab12");
    EXPECT_EQ(inbox.target, "/v1/push/inbox?deviceToken=abc&x=%20");
}

} // namespace
