#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wc::server {

// The signature every request carries: an HMAC-SHA-256, under the secret key that both ends hold and that never
// travels, of the method, the path with its query, the client's clock and a digest of the body. A request signed
// with another key, altered on the way, or replayed long after it was made does not match.
struct SignedRequest {
    std::string_view method;
    std::string_view target; // the path and query as sent
    std::string_view time;   // the client's clock, whole seconds since 1970, as sent
    std::string_view body;
};

// How far the client's clock may stand from ours, either way.
inline constexpr std::int64_t kSignatureWindowSeconds = 300;

// The signature of the request under the secret key, as lower-case hex.
std::string SignatureOf(const SignedRequest& request, std::string_view secretKey);

// Why the request is refused (its key is not ours, its time is unreadable or too far from `now`, or its signature
// does not match), or nothing when it is good.
std::optional<std::string> CheckSignature(const SignedRequest& request, std::string_view apiKey,
                                          std::string_view signature, std::string_view expectedApiKey,
                                          std::string_view secretKey, std::int64_t now);

} // namespace wc::server
