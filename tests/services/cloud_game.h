#pragma once
// What the end-to-end tests of the cloud and social controller stand on: the real `wobblecrest-server` program
// started on a free loopback port with a scratch data folder and settings made up for the test, and the real game
// run headless through the test driver against it. Replies come in real time while the driver steps game time as
// fast as it can, so `WaitFor` steps the game in short waits until a condition holds or a real-time limit passes.
#include "platform/settings_store.h"
#include "scenes/game.h"
#include "services/varnok_controller.h"
#include "tests/driver/driver.h"
#include "tests/server/signed_client.h"
#include "tests/support/server_process.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace wc::testing {

namespace fs = std::filesystem;
using nlohmann::json;

inline const std::string kGameApiKey(64, 'a');
inline const std::string kGameSecretKey(64, 'b');
inline const std::string kAccountPassword = "314159";
inline const std::string kAdmin = "pelwyn";
inline const std::string kAdminPassword = "admin-test-pw";
inline const std::string kPlayerId = "dtestplayer0001";
inline const std::string kSocialId = "1001";
inline const std::string kSocialPassword = "social-pw";

// The server's settings for the tests: one administrator, and the social player 1001 whose friends are listed in
// the graph in the order given.
inline json ServerSettings(const std::vector<std::string>& friends) {
    json users = json::array();
    users.push_back({{"id", kSocialId},
                     {"name", "Hazel"},
                     {"first_name", "Hazel"},
                     {"last_name", "Crumble"},
                     {"password", kSocialPassword},
                     {"friends", friends}});
    for (const std::string& id : friends)
        users.push_back({{"id", id},
                         {"name", "Friend " + id},
                         {"first_name", "Friend"},
                         {"last_name", id},
                         {"password", "pw-" + id},
                         {"friends", json::array({kSocialId})}});
    return {{"apiKey", kGameApiKey},
            {"secretKey", kGameSecretKey},
            {"admins", json::array({{{"userName", kAdmin}, {"password", kAdminPassword}}})},
            {"socialUsers", users}};
}

class OnlineGame : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("wobblecrest-services-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "game");
        fs::create_directories(m_Dir / "server");
        SetFriends({});
    }
    void TearDown() override {
        Stop();
        m_Server.reset();
        fs::remove_all(m_Dir);
    }

    // The social player's friends, before the server starts.
    void SetFriends(const std::vector<std::string>& friends) {
        std::ofstream(m_Dir / "server.json") << ServerSettings(friends).dump();
    }
    void StartServer() {
        m_Server = std::make_unique<ServerProcess>(WOBBLE_SERVER_PROGRAM, m_Dir / "server", m_Dir / "server.json");
        ASSERT_FALSE(m_Server->Url().empty()) << "the server did not say where it listens";
    }
    // A run of the game pointed at `server` (the test's own server when none; offline when empty).
    void StartGame(std::optional<std::string> server = std::nullopt) {
        Stop();
        if (!server) server = m_Server->Url();
        json config = {{"CLOUD_ApiKey", kGameApiKey},
                       {"CLOUD_SecretKey", kGameSecretKey},
                       {"CLOUD_Password", kAccountPassword},
                       {"CLOUD_MailDomain", "players.test"}};
        config.update(m_ExtraConfig);
        std::ofstream(m_Dir / "game.json") << config.dump();
        RunOptions options;
        options.dataDir = m_Dir / "game";
        options.config = m_Dir / "game.json";
        options.server = server;
        options.seed = 11;
        ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<Game>(options, true, "services_test");
        m_Driver = std::make_unique<test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                  engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        m_Game->Boot();
    }
    void Stop() {
        m_Driver.reset();
        m_Game.reset();
    }

    // Writes `values` into the game's store before it starts (the device's id, local progress).
    void Store(const std::vector<std::pair<std::string, json>>& values) {
        auto store = platform::SettingsStore::Open(m_Dir / "game" / "settings.db");
        ASSERT_TRUE(store);
        for (const auto& [key, value] : values)
            value.is_number() ? store->SetInt(key, value.get<int>()) : store->SetString(key, value.get<std::string>());
    }

    json Run(const std::string& line) {
        const json reply = m_Driver->Execute(line);
        EXPECT_TRUE(reply.value("ok", false)) << line << ": " << reply.dump();
        return reply;
    }
    json Get(const std::string& key) { return Run("get " + key)["value"]; }

    // Steps the game until `done` holds, for at most `seconds` of real time; answers whether it came to hold. Each
    // step is timed: the longest real time a step took is kept, so a test can see that no frame waited.
    bool WaitFor(const std::function<bool()>& done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            const auto before = std::chrono::steady_clock::now();
            Run("wait 0.05");
            m_LongestStep = std::max(m_LongestStep,
                                     std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    VarnokController& Cloud() { return *VarnokController::Instance(); }
    bool Synced() { return Cloud().m_Finish; }

    // An administrator's session on the test's server, for putting records in place and reading them back.
    SignedClient& Admin() {
        if (!m_Admin) {
            m_Admin = std::make_unique<SignedClient>("127.0.0.1", m_Server->Port(), kGameApiKey, kGameSecretKey);
            const Answer answer =
                m_Admin->Post("/v1/users/sign-in", {{"userName", kAdmin}, {"password", kAdminPassword}});
            m_AdminSession = answer.Json().value("session", "");
        }
        return *m_Admin;
    }
    void PutRecord(const std::string& owner, const json& record) {
        SignedClient& admin = Admin();
        const Answer answer =
            admin.Post("/v1/documents/Tolvaren/PlayerProfile/save",
                       {{"key", "m_DeviceUniqueID"}, {"value", owner}, {"document", record}}, m_AdminSession);
        ASSERT_EQ(answer.status, 200) << answer.body;
    }
    // The cloud's records of `owner`, oldest first.
    json Records(const std::string& owner) {
        SignedClient& admin = Admin();
        const Answer answer = admin.Post("/v1/documents/Tolvaren/PlayerProfile/find",
                                         {{"key", "m_DeviceUniqueID"}, {"value", owner}}, m_AdminSession);
        return answer.Json().value("documents", json::array());
    }

    fs::path m_Dir;
    std::unique_ptr<ServerProcess> m_Server;
    std::unique_ptr<Game> m_Game;
    std::unique_ptr<test::Driver> m_Driver;
    std::unique_ptr<SignedClient> m_Admin;
    std::string m_AdminSession;
    double m_LongestStep = 0;
    json m_ExtraConfig = json::object(); // more settings for the game's config file
};

// A record as the game writes it: level `level`, `coins`, and one score and star entry a level.
inline json Record(const std::string& owner, int level, int coins, const std::vector<int>& stars,
                   const std::vector<int>& scores) {
    json s = json::array(), p = json::array();
    for (int n = 0; n < level; ++n) {
        s.push_back(std::to_string(n < int(stars.size()) ? stars[std::size_t(n)] : 0));
        p.push_back(std::to_string(n < int(scores.size()) ? scores[std::size_t(n)] : 0));
    }
    return {{"m_CurrentLevel", std::to_string(level)}, {"m_LevelScore", p},         {"m_LevelStars", s},
            {"m_Coin", std::to_string(coins)},         {"m_DeviceUniqueID", owner}, {"m_LastChallengeReward", ""}};
}

} // namespace wc::testing
