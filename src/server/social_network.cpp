/*
 * Logs social users in and resolves their access tokens, holding the tokens in memory by digest.
 * `mutex_` guards only the token map: the users and drawn pictures never change after
 * construction, so they are read without it, and pointers to users stay valid as long as the
 * network.
 */
#include "server/social_network.h"

#include "server/names.h"
#include "server/secrets.h"
#include "server/user_picture.h"

#include <algorithm>

namespace wc::server {
namespace {

constexpr std::size_t kTokenBytes = 32; // 64 hex digits

} // namespace

SocialNetwork::SocialNetwork(std::vector<SocialUser> users) : users_(std::move(users)) {
    for (const SocialUser& user : users_) {
        // Each user gets either a configured or a drawn picture here, which lets `Picture` use its
        // lookup unchecked.
        if (user.picture.empty()) drawn_.emplace(user.id, DrawUserPicture(user.id));
    }
}

std::optional<SocialGrant> SocialNetwork::Login(std::string_view nameOrId, std::string_view password,
                                                std::int64_t now) {
    const auto user = std::find_if(users_.begin(), users_.end(), [&](const SocialUser& candidate) {
        return candidate.name == nameOrId || candidate.id == nameOrId;
    });
    if (user == users_.end() || !SameSecret(user->password, password)) return std::nullopt;
    SocialGrant grant{.accessToken = RandomHex(kTokenBytes), .userId = user->id, .expires = now + kTokenSeconds};
    const std::scoped_lock lock(mutex_);
    // Expired tokens are swept at each login, which keeps the map from growing without end.
    std::erase_if(tokens_, [&](const auto& entry) { return entry.second.expires <= now; });
    tokens_[Sha256Hex(grant.accessToken)] = Held{.userId = grant.userId, .expires = grant.expires};
    return grant;
}

const SocialUser* SocialNetwork::TokenUser(std::string_view accessToken, std::int64_t now) {
    if (!IsToken(accessToken)) return nullptr;
    const std::scoped_lock lock(mutex_);
    const auto held = tokens_.find(Sha256Hex(accessToken));
    // A token made at 1000 expires at 4600: it works at 4599 and no longer at 4600.
    if (held == tokens_.end() || held->second.expires <= now) return nullptr;
    return FindUser(held->second.userId);
}

const SocialUser* SocialNetwork::FindUser(std::string_view id) const {
    const auto user = std::find_if(users_.begin(), users_.end(), [&](const SocialUser& u) { return u.id == id; });
    return user == users_.end() ? nullptr : &*user;
}

const std::vector<std::uint8_t>& SocialNetwork::Picture(const SocialUser& user) const {
    if (!user.picture.empty()) return user.picture;
    return drawn_.find(user.id)->second;
}

} // namespace wc::server
