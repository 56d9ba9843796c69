#pragma once
// A real server in the test's own process, on a free loopback port, with a store in a scratch folder and settings
// made up for the test: one administrator and three social users.
#include "platform/image_codec.h"
#include "server/open_store.h"
#include "server/secrets.h"
#include "server/server.h"
#include "tests/server/signed_client.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace wc::testing {

inline const std::string kApiKey = "test-api-key";
inline const std::string kSecretKey = "test-secret-key";
inline const std::string kAdminName = "pelwyn";
inline const std::string kAdminPassword = "test-admin-password";

// The picture the settings give Cy: a tiny PNG of two pixels.
inline std::vector<std::uint8_t> ConfiguredPicture() {
    return platform::EncodePng({.width = 2, .height = 1, .rgba = {255, 0, 0, 255, 0, 0, 255, 255}});
}

inline server::ServerSettings TestSettings() {
    server::ServerSettings settings{.apiKey = kApiKey, .secretKey = kSecretKey, .admins = {}, .socialUsers = {}};
    settings.admins.push_back({.userName = kAdminName, .password = kAdminPassword});
    settings.socialUsers.push_back({.id = "1001",
                                    .name = "Ada",
                                    .firstName = "Ada",
                                    .lastName = "Crumb",
                                    .password = "ada-pw",
                                    .friends = {"1003", "1002"},
                                    .picture = {}});
    settings.socialUsers.push_back({.id = "1002",
                                    .name = "Bo",
                                    .firstName = "Bo",
                                    .lastName = "Tart",
                                    .password = "bo-pw",
                                    .friends = {"1001"},
                                    .picture = {}});
    settings.socialUsers.push_back({.id = "1003",
                                    .name = "Cy",
                                    .firstName = "Cy",
                                    .lastName = "Scone",
                                    .password = "cy-pw",
                                    .friends = {},
                                    .picture = ConfiguredPicture()});
    return settings;
}

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wobble-server-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ScratchFolder(ScratchFolder&&) = delete;
    ScratchFolder& operator=(ScratchFolder&&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The server, started on construction and stopped at the end; `Restart` stops it and starts a new one on the same
// store, as a crash and a restart would leave it. Its clock runs `clockShift` seconds ahead of the wall.
class TestServer {
public:
    explicit TestServer(std::string postgresUrl = "") : postgresUrl_(std::move(postgresUrl)) {
        server::StartCrypto();
        Start();
    }
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;
    TestServer(TestServer&&) = delete;
    TestServer& operator=(TestServer&&) = delete;

    void Restart() {
        Stop();
        Start();
    }
    // A client that signs with the right keys.
    SignedClient Client() const { return SignedClient("127.0.0.1", port_, kApiKey, kSecretKey); }
    int Port() const { return port_; }

    std::atomic<std::int64_t> clockShift = 0;

private:
    void Start() {
        server_ =
            std::make_unique<server::Server>(TestSettings(), server::OpenStore(folder_.path(), postgresUrl_),
                                             std::nullopt, [this] { return server::WallClock() + clockShift.load(); });
        std::string problem;
        port_ = server_->Bind("127.0.0.1", 0, &problem).value_or(0);
        ASSERT_NE(port_, 0) << problem;
        thread_ = std::thread([this] { server_->Run(); });
    }
    void Stop() {
        if (!server_) return;
        server_->Stop();
        thread_.join();
        server_.reset();
    }

    std::string postgresUrl_;
    ScratchFolder folder_;
    std::unique_ptr<server::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

} // namespace wc::testing
