#pragma once
// The run's way to the game's server for its adverts and push messages: the backend made from the settings (the
// `server` and the cloud keys; with no address it is offline and answers every request at once), and the
// clients over it with the cloud session they share. The program keeps one for its run, beyond the world's end;
// the world polls it once a frame for as long as the object given to `PollEveryFrame` lives.
//
// The device's unique identifier is made here too: a random id kept in the settings store, so that the install
// keeps it from run to run.
#include "online/adverts.h"
#include "online/backend.h"
#include "online/cloud_session.h"
#include "online/notifier.h"
#include "online/push_messaging.h"
#include "online/push_service.h"
#include "online/user_service.h"

#include <memory>
#include <string>

namespace wc::engine {
class GameObject;
class World;
} // namespace wc::engine

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class OnlineLink {
public:
    static constexpr const char* DEVICE_ID_KEY = "DeviceUniqueID";
    static constexpr const char* DEVICE_ID_PREFIX = "wobble-";

    // A link with `settings`, whose push messages are shown by `notifier`.
    OnlineLink(online::OnlineSettings settings, std::unique_ptr<online::Notifier> notifier);
    // The settings of the link from the loaded settings: the server's address and the cloud keys.
    static online::OnlineSettings FromConfig();

    // Polls the backend in every frame of `world` for as long as `owner` lives.
    void PollEveryFrame(engine::World& world, const engine::GameObject& owner);

    online::Backend& Backend() { return m_Backend; }
    online::Adverts& Adverts() { return m_Adverts; }
    online::PushMessaging& Push() { return m_Push; }
    // What shows push messages and the game's own notices outside the game.
    online::Notifier& Notifier() { return *m_Notifier; }
    online::PushService& PushService() { return m_PushService; }
    online::UserService& Users() { return m_Users; }
    const std::shared_ptr<online::CloudSession>& Session() const { return m_Session; }
    // Whether a server is there to ask.
    bool Online() const { return !m_Backend.Offline(); }

private:
    online::Backend m_Backend;
    std::unique_ptr<online::Notifier> m_Notifier;
    std::shared_ptr<online::CloudSession> m_Session = std::make_shared<online::CloudSession>();
    online::Adverts m_Adverts{m_Backend};
    online::PushMessaging m_Push{m_Backend, *m_Notifier};
    online::PushService m_PushService{m_Backend, m_Session};
    online::UserService m_Users{m_Backend, m_Session};
};

// The device's unique identifier: the one kept in `store`, or a new random one, kept there from now on.
std::string DeviceUniqueIdentifier(platform::SettingsStore& store);

} // namespace wc
