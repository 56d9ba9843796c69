#pragma once
// Cloud accounts: signing in and creating a user. Both may carry the access token of a social identity (a user name
// of digits alone is one, and the server then wants the token of that social user). A successful reply gives the
// user with the server's session, which the service keeps in the `CloudSession` for the document and push requests.
// The password and the token go to the server alone; neither is logged nor kept.
#include "online/backend.h"
#include "online/cloud_callback.h"
#include "online/cloud_session.h"
#include "online/reply_json.h"

#include <memory>
#include <string>

namespace wc::online {

class UserService {
public:
    UserService(Backend& backend, std::shared_ptr<CloudSession> session)
        : m_Backend(backend), m_Session(std::move(session)) {}

    // Signs in `userName`; the user (`response.user`) or the error goes to `callback`. `accessToken` may be empty.
    Ticket SignIn(const std::string& userName, const Secret& password, const Secret& accessToken,
                  CloudCallbackPtr callback);
    // Creates the account `userName` and signs it in; 409 when it exists. `accessToken` may be empty.
    Ticket CreateUser(const std::string& userName, const Secret& password, const std::string& email,
                      const Secret& accessToken, CloudCallbackPtr callback);

private:
    Ticket SendAccount(const std::string& path, const Json& body, CloudCallbackPtr callback);

    Backend& m_Backend;
    std::shared_ptr<CloudSession> m_Session;
};

} // namespace wc::online
