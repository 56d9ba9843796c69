#pragma once
// Who the game is on the cloud: the user signed in (with the session the server gave, which every document and push
// request carries) and the user name that push tokens are stored under. `UserService` fills it at every sign-in or
// account creation; `StorageService` and `PushService` read it. The session is a `Secret`: it is never logged.
#include "online/secret.h"

#include <optional>
#include <string>

namespace wc::online {

// A cloud account as the sign-in and creation replies give it.
struct CloudUser {
    std::string userName;
    std::string email;
    Secret session;
};

class CloudSession {
public:
    // Keeps `user` as the signed-in user, replacing any before.
    void SetUser(CloudUser user) { m_User = std::move(user); }
    // The signed-in user, if any.
    const std::optional<CloudUser>& User() const { return m_User; }
    // The signed-in user's session, or null when nobody is signed in.
    const Secret* Session() const { return m_User ? &m_User->session : nullptr; }
    // Forgets the signed-in user.
    void SignOut() { m_User.reset(); }

    // Names the user that push tokens are stored for (the device's own name, whoever is signed in).
    void SetLoggedInUser(std::string userName) { m_LoggedInUser = std::move(userName); }
    // The user that push tokens are stored for; empty until named.
    const std::string& LoggedInUser() const { return m_LoggedInUser; }

private:
    std::optional<CloudUser> m_User;
    std::string m_LoggedInUser;
};

} // namespace wc::online
