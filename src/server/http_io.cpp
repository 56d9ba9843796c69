/*
 * Reads request bodies, members and bearer tokens, and writes JSON answers. Malformed input leaves
 * as an HttpError with status 400, which Guarded turns into a reply through ReplyError and
 * ReplyJson. JsonBody comes first in a handler that takes a body, since the member readers need a
 * parsed object.
 */
#include "server/http_io.h"

#include <algorithm>
#include <ctime>
#include <fmt/chrono.h>
#include <fmt/format.h>

namespace wc::server {
namespace {

// Deeper than any document of the game; a limit keeps a hostile body from exhausting the stack of whatever walks
// the parsed value afterwards.
constexpr int kMaxNesting = 64;
constexpr std::string_view kBearer = "Bearer ";

// Whether the JSON text opens no more than `limit` arrays and objects inside one another (strings are skipped).
bool NestsWithin(std::string_view text, int limit) {
    // With a limit of 2, `[[1]]` reaches depth 2 and passes, while `[[[` fails at the third
    // bracket. Bracket kinds and balance are not matched here, as the parser refuses such text
    // afterwards.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in `\"` does not end the string and
                // expose later brackets to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace

Json JsonBody(const httplib::Request& request) {
    if (!NestsWithin(request.body, kMaxNesting)) throw HttpError(kBadRequest, "the body nests too deep");
    // The last argument turns exceptions off: a syntax error yields a discarded value, tested
    // below.
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) throw HttpError(kBadRequest, "the body is not JSON");
    if (!body.is_object()) throw HttpError(kBadRequest, "the body is not a JSON object");
    return body;
}

// An empty string counts as present and is returned; callers that need text must check for it.
std::string TextMember(const Json& object, const char* key) {
    std::optional<std::string> text = OptionalTextMember(object, key);
    if (!text) throw HttpError(kBadRequest, fmt::format("\"{}\" is missing", key));
    return std::move(*text);
}

std::optional<std::string> OptionalTextMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (!found->is_string()) throw HttpError(kBadRequest, fmt::format("\"{}\" must be a string", key));
    return found->get<std::string>();
}

// An absent header reads as an empty string and gives nothing, while the prefix with no text after
// it gives an empty token. The prefix match is case-sensitive.
std::optional<std::string> BearerToken(const httplib::Request& request) {
    const std::string header = request.get_header_value("Authorization");
    if (!header.starts_with(kBearer)) return std::nullopt;
    return header.substr(kBearer.size());
}

void ReplyJson(httplib::Response& response, const Json& value, int status) {
    response.status = status;
    response.set_content(value.dump(), "application/json");
}

void ReplyError(httplib::Response& response, int status, const std::string& text) {
    ReplyJson(response, Json{{"error", text}}, status);
}

std::string IsoTime(std::int64_t secondsSince1970) {
    const auto time = static_cast<std::time_t>(secondsSince1970);
    return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(time));
}

} // namespace wc::server
