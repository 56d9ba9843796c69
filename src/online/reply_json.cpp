/*
 * Parses a reply's body into a JSON object and reads its members by type. ReadObject comes first
 * and turns unparsable, non-object or too deeply nested bodies into an error; the member readers
 * then answer nothing for an absent or mistyped member, and leave it to the caller to report that.
 * JsonText goes the other way, from a value to text.
 */
#include "online/reply_json.h"

#include <fmt/format.h>
#include <limits>

namespace wc::online {

Error BadReply(std::string_view what, int status) {
    return {ErrorKind::BadReply, status, fmt::format("the reply is not {}", what)};
}

std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Result<Json> ReadObject(const HttpReply& reply, std::string_view what) {
    // Nesting is bounded as the length is: no reply of the protocol goes deep, and a reply that does is refused
    // before it has built more than a few levels.
    bool tooDeep = false;
    const Json::parser_callback_t bounded = [&tooDeep](int depth, Json::parse_event_t, Json&) {
        if (depth > MAX_REPLY_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    // With exceptions off, malformed text yields a discarded value, which fails the is_object test
    // below just as an array does.
    Json object = Json::parse(reply.body, bounded, /*allow_exceptions=*/false);
    if (tooDeep || !object.is_object()) return BadReply(what, reply.status);
    return object;
}

std::optional<std::string> StringMember(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<std::int64_t> IntegerMember(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    // Tested first because is_number_integer is also true for unsigned values.
    // 9223372036854775808, one past the signed maximum, gives nothing instead of wrapping to a
    // negative number; 5.0 is a float and falls through to nothing.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (found->is_number_integer()) return found->get<std::int64_t>();
    return std::nullopt;
}

std::optional<bool> BoolMember(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean()) return std::nullopt;
    return found->get<bool>();
}

std::optional<std::vector<std::string>> StringListMember(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array()) return std::nullopt;
    std::vector<std::string> list;
    for (const Json& entry : *found) {
        // One entry of another type refuses the whole list, while an empty array gives an empty
        // list.
        if (!entry.is_string()) return std::nullopt;
        list.push_back(entry.get<std::string>());
    }
    return list;
}

} // namespace wc::online
