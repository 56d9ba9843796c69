/*
 * Builds a request's signature with libsodium's SHA-256 and HMAC-SHA-256. RequestSignature hashes
 * the body, joins that hash to the method, path and time, and computes the keyed HMAC over the
 * joined text.
 */
#include "online/signature.h"

#include <array>
#include <fmt/format.h>
#include <sodium.h>

namespace wc::online {

namespace {

template <std::size_t N> std::string Hex(const std::array<unsigned char, N>& bytes) {
    // sodium_bin2hex also writes a terminating NUL, so 32 bytes need 65 characters here; the
    // returned text leaves the NUL out and has 64.
    std::array<char, N * 2 + 1> text{};
    sodium_bin2hex(text.data(), text.size(), bytes.data(), bytes.size());
    return {text.data(), N * 2};
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

std::string Sha256Hex(std::string_view bytes) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), Bytes(bytes), bytes.size());
    return Hex(digest);
}

std::string HmacSha256Hex(const Secret& key, std::string_view message) {
    // HMAC takes a key of any length; libsodium's streaming form hashes a long one down as the standard says.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, Bytes(key.Reveal()), key.Reveal().size());
    crypto_auth_hmacsha256_update(&state, Bytes(message), message.size());
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256_final(&state, mac.data());
    // The state is derived from the key, so it is wiped before its stack memory is reused.
    sodium_memzero(&state, sizeof state);
    return Hex(mac);
}

std::string RequestSignature(const Secret& secretKey, std::string_view method, std::string_view pathAndQuery,
                             std::int64_t time, std::string_view body) {
    // An empty body still adds its hash, so the signed text keeps its fourth line.
    return HmacSha256Hex(secretKey, fmt::format("{}\n{}\n{}\n{}", method, pathAndQuery, time, Sha256Hex(body)));
}

} // namespace wc::online
