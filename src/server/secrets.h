#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace wc::server {

// The server's few cryptographic needs, all through libsodium: digests for the request signature, random tokens,
// password hashes, and a comparison that takes as long whatever the texts hold. Call `StartCrypto` once before any.

// Readies libsodium; answers whether it can be used.
bool StartCrypto();

// Lower-case hex of the SHA-256 digest of the text.
std::string Sha256Hex(std::string_view text);

// Lower-case hex of the HMAC-SHA-256 of the message under the key.
std::string HmacSha256Hex(std::string_view key, std::string_view message);

// A fresh random token: lower-case hex of that many random bytes.
std::string RandomHex(std::size_t bytes);

// Whether the two texts are equal, in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

// The password as a self-describing hash (salted, slow on purpose), for the store; empty when memory runs out.
std::string HashPassword(std::string_view password);

// Whether the password is the one that gave the hash.
bool PasswordMatches(std::string_view hash, std::string_view password);

} // namespace wc::server
