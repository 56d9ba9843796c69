#pragma once
// Plain HTTP for the online layer, over libcurl's multi interface, on the main thread. `Send` only queues a
// transfer; `Poll`, called once a frame, moves every transfer on without ever waiting and hands each finished one to
// its callback. A callback therefore never runs inside the call that sent its request, nor on another thread.
//
// Every transfer has a connect time-out and a total time-out, takes only http and https (no redirects are followed,
// so a reply cannot lead the request elsewhere) and stops reading past its reply limit. Nothing a request carries is
// logged: its headers may hold keys and tokens.
#include "online/result.h"
#include "online/ticket.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wc::online {

// How long a request may take to connect, and to finish, unless it says otherwise.
inline constexpr std::chrono::milliseconds DEFAULT_CONNECT_TIMEOUT{5000};
inline constexpr std::chrono::milliseconds DEFAULT_TOTAL_TIMEOUT{15000};
// The longest reply a request takes unless it says otherwise; a picture or a level document fits many times over.
inline constexpr std::size_t DEFAULT_MAX_REPLY_BYTES = std::size_t{4} << 20;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds connectTimeout = DEFAULT_CONNECT_TIMEOUT;
    std::chrono::milliseconds totalTimeout = DEFAULT_TOTAL_TIMEOUT;
    std::size_t maxReplyBytes = DEFAULT_MAX_REPLY_BYTES;
};

// A whole reply, of any status.
struct HttpReply {
    int status = 0;
    std::string body;
    std::string contentType;
};

using HttpCallback = std::function<void(const Result<HttpReply>&)>;

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues `request`; its reply, or a `Network`, `TimedOut` or `TooLarge` error, goes to `done` in a later `Poll`.
    Ticket Send(HttpRequest request, HttpCallback done);
    // Hands `error` to `done` in the next `Poll`, as a request that could not be sent.
    Ticket Fail(Error error, HttpCallback done);
    // Moves every transfer on without waiting and calls back those that have ended, and the failures queued before.
    // Callbacks may send requests: those are answered in a later `Poll`, never in this one.
    void Poll();
    // How many transfers and failures wait for their callback (cancelled ones until the next `Poll`).
    std::size_t InFlight() const;

private:
    struct Transfer;
    struct Queued;
    void Finish(Transfer& transfer, int curlCode);
    void DropCancelled();

    void* m_Multi = nullptr; // CURLM
    std::vector<std::unique_ptr<Transfer>> m_Transfers;
    std::vector<Queued> m_Failures;
};

} // namespace wc::online
