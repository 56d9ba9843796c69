// The signature's wire form, pinned to published digests so that the game's side can be checked against the same.
#include "server/secrets.h"
#include "server/signature.h"

#include <gtest/gtest.h>

namespace wc::server {
namespace {

// StartCrypto comes first and is asserted, so a library that cannot start ends the test before any
// digest is compared.
TEST(SignatureTest, DigestsMatchTheirPublishedValues) {
    ASSERT_TRUE(StartCrypto());
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(HmacSha256Hex("key", "The quick brown fox jumps over the lazy dog"),
              "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    // A key longer than a block is hashed down first, as HMAC says (RFC 4231, case 6).
    EXPECT_EQ(HmacSha256Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(SignatureTest, SignsMethodTargetTimeAndBodyDigestOnLinesOfTheirOwn) {
    // The target is signed together with its query string and the time as the very text sent. The
    // body enters the signed text only as its hex digest, the fourth line, with no newline after
    // it.
    const SignedRequest request{
        .method = "POST", .target = "/v1/users/sign-in?x=1", .time = "1800000000", .body = R"({"userName":"a"})"};
    EXPECT_EQ(SignatureOf(request, "secret"),
              HmacSha256Hex("secret", "POST\n/v1/users/sign-in?x=1\n1800000000\n" + Sha256Hex(request.body)));
    // Fixes the request and the server's own pair, "api" and "secret", so each call varies only
    // what the caller claims and the server's clock. The answer is empty when the signature holds,
    // otherwise the reason for refusing.
    const auto check = [&](std::string_view key, std::string_view signature, std::int64_t now) {
        return CheckSignature(request, key, signature, "api", "secret", now);
    };
    const std::string good = SignatureOf(request, "secret");
    // The window includes its last second: a request exactly kSignatureWindowSeconds old passes,
    // and one second more is refused.
    EXPECT_FALSE(check("api", good, 1800000000 + kSignatureWindowSeconds));
    EXPECT_EQ(check("api", good, 1800000000 + kSignatureWindowSeconds + 1),
              "the request time is too far from the server's clock");
    EXPECT_EQ(check("other", good, 1800000000), "unknown API key");
    EXPECT_EQ(check("api", SignatureOf(request, "other"), 1800000000), "bad signature");
    EXPECT_EQ(check("api", "", 1800000000), "bad signature");
    // As a floating-point number "18e8" would equal the signed time, yet it is refused. `good`
    // does not fit this changed request either, so the answer also shows that the time's form is
    // reported ahead of a signature mismatch.
    SignedRequest badTime = request;
    badTime.time = "18e8";
    EXPECT_EQ(CheckSignature(badTime, "api", good, "api", "secret", 1800000000),
              "the request time is not whole seconds");
}

TEST(SignatureTest, PasswordsAreKeptAsSaltedHashes) {
    ASSERT_TRUE(StartCrypto());
    const std::string first = HashPassword("000000");
    const std::string second = HashPassword("000000");
    // Equal passwords give different texts, so a stored hash can't be checked by hashing again and
    // comparing; PasswordMatches has to be given the stored text.
    EXPECT_NE(first, second);
    EXPECT_EQ(first.find("000000"), std::string::npos);
    EXPECT_TRUE(PasswordMatches(first, "000000"));
    EXPECT_TRUE(PasswordMatches(second, "000000"));
    EXPECT_FALSE(PasswordMatches(first, "000001"));
    EXPECT_FALSE(PasswordMatches("not a hash", "000000"));
}

} // namespace
} // namespace wc::server
