/*
 * Builds a request's signature from its parts and checks a received one by computing it again from
 * the same parts and comparing the two.
 */
#include "server/signature.h"

#include "server/secrets.h"

#include <charconv>
#include <fmt/format.h>

namespace wc::server {
namespace {

// The whole text must be one number that fits 64 bits: "12.5" stops at the dot and " 12" at the
// space, so both give nothing.
std::optional<std::int64_t> WholeSeconds(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::string SignatureOf(const SignedRequest& request, std::string_view secretKey) {
    return HmacSha256Hex(secretKey, fmt::format("{}\n{}\n{}\n{}", request.method, request.target, request.time,
                                                Sha256Hex(request.body)));
}

std::optional<std::string> CheckSignature(const SignedRequest& request, std::string_view apiKey,
                                          std::string_view signature, std::string_view expectedApiKey,
                                          std::string_view secretKey, std::int64_t now) {
    if (!SameSecret(apiKey, expectedApiKey)) return "unknown API key";
    const std::optional<std::int64_t> sent = WholeSeconds(request.time);
    if (!sent) return "the request time is not whole seconds";
    // Both ends of the window are accepted: with `now` at 1000, times from 700 to 1300 pass. The
    // time is itself signed, so it cannot be refreshed without the secret key.
    if (*sent < now - kSignatureWindowSeconds || *sent > now + kSignatureWindowSeconds) {
        return "the request time is too far from the server's clock";
    }
    if (!SameSecret(signature, SignatureOf(request, secretKey))) return "bad signature";
    return std::nullopt;
}

} // namespace wc::server
