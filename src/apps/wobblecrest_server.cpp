// The online back-end: the cloud's accounts and documents, push, the social network and the advert service, over
// HTTP (or HTTPS), for every device that is to share one.
#include "server/open_store.h"
#include "server/secrets.h"
#include "server/server.h"
#include "server/settings.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <fmt/format.h>
#include <pthread.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <thread>

namespace {

constexpr int kLargestPort = 65535;

// Filled by main from the command line. The loopback default for host keeps the server reachable
// from this machine alone until --host says otherwise.
struct Options {
    int port = -1;
    std::string data;
    std::string store;
    std::string config;
    std::string host = "127.0.0.1";
    std::string cert;
    std::string key;
};

// Stops the server at the first SIGINT or SIGTERM; those signals are blocked in every thread and taken here alone.
class SignalWatch {
public:
    // The mask is set before the thread starts, because a new thread inherits its creator's mask.
    // The server must outlive the watch, whose thread holds a reference to it.
    explicit SignalWatch(wc::server::Server& server) {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGINT);
        sigaddset(&signals_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        thread_ = std::thread([this, &server] {
            int signal = 0;
            // sigwait takes the blocked signal as an ordinary call, so Stop runs in a normal
            // thread and not under the limits of a signal handler.
            sigwait(&signals_, &signal);
            server.Stop();
        });
    }
    ~SignalWatch() {
        kill(getpid(), SIGTERM); // wakes the watch when the server ended by itself
        // A joinable std::thread must be joined before it is destroyed, or the program terminates.
        thread_.join();
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;
    SignalWatch(SignalWatch&&) = delete;
    SignalWatch& operator=(SignalWatch&&) = delete;

private:
    sigset_t signals_{};
    std::thread thread_;
};

// Every refusal is thrown for main to log; the result is the exit code, 0 when Run reports
// success.
int Serve(const Options& options) {
    if (options.config.empty()) {
        throw std::runtime_error("no settings: give --config FILE with the \"apiKey\" and \"secretKey\" to check "
                                 "requests with");
    }
    // Throws when exactly one is given: a certificate without a key compares false with true.
    if (options.cert.empty() != options.key.empty()) throw std::runtime_error("--cert and --key go together");
    if (!wc::server::StartCrypto()) throw std::runtime_error("libsodium cannot start");
    wc::server::ServerSettings settings = wc::server::ReadSettings(options.config);
    std::optional<wc::server::TlsFiles> tls;
    if (!options.cert.empty()) tls = wc::server::TlsFiles{.certificate = options.cert, .key = options.key};
    wc::server::Server server(std::move(settings), wc::server::OpenStore(options.data, options.store), tls);

    std::string problem;
    // Bind gives back the port really in use, which with --port 0 is not the one asked for.
    const std::optional<int> port = server.Bind(options.host, options.port, &problem);
    if (!port) throw std::runtime_error(problem);
    // Made before the address is printed, so a caller that reads the line can already stop the
    // server by signal. Declared after the server, it is destroyed first.
    SignalWatch watch(server);
    std::printf("listening on %s://%s:%d\n", server.Secure() ? "https" : "http", options.host.c_str(), *port);
    // Output to a pipe is held in a buffer, and Run would keep the line there while it serves.
    std::fflush(stdout);
    return server.Run() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The log goes to standard error and leaves standard output to the listening line and --help.
    spdlog::set_default_logger(spdlog::stderr_color_mt("wobblecrest-server"));
    CLI::App app{"Wobblecrest's online back-end: accounts, documents, push, the social network and adverts over "
                 "HTTP"};
    Options options;
    app.add_option("--port", options.port, "port to listen on; 0 picks a free one, printed on standard output")
        ->required()
        ->check(CLI::Range(0, kLargestPort));
    app.add_option("--data", options.data, "folder of the server's store (SQLite, unless --store)")->required();
    app.add_option("--store", options.store, "a postgresql:// URL: keep the store in PostgreSQL instead");
    app.add_option("--config", options.config,
                   "settings (JSON): \"apiKey\", \"secretKey\", \"admins\", \"socialUsers\"; required");
    app.add_option("--host", options.host, "address to listen on")->capture_default_str();
    app.add_option("--cert", options.cert, "TLS certificate (PEM) to serve HTTPS with, with --key");
    app.add_option("--key", options.key, "the certificate's private key (PEM)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports --help as an exception too, with exit code 0.
        if (error.get_exit_code() == 0) return app.exit(error); // --help
        spdlog::error("{} (see --help)", error.what());
        return 1;
    }
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        spdlog::error("{}", error.what());
        return 1;
    }
}
