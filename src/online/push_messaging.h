#pragma once
// Push messages to this install. `Register` asks the game's server for a device token for the sender number; the
// token and the device type go to the listener's `onDeviceToken`, and from then on the client reads the device's
// inbox every `interval` (polled from the backend's `Poll`, never waiting) and hands each message, oldest first, to
// the listener's `onMessage` and to the notifier. Failures of registration go to `onError`; a failed inbox read is
// logged and tried again at the next interval. The device token is a `Secret`: never logged.
#include "online/backend.h"
#include "online/notifier.h"
#include "online/secret.h"

#include <chrono>
#include <memory>
#include <string>

namespace wc::online {

// How often the inbox is read once the device is registered.
inline constexpr std::chrono::seconds DEFAULT_INBOX_INTERVAL{30};
// The title of the desktop notification of a message.
inline constexpr const char* PUSH_NOTICE_TITLE = "Wobblecrest";

// What hears the push messages of this install.
class PushListener {
public:
    virtual ~PushListener() = default;
    // The device's token (for the cloud's push service) has come.
    virtual void onDeviceToken(const Secret& deviceToken) = 0;
    // A message has come.
    virtual void onMessage(const std::string& message) = 0;
    // Registration failed.
    virtual void onError(const std::string& error) = 0;
};

class PushMessaging {
public:
    PushMessaging(Backend& backend, Notifier& notifier,
                  std::chrono::steady_clock::duration interval = DEFAULT_INBOX_INTERVAL);
    ~PushMessaging();
    PushMessaging(const PushMessaging&) = delete;
    PushMessaging& operator=(const PushMessaging&) = delete;

    // Hands what comes to `listener` until the ticket goes (one listener at a time: a new one replaces the last).
    Ticket Listen(PushListener& listener);
    // Asks for a device token for `sender` (a number of decimal digits) and starts reading the inbox.
    void Register(const std::string& sender);
    // The device token, empty until registered.
    const Secret& DeviceToken() const;
    // The device type the server named with the token ("Android"), empty until registered.
    const std::string& DeviceType() const;
    // The last message received in this run, empty before the first.
    const std::string& LastMessage() const;

private:
    struct State;
    std::shared_ptr<State> m_State;
};

} // namespace wc::online
