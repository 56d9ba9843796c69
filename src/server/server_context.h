#pragma once

#include "server/ad_desk.h"
#include "server/settings.h"
#include "server/social_network.h"
#include "server/store.h"

#include <cstdint>
#include <functional>
#include <httplib.h>
#include <memory>
#include <set>
#include <string>

namespace wc::server {

// Seconds since 1970, as the server reads its clock; tests give their own.
using Clock = std::function<std::int64_t()>;

// The wall clock.
std::int64_t WallClock();

// What every route reaches: the settings, the store, the social network, the advert desk and the clock, and the
// checks that most calls begin with. One lives as long as its server.
struct ServerContext {
    ServerSettings settings;
    std::unique_ptr<Store> store;
    SocialNetwork social;
    AdDesk ads;
    Clock clock;
    std::set<std::string, std::less<>> adminNames;
    std::string scheme; // "http" or "https": how the server's own addresses begin

    ServerContext(ServerSettings serverSettings, std::unique_ptr<Store> serverStore, Clock serverClock,
                  std::string serverScheme);

    // The signed-in user of the request's session; 401 when it has none or an unknown or expired one.
    std::string SessionUser(const httplib::Request& request) const;
    // Whether the user is one of the settings' administrators.
    bool IsAdmin(std::string_view userName) const;
    // The request's session user when an administrator; 401 without a session, 403 for a player.
    std::string AdminUser(const httplib::Request& request) const;
    // The social user of the request's access token; 401 when it has none or an unknown or expired one.
    const SocialUser& TokenUser(const httplib::Request& request);
    // The server's own address as the client reached it ("https://host:port"), for links it hands out.
    std::string OwnAddress(const httplib::Request& request) const;
};

} // namespace wc::server
