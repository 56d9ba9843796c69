/*
 * Registers this install for push messages and then polls its inbox. Register sends the sender
 * number; a good answer stores the token and starts a timer that runs at every backend poll, and
 * the timer sends an inbox read when one is due. Everything lives in a shared State that callbacks
 * hold only weakly, so an answer arriving after the PushMessaging object has gone does nothing.
 */
#include "online/push_messaging.h"

#include "online/reply_json.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace wc::online {

namespace {

// A device token the server hands out goes back in a query, so it must be made of characters a query keeps as
// they are.
bool IsDeviceToken(std::string_view token) {
    // "aB3-x_9" passes, while "a&b", "a+b" and the empty text do not.
    return !token.empty() && std::ranges::all_of(token, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

// Works on the text, so length and leading zeros do not matter; "+49" and an empty sender are
// refused.
bool IsSenderNumber(std::string_view sender) {
    return !sender.empty() && std::ranges::all_of(sender, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

struct PushMessaging::State {
    // Backend and notifier are held by reference and must outlive the state.
    State(Backend& b, Notifier& n, std::chrono::steady_clock::duration i) : backend(b), notifier(n), interval(i) {}

    Backend& backend;
    Notifier& notifier;
    std::chrono::steady_clock::duration interval;
    PushListener* listener = nullptr;
    // Shared with the ticket given out by Listen; once it is cancelled, the raw `listener` pointer
    // is no longer used.
    std::shared_ptr<detail::TicketState> listening;
    Secret deviceToken;
    std::string deviceType;
    std::string lastMessage;
    Ticket registering;
    Ticket inboxTimer;
    Ticket reading; // the inbox read in flight
    std::chrono::steady_clock::time_point nextRead{};

    // The listener, while its ticket lives.
    PushListener* Listener() const { return listening && !listening->cancelled ? listener : nullptr; }

    void Registered(const Result<HttpReply>& reply, const std::weak_ptr<State>& self);
    void ReadInboxWhenDue(const std::weak_ptr<State>& self);
    void InboxRead(const Result<HttpReply>& reply);
};

PushMessaging::PushMessaging(Backend& backend, Notifier& notifier, std::chrono::steady_clock::duration interval)
    : m_State(std::make_shared<State>(backend, notifier, interval)) {}

PushMessaging::~PushMessaging() = default;

Ticket PushMessaging::Listen(PushListener& listener) {
    // The replaced listener's state is cancelled and a new one made, so dropping the old ticket
    // later cannot silence the new listener.
    if (m_State->listening) m_State->listening->cancelled = true;
    m_State->listener = &listener;
    m_State->listening = std::make_shared<detail::TicketState>();
    return Ticket(m_State->listening);
}

void PushMessaging::Register(const std::string& sender) {
    // State owns the tickets of its requests; a weak pointer keeps the callbacks from owning State
    // in turn. Locking it keeps State alive while an answer is handled.
    const std::weak_ptr<State> self = m_State;
    const auto answer = [self](const Result<HttpReply>& reply) {
        if (const auto state = self.lock()) state->Registered(reply, self);
    };
    if (!IsSenderNumber(sender)) {
        // Goes through the backend's failure path, so a malformed sender reaches onError by way of
        // Registered, like a failed request.
        m_State->registering = m_State->backend.Fail({ErrorKind::Refused, 0, "the sender is not a number"}, answer);
        return;
    }
    const ApiCall call{.method = "POST", .pathAndQuery = "/v1/push/register", .body = JsonText({{"sender", sender}})};
    m_State->registering = m_State->backend.Call(call, answer);
}

const Secret& PushMessaging::DeviceToken() const {
    return m_State->deviceToken;
}
const std::string& PushMessaging::DeviceType() const {
    return m_State->deviceType;
}
const std::string& PushMessaging::LastMessage() const {
    return m_State->lastMessage;
}

void PushMessaging::State::Registered(const Result<HttpReply>& reply, const std::weak_ptr<State>& self) {
    static constexpr std::string_view WHAT = "a device token";
    std::optional<Error> error;
    if (!reply.Ok()) error = reply.Failure();
    const Result<Json> object = reply.Ok() ? ReadObject(reply.Value(), WHAT) : Result<Json>(reply.Failure());
    auto token = object.Ok() ? StringMember(object.Value(), "deviceToken") : std::nullopt;
    auto type = object.Ok() ? StringMember(object.Value(), "deviceType") : std::nullopt;
    // The reply's status may be read here because no error so far means the reply holds a value. A
    // missing, empty or malformed token, or a missing or empty type, rejects the whole answer.
    if (!error && (!object.Ok() || !token || !IsDeviceToken(*token) || !type || type->empty()))
        error = BadReply(WHAT, reply.Value().status);
    if (error) {
        spdlog::warn("push: registration failed: {}", Describe(*error));
        if (PushListener* hearer = Listener()) hearer->onError(Describe(*error));
        // Returns before any member is changed: after a failed second registration the earlier
        // token and its inbox timer stay in use.
        return;
    }
    deviceToken = Secret(std::move(*token));
    deviceType = std::move(*type);
    // Makes the first read due at once instead of one interval from now.
    nextRead = std::chrono::steady_clock::now();
    inboxTimer = backend.EveryPoll([self] {
        if (const auto state = self.lock()) state->ReadInboxWhenDue(self);
    });
    // Told last, when token, type and timer are in place, so the listener may already query them.
    if (PushListener* hearer = Listener()) hearer->onDeviceToken(deviceToken);
}

void PushMessaging::State::ReadInboxWhenDue(const std::weak_ptr<State>& self) {
    const auto now = std::chrono::steady_clock::now();
    // One read at a time. With an interval of 30 seconds and a read sent at 0, the next is due at
    // 30; if the answer only comes at 40, the next goes out at the first poll after that.
    if (reading.Pending() || now < nextRead) return;
    // Set when sending, not when answered, so a failed read also waits for its next turn.
    nextRead = now + interval;
    const ApiCall call{.method = "GET", .pathAndQuery = "/v1/push/inbox?deviceToken=" + deviceToken.Reveal()};
    reading = backend.Call(call, [self](const Result<HttpReply>& reply) {
        if (const auto state = self.lock()) state->InboxRead(reply);
    });
}

void PushMessaging::State::InboxRead(const Result<HttpReply>& reply) {
    static constexpr std::string_view WHAT = "a list of messages";
    if (!reply.Ok()) {
        spdlog::warn("push: the inbox could not be read: {}", Describe(reply.Failure()));
        return;
    }
    const Result<Json> object = ReadObject(reply.Value(), WHAT);
    const auto messages = object.Ok() ? StringListMember(object.Value(), "messages") : std::nullopt;
    if (!messages) {
        spdlog::warn("push: the inbox could not be read: {}", Describe(BadReply(WHAT, reply.Value().status)));
        return;
    }
    for (const std::string& message : *messages) {
        // Stored before the listener is called, so LastMessage already agrees inside onMessage.
        lastMessage = message;
        notifier.Notify(PUSH_NOTICE_TITLE, message);
        // Looked up anew for each message, since onMessage may drop the ticket or replace the
        // listener partway through the list.
        if (PushListener* hearer = Listener()) hearer->onMessage(message);
    }
}

} // namespace wc::online
