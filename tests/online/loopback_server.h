#pragma once
// A small HTTP server on the loopback interface, on a free port, for the online layer's tests: each test gives the
// handlers it needs, and the server keeps every request it was sent. `Hold` makes the server stall until the
// fixture ends (or `Release`), for time-outs. Also `PollUntil`, which drives a backend the way the frame does.
#include "online/backend.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wc::testing {

class LoopbackServer {
public:
    struct Seen {
        std::string method;
        std::string target; // path and query as sent
        httplib::Headers headers;
        std::string body;
        // The value of header `name`, or "" without it.
        std::string Header(const std::string& name) const {
            const auto found = headers.find(name);
            return found == headers.end() ? std::string() : found->second;
        }
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        // Every request is seen as it arrives, routed or not; its body is read only later, for its handler.
        m_Server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            const std::lock_guard lock(m_Mutex);
            m_Arriving[&request] = m_Seen.size();
            m_Seen.push_back({request.method, request.target, request.headers, {}});
            return httplib::Server::HandlerResponse::Unhandled;
        });
        // One request a connection: a client's idle connection then never holds up the server's end.
        m_Server.set_keep_alive_max_count(1);
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // `stop` only stops a server that runs already: wait for it to run, so that a short test cannot end first.
        while (!m_Server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        Release();
        m_Server.stop();
        m_Thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:PORT".
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    // Answers `method` requests to `path` with `handler`.
    void On(const std::string& method, const std::string& path, Handler given) {
        Handler handler = [this, given = std::move(given)](const httplib::Request& request,
                                                           httplib::Response& response) {
            {
                const std::lock_guard lock(m_Mutex);
                const auto found = m_Arriving.find(&request);
                if (found != m_Arriving.end()) m_Seen[found->second].body = request.body;
                m_Arriving.erase(&request);
            }
            given(request, response);
        };
        if (method == "GET")
            m_Server.Get(path, std::move(handler));
        else if (method == "POST")
            m_Server.Post(path, std::move(handler));
        else if (method == "PUT")
            m_Server.Put(path, std::move(handler));
    }
    // Answers `method` requests to `path` with `status` and the JSON text `body`.
    void Reply(const std::string& method, const std::string& path, int status, std::string body) {
        On(method, path, [status, body = std::move(body)](const httplib::Request&, httplib::Response& response) {
            response.status = status;
            response.set_content(body, "application/json");
        });
    }
    // Stalls every request to `path` until the server is released.
    void Hold(const std::string& method, const std::string& path) {
        On(method, path, [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(m_Mutex);
            m_Open.wait(lock, [this] { return m_Released; });
            response.set_content("{}", "application/json");
        });
    }
    // Lets stalled requests go.
    void Release() {
        {
            const std::lock_guard lock(m_Mutex);
            m_Released = true;
        }
        m_Open.notify_all();
    }
    // Every request received so far.
    std::vector<Seen> Requests() const {
        const std::lock_guard lock(m_Mutex);
        return m_Seen;
    }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Open;
    bool m_Released = false;
    std::vector<Seen> m_Seen;
    std::map<const httplib::Request*, std::size_t> m_Arriving; // requests whose body is not yet read
};

// Polls `backend` as frames would, until `done` holds or a generous bound passes; answers whether `done` held.
// The bound only keeps a broken test from hanging: no test asserts how fast anything is.
inline bool PollUntil(online::Backend& backend, const std::function<bool()>& done) {
    constexpr auto BOUND = std::chrono::seconds(20);
    const auto until = std::chrono::steady_clock::now() + BOUND;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        backend.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Settings for a backend of the server at `url`, with short time-outs for tests.
inline online::OnlineSettings TestSettings(std::string url) {
    online::OnlineSettings settings;
    settings.serverUrl = std::move(url);
    settings.apiKey = online::Secret("test-api-key-4417");
    settings.secretKey = online::Secret("test-secret-key-8832");
    settings.connectTimeout = std::chrono::milliseconds(2000);
    settings.totalTimeout = std::chrono::milliseconds(5000);
    return settings;
}

} // namespace wc::testing
