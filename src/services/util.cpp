/*
 * Turns a graph reply into one flat list of entries, which may name the same id twice.
 */
#include "services/util.h"

namespace wc::Util {

namespace {

void AppendData(const nlohmann::json& reply, const char* key, std::vector<nlohmann::json>& out) {
    const auto list = reply.find(key);
    if (list == reply.end() || !list->is_object()) return;
    const auto data = list->find("data");
    if (data == list->end() || !data->is_array()) return;
    for (const nlohmann::json& entry : *data)
        if (entry.is_object()) out.push_back(entry);
}

} // namespace

std::vector<nlohmann::json> DeserializeJSONFriends(std::string_view response) {
    std::vector<nlohmann::json> entries;
    // With exceptions switched off, malformed text parses to a discarded value; that is no object,
    // so it ends in the empty list as well.
    const nlohmann::json reply = nlohmann::json::parse(response, nullptr, false);
    if (!reply.is_object()) return entries;
    AppendData(reply, "invitable_friends", entries);
    AppendData(reply, "friends", entries);
    return entries;
}

} // namespace wc::Util
