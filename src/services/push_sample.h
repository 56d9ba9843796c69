#pragma once
// Push messages for this install. When it starts, the component names the device's own id as the push user, and
// registers for pushes with the sender number; each device token that comes is stored with the cloud's push service
// under that user, with the device type the push layer names. The push user stays the device's id whoever signs in
// later. The service wants a signed-in session: a token that comes before the sign-in waits for it, in memory only.
// Replies go to a `Callback`, which logs them; the token itself is never logged.
//
// `sendPushToUser` and `sendPushToAll` are for the administrators' tools: the game never calls them (the player's
// program does not even link them), and the server refuses them to any session but an administrator's. The
// component lives for the run: it keeps its object across scene loads.
#include "engine/handle.h"
#include "engine/object.h"
#include "online/cloud_session.h"
#include "online/push_messaging.h"
#include "online/push_service.h"
#include "online/ticket.h"

#include <functional>
#include <memory>
#include <string>

namespace wc {

class PushSample : public engine::Component, public online::PushListener {
public:
    // What the component works with; all of it must outlive the component.
    struct Links {
        online::PushMessaging* plugin = nullptr;
        online::PushService* service = nullptr;
        std::shared_ptr<online::CloudSession> session;
        std::function<std::string()> deviceId; // the device's unique identifier
        bool online = false;                   // a server is there to ask
    };
    explicit PushSample(Links links) : engine::Component(engine::Tick::Update), m_Links(std::move(links)) {}

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;

    // The push layer's listener.
    void onDeviceToken(const online::Secret& deviceToken) override;
    void onMessage(const std::string& msg) override;
    void onError(const std::string& error) override;

    // Sends `msg` to every device of `userName` (administrators only).
    void sendPushToUser(const std::string& userName, const std::string& msg);
    // Sends `msg` to every registered device (administrators only).
    void sendPushToAll(const std::string& msg);

    std::string message;         // the last status, not shown
    std::string GoogleProjectNo; // the sender number
    std::string UserId;          // the push user: the device's id

private:
    void StoreToken(const online::Secret& deviceToken, const std::string& deviceType);

    Links m_Links;
    online::Ticket m_Listening;
    online::Tickets m_Requests;
    online::Secret m_WaitingToken; // a token that came before the sign-in
    std::string m_WaitingType;
};

} // namespace wc
