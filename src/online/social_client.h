#pragma once
// The social network, which the game's server plays: initialising, logging in with a user name and password (the
// game's own login popup asks for them), the current access token and its user id, logging out, graph reads
// answered as raw JSON text, and the app invite. The access token is a `Secret` kept for this run alone: it is never
// logged nor written anywhere, so a new run starts logged out and the game falls back on what it stored itself.
//
// The network has no screen of its own (the login is the game's popup, the invite a request), so it never hides the
// game: the hide-and-show handler given to `Initialise` is kept but never called. Nor has it anything to do with an
// app's activation: `AppActivated` only logs.
#include "online/backend.h"
#include "online/result.h"
#include "online/secret.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::online {

// The read permissions the game asks for at login, in this order.
inline const std::vector<std::string> READ_PERMISSIONS = {"public_profile", "email", "user_friends"};

// How a login ended. `Describe` never holds the access token.
struct LoginResult {
    bool loggedIn = false;
    std::string userId;                   // when logged in
    std::vector<std::string> permissions; // granted, when logged in
    std::string expires;                  // ISO time, when logged in
    std::optional<Error> error;           // when not
};

// One line for the log about `result`, without the token.
std::string Describe(const LoginResult& result);

class SocialClient {
public:
    using HideHandler = std::function<void(bool isGameShown)>;

    explicit SocialClient(Backend& backend);

    // Initialises the client; `onInitialised` runs in the next `Poll`. Works offline too: only the requests fail.
    Ticket Initialise(std::function<void()> onInitialised, HideHandler onHideGame);
    // Whether `Initialise` has completed.
    bool IsInitialised() const;
    // Whether a login holds an access token that has not expired.
    bool IsLoggedIn() const;
    // The user id of the current access token; empty when logged out.
    const std::string& CurrentUserId() const;
    // The access token of the last login, for a cloud sign-in under the social identity; empty when logged out.
    const Secret& AccessToken() const;
    // Logs `userName` in asking for `permissions`; the result goes to `done` in a later `Poll`.
    Ticket LogIn(const std::string& userName, const Secret& password, const std::vector<std::string>& permissions,
                 std::function<void(const LoginResult&)> done);
    // Forgets the access token.
    void LogOut();
    // Reads `query` (a path like "/me?fields=..." as the graph takes it) with the access token; the reply's raw JSON
    // text goes to `done`. Refused without a request when logged out or when `query` is not a plain path.
    Ticket Graph(const std::string& query, std::function<void(const Result<std::string>&)> done);
    // Invites friends to the game with `appLink`; the raw reply goes to `done`.
    Ticket InviteToApp(const std::string& appLink, std::function<void(const Result<std::string>&)> done);
    // Tells the network the game was activated: logged, as the network keeps no such record.
    void AppActivated() const;
    // The address of the large picture of `userId`; empty when the id is not made of decimal digits alone.
    std::string PictureUrl(std::string_view userId) const;

private:
    struct State; // shared with the requests in flight, which may outlive the client
    Backend& m_Backend;
    std::shared_ptr<State> m_State;
};

// Whether `id` is made of decimal digits alone, as social user ids are.
bool IsSocialId(std::string_view id);

} // namespace wc::online
