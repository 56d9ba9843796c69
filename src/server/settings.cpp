/*
 * Reads the JSON settings file into `ServerSettings`, checking each value as it is taken. The
 * helpers fetch one member each and end in `Refuse`, so the first fault stops the reading and no
 * half-filled settings come back. Admins and social users are read in turn, and the friends are
 * checked last, when every id is known. Other code relies on these checks: the graph call looks up
 * friends without testing for null.
 */
#include "server/settings.h"

#include "platform/image_codec.h"
#include "server/names.h"

#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace wc::server {
namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::filesystem::path& file, std::string_view what) {
    throw std::runtime_error(fmt::format("settings {}: {}", file.string(), what));
}

// The type is tested before `get_ref`, which throws on a value that is not a string. The message
// names the key and not the value, which may be a password.
std::string Text(const std::filesystem::path& file, const json& object, const char* key, std::string_view where) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
        Refuse(file, fmt::format("{}\"{}\" must be a non-empty string", where, key));
    }
    return found->get<std::string>();
}

// A missing key counts as an empty list, but a key that is present with another type, even null,
// is refused. The result refers into `object` or to the static empty array, so `object` must
// outlive its use.
const json& List(const std::filesystem::path& file, const json& object, const char* key) {
    static const json kNone = json::array();
    const auto found = object.find(key);
    if (found == object.end()) return kNone;
    if (!found->is_array()) Refuse(file, fmt::format("\"{}\" must be a list", key));
    return *found;
}

std::vector<std::uint8_t> ReadPicture(const std::filesystem::path& file, const std::filesystem::path& picture) {
    const std::filesystem::path path = picture.is_absolute() ? picture : file.parent_path() / picture;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened gives no bytes, so a missing, an empty and an undecodable
    // picture all meet the refusal below.
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty() || !platform::DecodeImage(bytes)) Refuse(file, fmt::format("{} is not a PNG", path.string()));
    return bytes;
}

SocialUser ReadSocialUser(const std::filesystem::path& file, const json& entry) {
    if (!entry.is_object()) Refuse(file, "every social user must be an object");
    SocialUser user{.id = Text(file, entry, "id", "a social user's "),
                    .name = Text(file, entry, "name", "a social user's "),
                    .firstName = Text(file, entry, "first_name", "a social user's "),
                    .lastName = Text(file, entry, "last_name", "a social user's "),
                    .password = Text(file, entry, "password", "a social user's "),
                    .friends = {},
                    .picture = {}};
    if (!IsDecimalId(user.id)) Refuse(file, fmt::format("social user id \"{}\" is not decimal digits", user.id));
    for (const json& id : List(file, entry, "friends")) {
        if (!id.is_string() || !IsDecimalId(id.get_ref<const std::string&>())) {
            Refuse(file, fmt::format("the friends of {} must be ids of decimal digits", user.id));
        }
        user.friends.push_back(id.get<std::string>());
    }
    if (entry.contains("picture")) {
        if (!entry["picture"].is_string()) Refuse(file, fmt::format("the picture of {} must be a file name", user.id));
        user.picture = ReadPicture(file, entry["picture"].get<std::string>());
    }
    return user;
}

} // namespace

ServerSettings ReadSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) Refuse(file, "cannot be read");
    // With exceptions off, broken JSON gives a discarded value, which is not an object either, so
    // the next line refuses both cases with one message.
    const json root = json::parse(in, nullptr, false);
    if (!root.is_object()) Refuse(file, "is not a JSON object");

    ServerSettings settings{.apiKey = Text(file, root, "apiKey", ""),
                            .secretKey = Text(file, root, "secretKey", ""),
                            .admins = {},
                            .socialUsers = {}};
    for (const json& entry : List(file, root, "admins")) {
        if (!entry.is_object()) Refuse(file, "every admin must be an object");
        AdminAccount admin{.userName = Text(file, entry, "userName", "an admin's "),
                           .password = Text(file, entry, "password", "an admin's ")};
        // A name such as "12345" is refused even if it is otherwise a good account name: all-digit
        // names are the form of social user ids.
        if (!IsAccountName(admin.userName) || IsDecimalId(admin.userName)) {
            Refuse(file, fmt::format("admin name \"{}\" must be a user name that is not all digits", admin.userName));
        }
        settings.admins.push_back(std::move(admin));
    }
    std::set<std::string> ids;
    for (const json& entry : List(file, root, "socialUsers")) {
        SocialUser user = ReadSocialUser(file, entry);
        if (!ids.insert(user.id).second) Refuse(file, fmt::format("social user id {} is given twice", user.id));
        settings.socialUsers.push_back(std::move(user));
    }
    // This needs a second pass because a user may name a friend who is listed further down.
    // Friendship is not made mutual: if 1 lists 2, 2 need not list 1.
    for (const SocialUser& user : settings.socialUsers) {
        for (const std::string& id : user.friends) {
            if (!ids.contains(id)) Refuse(file, fmt::format("friend {} of {} is no social user", id, user.id));
        }
    }
    return settings;
}

} // namespace wc::server
