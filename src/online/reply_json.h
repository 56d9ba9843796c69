#pragma once
// Strict reading of the server's JSON replies. A reply is taken only when it is one JSON object with every member
// the protocol names, of the type it names; anything else is a `BadReply`, never an empty success, so that a caller
// can tell "the server found nothing" from "the server said something we do not understand".
#include "online/error.h"
#include "online/http_client.h"
#include "online/result.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::online {

using Json = nlohmann::ordered_json;

// How deep a reply's JSON may nest; the game's documents hold lists of texts, a few levels down.
inline constexpr int MAX_REPLY_DEPTH = 32;

// The reply's body as a JSON object, or a `BadReply` error naming `what` was expected.
Result<Json> ReadObject(const HttpReply& reply, std::string_view what);
// Member `key` of `object` when it is a string.
std::optional<std::string> StringMember(const Json& object, std::string_view key);
// Member `key` of `object` when it is a whole number that fits.
std::optional<std::int64_t> IntegerMember(const Json& object, std::string_view key);
// Member `key` of `object` when it is true or false.
std::optional<bool> BoolMember(const Json& object, std::string_view key);
// Member `key` of `object` when it is a list of strings.
std::optional<std::vector<std::string>> StringListMember(const Json& object, std::string_view key);
// `value` as compact JSON text; bytes that are not UTF-8 become U+FFFD rather than failing.
std::string JsonText(const Json& value);
// The error for a reply that lacks or mistypes what `what` needs.
Error BadReply(std::string_view what, int status = 0);

} // namespace wc::online
