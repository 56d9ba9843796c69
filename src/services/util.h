#pragma once
// Readers of the social network's replies.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace wc::Util {

// The entries of a graph reply: the list "data" under "invitable_friends" when there is one, followed by the list
// "data" under "friends" when there is one. Only entries that are objects are kept; a reply that is not a JSON
// object gives none.
std::vector<nlohmann::json> DeserializeJSONFriends(std::string_view response);

} // namespace wc::Util
