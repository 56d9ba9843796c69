#pragma once
// The game's way to its own server: the server's address and keys, the HTTP client under them, and the one `Poll`
// that the frame calls. Every client of the layer (accounts, documents, push, the social network, adverts,
// downloads) sends through a `Backend`; none holds an address or a key of its own.
//
// `Call` signs each request with the API key and the secret key, sends it and turns the reply into a `Result`: a 2xx
// reply is the value, any other status an `Error` with the server's own text. With no server address the backend is
// offline: every request is answered in the next `Poll` with an `Offline` error and nothing is sent, so the game
// plays as it does on its own.
//
// Lifetime: the backend outlives every client built on it (the program keeps one for its run, and hands `Poll` to the
// world as a frame poller, so that replies come in the frame's online step); tickets may outlive it. It is used from
// the main thread alone.
#include "online/http_client.h"
#include "online/listener_list.h"
#include "online/secret.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wc::online {

struct OnlineSettings {
    std::string serverUrl; // "https://host:port" without a path; empty: offline
    Secret apiKey;
    Secret secretKey;
    std::chrono::milliseconds connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    std::chrono::milliseconds totalTimeout = DEFAULT_TOTAL_TIMEOUT;
    std::size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;
    // The wall clock that requests are signed with, in seconds since 1970; the machine's when empty.
    std::function<std::int64_t()> wallSeconds;
};

// One request to the server.
struct ApiCall {
    std::string method = "GET";
    std::string pathAndQuery{};     // starts with "/v1/"
    std::string body{};             // JSON, or empty
    const Secret* bearer = nullptr; // the session or access token for `Authorization`, when the call needs one
    std::size_t maxReplyBytes = 0;  // 0: the settings' limit
};

class Backend {
public:
    explicit Backend(OnlineSettings settings);

    // Whether no server is configured.
    bool Offline() const { return m_Settings.serverUrl.empty(); }
    // The server's address ("" when offline).
    const std::string& ServerUrl() const { return m_Settings.serverUrl; }
    // Sends `call` signed; a 2xx reply, or the error, goes to `done` in a later `Poll`.
    Ticket Call(const ApiCall& call, HttpCallback done);
    // Fetches an absolute http or https address (or a path of the server's, starting with "/"). Only requests to the
    // server itself are signed: the keys never go to another host. Anything else is refused without a request.
    Ticket Fetch(const std::string& url, HttpCallback done);
    // Hands `error` to `done` in the next `Poll`.
    Ticket Fail(Error error, HttpCallback done) { return m_Http.Fail(std::move(error), std::move(done)); }
    // Calls `task` in the next `Poll`, as an answer that needs no request (a client's own news).
    Ticket Soon(std::function<void()> task);
    // Calls `task` in every `Poll` after the transfers have moved on, until its ticket goes. Clients with timers (the
    // push inbox) use it.
    Ticket EveryPoll(std::function<void()> task);
    // Moves every request on and calls back those that have ended, then the tasks; never waits. Once a frame.
    void Poll();
    // How many requests wait for their callback.
    std::size_t InFlight() const { return m_Http.InFlight(); }

private:
    HttpRequest Signed(std::string method, const std::string& pathAndQuery, std::string body,
                       const Secret* bearer) const;
    std::int64_t WallSeconds() const;

    OnlineSettings m_Settings;
    HttpClient m_Http;
    ListenerList<> m_Tasks;
};

// The error that an offline backend answers every request with.
Error OfflineError();
// Whether `url` is an absolute http or https address with a host and no blanks or control characters.
bool IsWebUrl(std::string_view url);

} // namespace wc::online
