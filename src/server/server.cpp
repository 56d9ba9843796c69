#include "server/server.h"

#include "server/http_io.h"
#include "server/routes.h"
#include "server/secrets.h"

#include <httplib.h>
#include <spdlog/spdlog.h>
#include <stdexcept>
#include <thread>

namespace wc::server {
namespace {

// Larger than any document the game stores; a bigger body is refused unread.
constexpr std::size_t kMaxBody = 1 << 20;

std::unique_ptr<httplib::Server> MakeHttp(const std::optional<TlsFiles>& tls, bool& secure) {
    if (!tls) return std::make_unique<httplib::Server>();
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    auto https = std::make_unique<httplib::SSLServer>(tls->certificate.c_str(), tls->key.c_str());
    if (!https->is_valid()) {
        throw std::runtime_error("the certificate and key cannot be used (unreadable, not PEM, or not a pair)");
    }
    secure = true;
    return https;
#else
    spdlog::warn("this build's HTTP library has no TLS: serving plain HTTP despite --cert and --key");
    return std::make_unique<httplib::Server>();
#endif
}

void AddAdmins(const ServerContext& context) {
    for (const AdminAccount& admin : context.settings.admins) {
        const std::string hash = HashPassword(admin.password);
        if (hash.empty()) throw std::runtime_error("no memory to hash the administrators' passwords");
        context.store->PutAccount(Account{.userName = admin.userName, .email = "", .passwordHash = hash});
    }
}

} // namespace

Server::Server(ServerSettings settings, std::unique_ptr<Store> store, const std::optional<TlsFiles>& tls, Clock clock)
    : http_(MakeHttp(tls, secure_)) {
    context_ = std::make_unique<ServerContext>(std::move(settings), std::move(store), std::move(clock),
                                               secure_ ? "https" : "http");
    AddAdmins(*context_);
    http_->set_payload_max_length(kMaxBody);
    http_->set_tcp_nodelay(true); // a reply is one small write: send it at once, not after the peer's ack
    AddUserRoutes(*http_, *context_);
    AddDocumentRoutes(*http_, *context_);
    AddPushRoutes(*http_, *context_);
    AddSocialRoutes(*http_, *context_);
    AddAdRoutes(*http_, *context_);
    http_->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            // Calls that answered for themselves keep their own error text.
            if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
            ReplyError(response, response.status, response.status == kNotFound ? "no such call" : "refused");
            return httplib::Server::HandlerResponse::Handled;
        }));
    http_->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, const std::exception_ptr&) {
            spdlog::error("{} {}: failed", request.method, request.path);
            ReplyError(response, kServerError, "the server failed to answer");
        });
    // Only the path goes into the log: a query may hold a device token.
    http_->set_logger([](const httplib::Request& request, const httplib::Response& response) {
        spdlog::debug("{} {} {}", request.method, request.path, response.status);
    });
}

Server::~Server() {
    Stop();
}

std::optional<int> Server::Bind(const std::string& host, int port, std::string* problem) {
    const bool bound = port == 0 ? (port = http_->bind_to_any_port(host)) > 0 : http_->bind_to_port(host, port);
    if (!bound || port <= 0) {
        if (problem != nullptr) *problem = fmt::format("cannot listen on {}:{}", host, port);
        return std::nullopt;
    }
    return port;
}

bool Server::Run() {
    {
        const std::scoped_lock lock(runMutex_);
        if (stopping_) return true;
        inRun_ = true;
    }
    const bool clean = http_->listen_after_bind();
    inRun_ = false;
    return clean;
}

void Server::Stop() {
    {
        const std::scoped_lock lock(runMutex_);
        stopping_ = true;
    }
    // The HTTP library only stops a loop that has begun: wait for it to begin, or for `Run` to have ended.
    while (inRun_ && !http_->is_running())
        std::this_thread::yield();
    http_->stop();
}

} // namespace wc::server
