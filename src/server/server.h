#pragma once

#include "server/server_context.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace wc::server {

// The certificate and key of a server that speaks HTTPS.
struct TlsFiles {
    std::filesystem::path certificate;
    std::filesystem::path key;
};

// The back-end over HTTP: every call of the online protocol on one port, answered by a pool of threads that share
// the store. Build it, `Bind` it, then `Run` it on a thread of its own until `Stop`. The administrators of the
// settings get their accounts (with the settings' passwords) when it is made.
class Server {
public:
    // Throws `std::runtime_error` with one line when the TLS files cannot be used or the store refuses the
    // administrators' accounts.
    Server(ServerSettings settings, std::unique_ptr<Store> store, const std::optional<TlsFiles>& tls,
           Clock clock = WallClock);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    Server(Server&&) = delete;
    Server& operator=(Server&&) = delete;

    // Binds to the host and port (0 picks a free one); answers the port, or nothing with why in `problem`.
    std::optional<int> Bind(const std::string& host, int port, std::string* problem);
    // Serves until `Stop`; answers whether it ended cleanly.
    bool Run();
    // Ends `Run`, from any thread; calls in flight are answered first.
    void Stop();
    // Whether the server speaks HTTPS.
    bool Secure() const { return secure_; }

private:
    bool secure_ = false; // before `http_`, which sets it as it is made
    std::unique_ptr<httplib::Server> http_;
    std::mutex runMutex_;
    bool stopping_ = false;           // `Stop` was called: a later `Run` returns at once
    std::atomic<bool> inRun_ = false; // `Run` is serving, or about to

    std::unique_ptr<ServerContext> context_;
};

} // namespace wc::server
