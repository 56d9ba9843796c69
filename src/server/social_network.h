#pragma once

#include "server/settings.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::server {

// An access token handed out by a social login.
struct SocialGrant {
    std::string accessToken;
    std::string userId;
    std::int64_t expires = 0;
};

// The social network the server plays: its users come from the settings, a login with their password gives an
// access token that lasts an hour, and each user has a picture (the configured PNG, or a coloured disc drawn for
// them). Tokens are kept in memory by digest: a restart logs everyone out of the network, not out of the cloud.
// Safe to use from any thread.
class SocialNetwork {
public:
    // How long an access token lasts.
    static constexpr std::int64_t kTokenSeconds = 3600;

    explicit SocialNetwork(std::vector<SocialUser> users);

    // A new token for the user whose name or id and password these are, or nothing for a wrong login.
    std::optional<SocialGrant> Login(std::string_view nameOrId, std::string_view password, std::int64_t now);
    // The user whose token it is, while it lasts.
    const SocialUser* TokenUser(std::string_view accessToken, std::int64_t now);
    // The user of that id, or null.
    const SocialUser* FindUser(std::string_view id) const;
    // The user's picture as PNG bytes.
    const std::vector<std::uint8_t>& Picture(const SocialUser& user) const;

private:
    struct Held {
        std::string userId;
        std::int64_t expires = 0;
    };

    std::vector<SocialUser> users_;
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> drawn_; // pictures drawn for users without one
    std::mutex mutex_;
    std::map<std::string, Held, std::less<>> tokens_; // by the token's digest
};

} // namespace wc::server
