#pragma once
// The signature that every request to the game's server carries, so that the server knows the request comes from a
// copy of the game and was not changed on the way. The secret key signs; it never travels.
//
//     X-Wobble-Signature = hex(HMAC-SHA-256(secret, METHOD "\n" PATH-AND-QUERY "\n" TIME "\n" hex(SHA-256(body))))
#include "online/secret.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wc::online {

// Lower-case hex of the SHA-256 of `bytes`.
std::string Sha256Hex(std::string_view bytes);
// Lower-case hex of the HMAC-SHA-256 of `message` keyed with `key`.
std::string HmacSha256Hex(const Secret& key, std::string_view message);
// The signature of one request: `pathAndQuery` as it stands in the request line, `time` in seconds since 1970.
std::string RequestSignature(const Secret& secretKey, std::string_view method, std::string_view pathAndQuery,
                             std::int64_t time, std::string_view body);

} // namespace wc::online
