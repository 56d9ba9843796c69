#pragma once
// The game's server program, started for a test on a free loopback port with a scratch store and settings made up
// for the test (its keys and one administrator), and killed when the test ends. `GameConfig` writes the game's own
// settings file that points the game at it, and `Admin` is a signed client that has signed in as the administrator,
// for what only an administrator may do (scripting the adverts, sending pushes).
#include "tests/server/signed_client.h"
#include "tests/server/test_server.h"
#include "tests/support/server_process.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wc::testing {

// Keys of the settings' form: 64 hexadecimal digits each.
inline const std::string kGameApiKey(64, 'a');
inline const std::string kGameSecretKey(64, 'b');
inline const std::string kServerAdmin = "pelwyn";
inline const std::string kServerAdminPassword = "test-admin-password";

class ServerProgram {
public:
    ServerProgram() {
        const nlohmann::json settings = {
            {"apiKey", kGameApiKey},
            {"secretKey", kGameSecretKey},
            {"admins", {{{"userName", kServerAdmin}, {"password", kServerAdminPassword}}}}};
        std::ofstream(m_Folder.path() / "server.json") << settings.dump();
        m_Process = std::make_unique<ServerProcess>(WOBBLE_SERVER_PROGRAM, m_Folder.path() / "data",
                                                    m_Folder.path() / "server.json");
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;
    ServerProgram(ServerProgram&&) = delete;
    ServerProgram& operator=(ServerProgram&&) = delete;

    // Where it listens ("http://127.0.0.1:PORT"), empty when it did not start.
    const std::string& Address() const { return m_Process->Url(); }

    // Writes the game's settings file that leads to this server, with `more` members added, and answers its path.
    std::filesystem::path GameConfig(const nlohmann::json& more = nlohmann::json::object()) const {
        nlohmann::json config = {{"server", Address()},
                                 {"CLOUD_ApiKey", kGameApiKey},
                                 {"CLOUD_SecretKey", kGameSecretKey},
                                 {"PUSH_SENDER_NUMBER", "123456789012"}};
        config.update(more);
        const std::filesystem::path file = m_Folder.path() / "game.json";
        std::ofstream(file) << config.dump();
        return file;
    }

    // A client that signs as the game does.
    SignedClient Client() const { return SignedClient("127.0.0.1", m_Process->Port(), kGameApiKey, kGameSecretKey); }
    // The administrator's session.
    std::string AdminSession() const {
        SignedClient client = Client();
        const Answer answer =
            client.Post("/v1/users/sign-in", {{"userName", kServerAdmin}, {"password", kServerAdminPassword}});
        return answer.status == 200 ? answer.Json().value("session", "") : "";
    }
    // Queues the outcomes that the next loads and shows of `kind` answer.
    void ScriptAdverts(const std::string& kind, const std::vector<std::string>& load,
                       const std::vector<std::string>& show) const {
        SignedClient client = Client();
        const Answer answer =
            client.Post("/v1/ads/script", {{"kind", kind}, {"load", load}, {"show", show}}, AdminSession());
        EXPECT_EQ(answer.status, 200) << answer.body;
    }

private:
    ScratchFolder m_Folder;
    std::unique_ptr<ServerProcess> m_Process;
};

} // namespace wc::testing
