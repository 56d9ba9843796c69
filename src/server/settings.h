#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace wc::server {

// An administrator: an account that may write every collection, send pushes and script adverts. It signs in like
// any player; its password comes from the settings at every start.
struct AdminAccount {
    std::string userName;
    std::string password;
};

// A user of the social network that the server plays, with the friends in the order the graph lists them.
struct SocialUser {
    std::string id; // decimal digits
    std::string name;
    std::string firstName;
    std::string lastName;
    std::string password;
    std::vector<std::string> friends;
    std::vector<std::uint8_t> picture; // PNG bytes of the configured picture; empty for a drawn one
};

// What the server is told at start, from a JSON settings file: the keys the game signs with, the administrators and
// the social network's users. Nothing secret has a built-in value: a file without both keys is refused.
struct ServerSettings {
    std::string apiKey;
    std::string secretKey;
    std::vector<AdminAccount> admins;
    std::vector<SocialUser> socialUsers;
};

// The settings in the file; throws `std::runtime_error` with one line saying what is wrong (never a secret's value).
// A picture file named in it is read relative to the settings file's folder and must be a PNG.
ServerSettings ReadSettings(const std::filesystem::path& file);

} // namespace wc::server
