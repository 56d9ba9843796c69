#pragma once
// The cloud's push service: storing this device's push token under the logged-in user, and sending messages to one
// user or to all (administrators' tools; the game itself never sends). Requests carry the signed-in user's session
// and are refused without a request while nobody is signed in. The token is never logged.
#include "online/backend.h"
#include "online/cloud_callback.h"
#include "online/cloud_session.h"

#include <memory>
#include <string>

namespace wc::online {

class PushService {
public:
    PushService(Backend& backend, std::shared_ptr<const CloudSession> session)
        : m_Backend(backend), m_Session(std::move(session)) {}

    // Stores `deviceToken` of `deviceType` for the session's logged-in user (`response.device`).
    Ticket StoreDeviceToken(const Secret& deviceToken, const std::string& deviceType, CloudCallbackPtr callback);
    // Sends `message` to every device of `userName` (`response.sent`).
    Ticket SendToUser(const std::string& userName, const std::string& message, CloudCallbackPtr callback);
    // Sends `message` to every device of every user (`response.sent`).
    Ticket SendToAll(const std::string& message, CloudCallbackPtr callback);

private:
    Backend& m_Backend;
    std::shared_ptr<const CloudSession> m_Session;
};

} // namespace wc::online
