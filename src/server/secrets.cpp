#include "server/secrets.h"

#include <array>
#include <sodium.h>

namespace wc::server {
namespace {

// Password hashing costs: libsodium's interactive limits (2 passes over 64 MiB), about 0.1 s of one core a sign-in.
// They keep a stolen store expensive to guess through while letting a sign-in stay quick; the load test times the
// document calls a session makes, which never hash.
constexpr unsigned long long kPasswordOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kPasswordMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

bool StartCrypto() {
    return sodium_init() >= 0;
}

std::string Sha256Hex(std::string_view text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), Bytes(text), text.size());
    return Hex(digest.data(), digest.size());
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    // HMAC takes a key of any length: the streaming form hashes a long one down, as the standard says.
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, Bytes(key), key.size());
    crypto_auth_hmacsha256_update(&state, Bytes(message), message.size());
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
    crypto_auth_hmacsha256_final(&state, mac.data());
    return Hex(mac.data(), mac.size());
}

std::string RandomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    randombytes_buf(raw.data(), raw.size());
    return Hex(Bytes(raw), raw.size());
}

bool SameSecret(std::string_view a, std::string_view b) {
    // Compare digests, so the time does not even tell the lengths apart.
    std::array<unsigned char, crypto_hash_sha256_BYTES> da{}, db{};
    crypto_hash_sha256(da.data(), Bytes(a), a.size());
    crypto_hash_sha256(db.data(), Bytes(b), b.size());
    return sodium_memcmp(da.data(), db.data(), da.size()) == 0;
}

std::string HashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), kPasswordOps, kPasswordMemory) != 0) return {};
    return hash.data();
}

bool PasswordMatches(std::string_view hash, std::string_view password) {
    const std::string terminated(hash); // libsodium reads the hash as a C string
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

} // namespace wc::server
