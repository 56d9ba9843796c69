/*
 * Registers this install for pushes and hands its device token to the push service, at once when a
 * session is open, otherwise from Update once there is one. The user id goes to the session before
 * the registration, and the request tickets are kept in one list.
 */
#include "services/push_sample.h"

#include "core/global_config.h"
#include "engine/world.h"
#include "services/push_callback.h"

#include <spdlog/spdlog.h>

namespace wc {

void PushSample::Awake() {
    GetWorld().KeepAcrossLoads(Object());
}

void PushSample::Start() {
    UserId = m_Links.deviceId ? m_Links.deviceId() : std::string();
    m_Links.session->SetLoggedInUser(UserId);
    GoogleProjectNo = GlobalConfig::PUSH_SENDER_NUMBER;
    spdlog::info("Init Push");
    if (!m_Links.online) {
        spdlog::info("push: no server is set; not registering for push messages");
        return;
    }
    // Listening comes before registering, so that a token delivered during the registration
    // already finds its listener.
    m_Listening = m_Links.plugin->Listen(*this);
    m_Links.plugin->Register(GoogleProjectNo);
    message = m_Links.plugin->LastMessage();
}

void PushSample::onDeviceToken(const online::Secret& deviceToken) {
    message = "Device token from native: " + deviceToken.Reveal();
    const std::string& deviceType = m_Links.plugin->DeviceType();
    if (deviceToken.Empty() || deviceType.empty()) return;
    if (!m_Links.session->Session()) {
        // There is one waiting slot: a second token before the sign-in replaces the first, and its
        // device type is held with it.
        m_WaitingToken = deviceToken;
        m_WaitingType = deviceType;
        return;
    }
    StoreToken(deviceToken, deviceType);
}

void PushSample::Update(float /*deltaTime*/) {
    if (m_WaitingToken.Empty() || !m_Links.session->Session()) return;
    StoreToken(m_WaitingToken, m_WaitingType);
    m_WaitingToken.Clear();
    m_WaitingType.clear();
}

void PushSample::StoreToken(const online::Secret& deviceToken, const std::string& deviceType) {
    m_Requests.Keep(m_Links.service->StoreDeviceToken(deviceToken, deviceType, std::make_shared<Callback>()));
}

void PushSample::onMessage(const std::string& msg) {
    message = "Message From native: " + msg;
}

void PushSample::onError(const std::string& error) {
    message = "Error From native: " + error;
}

} // namespace wc
