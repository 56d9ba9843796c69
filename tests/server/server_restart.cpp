/*
 * Checks that saves acknowledged by the server survive its sudden death. Each player saves rising
 * levels on its own thread and records what it sent and what was acknowledged, until the server is
 * killed under it. A second server is then started on the same settings and store, and the level
 * read back for each signed-up player is compared with that record. The records are read only
 * after the threads are joined, so they need no lock.
 */
#include "tests/server/server_restart.h"

#include "tests/server/signed_client.h"
#include "tests/server/test_server.h"
#include "tests/support/server_process.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

namespace wc::testing {

namespace {

using Json = nlohmann::ordered_json;

// The program's own keys for this run, in the settings' form.
const std::string PROGRAM_API_KEY(64, 'e');
const std::string PROGRAM_SECRET_KEY(64, 'f');
constexpr const char* PASSWORD = "161803";
constexpr const char* FIND = "/v1/documents/Tolvaren/PlayerProfile/find";
constexpr const char* SAVE = "/v1/documents/Tolvaren/PlayerProfile/save";

// Depends on the index alone, so StoredLevel signs in as the same player that Save created.
std::string PlayerName(int index) {
    return fmt::format("durable-{}", index);
}

Json Profile(const std::string& name, int level) {
    return {{"m_CurrentLevel", std::to_string(level)},
            {"m_LevelScore", {"1200"}},
            {"m_LevelStars", {"3"}},
            {"m_Coin", "50"},
            {"m_DeviceUniqueID", name},
            {"m_LastChallengeReward", ""}};
}

// Written by the player's own thread. `sent` equals `acknowledged` or is one ahead of it, since a
// player waits for each answer before the next level.
struct Player {
    int acknowledged = 0; // the last level whose save the server answered with 200
    int sent = 0;         // the last level sent
    bool signedUp = false;
};

// Signs up and saves level 1, 2, 3 ... until a save goes unanswered.
void Save(int port, int index, Player& player) {
    SignedClient client("127.0.0.1", port, PROGRAM_API_KEY, PROGRAM_SECRET_KEY);
    const std::string name = PlayerName(index);
    const std::string session =
        client.Post("/v1/users/create", {{"userName", name}, {"password", PASSWORD}, {"email", name + "@x"}})
            .Json()
            .value("session", "");
    // Without a session nothing was saved, so signedUp stays false and the player is left out of
    // the comparison.
    if (session.empty()) return;
    player.signedUp = true;
    for (int level = 1;; ++level) {
        // Recorded before the call, because the server may store a save and die before answering.
        // With 41 acknowledged and 42 sent, a stored 41 or 42 is right, while 40 or 43 counts as
        // lost.
        player.sent = level;
        const Json body = {{"key", "m_DeviceUniqueID"}, {"value", name}, {"document", Profile(name, level)}};
        if (client.Post(SAVE, body, session).status != 200) return;
        player.acknowledged = level;
    }
}

// The level the store holds for the player after the restart, or -1 when it cannot be read.
int StoredLevel(int port, int index) {
    SignedClient client("127.0.0.1", port, PROGRAM_API_KEY, PROGRAM_SECRET_KEY);
    const std::string name = PlayerName(index);
    const std::string session =
        client.Post("/v1/users/sign-in", {{"userName", name}, {"password", PASSWORD}}).Json().value("session", "");
    if (session.empty()) return -1;
    const Answer found = client.Post(FIND, {{"key", "m_DeviceUniqueID"}, {"value", name}}, session);
    const Json documents = found.Json().value("documents", Json::array());
    // A signed-in player without a profile counts as level 0, which is a loss as soon as one save
    // was acknowledged, but correct when none was.
    if (found.status != 200 || documents.empty()) return 0;
    int level = 0;
    for (const Json& document : documents) {
        const std::string text = document.value("m_CurrentLevel", "0");
        // Should several documents match, the highest level counts.
        level = std::max(level, std::atoi(text.c_str()));
    }
    return level;
}

} // namespace

RestartResult RestartKeepsAcknowledgedSaves(const std::string& program, const std::string& storeName,
                                            const std::vector<std::string>& storeArgs, int clients, double seconds) {
    // Outlives both servers, as it is declared before them, so the settings file is still there
    // for the second start.
    const ScratchFolder folder;
    const auto settings = folder.path() / "server.json";
    const Json keys = {{"apiKey", PROGRAM_API_KEY}, {"secretKey", PROGRAM_SECRET_KEY}, {"admins", Json::array()}};
    std::ofstream(settings) << keys.dump();
    auto server = std::make_unique<ServerProcess>(program, settings, storeArgs);
    if (server->Url().empty()) return {.line = fmt::format("restart on {}: the server did not start", storeName)};
    // Given its full size here and never grown, so the references held by the threads stay valid.
    std::vector<Player> players(static_cast<std::size_t>(clients));
    std::vector<std::thread> threads;
    threads.reserve(players.size());
    // The port is read now and copied into each thread, so no thread touches `server` while it is
    // killed and replaced.
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i, port = server->Port()] { Save(port, i, players[std::size_t(i)]); });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    // Must come before the joins: a player stops only when a save fails, so joining first would
    // wait for as long as the server keeps answering.
    server->Kill();
    for (std::thread& thread : threads)
        thread.join();

    // The same storeArgs lead to the same store, and the earlier process is already dead when this
    // one starts.
    server = std::make_unique<ServerProcess>(program, settings, storeArgs);
    if (server->Url().empty()) return {.line = fmt::format("restart on {}: the server did not start again", storeName)};
    int acknowledged = 0, lost = 0, unread = 0;
    for (int i = 0; i < clients; ++i) {
        const Player& player = players[std::size_t(i)];
        if (!player.signedUp) continue;
        acknowledged += player.acknowledged;
        const int stored = StoredLevel(server->Port(), i);
        if (stored < 0)
            ++unread;
        else if (stored < player.acknowledged || stored > player.sent)
            ++lost;
    }
    RestartResult result;
    // A run in which nothing was acknowledged proves nothing, so it doesn't count as kept.
    result.kept = lost == 0 && unread == 0 && acknowledged > 0;
    result.line = fmt::format("server killed and restarted on {}: {} acknowledged saves by {} players, {} player{} "
                              "with a save lost{}",
                              storeName, acknowledged, clients, lost, lost == 1 ? "" : "s",
                              unread > 0 ? fmt::format(", {} that could not sign in again", unread) : "");
    return result;
}

} // namespace wc::testing
