// The server's load test: clients on other cores call find and save of their players' profiles as fast as the
// server answers, while the server (and PostgreSQL's own processes) share one core. Prints the requests a second it
// holds and the 99th percentile of their latency, on SQLite and on PostgreSQL; then, on each store, the server
// program is killed while players save and started again, and no acknowledged save may be missing.
#include "tests/server/scratch_postgres.h"
#include "tests/server/server_restart.h"
#include "tests/server/test_server.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <sched.h>
#include <spdlog/spdlog.h>
#include <thread>
#include <vector>

namespace {

using wc::testing::Answer;
using wc::testing::SignedClient;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr double kPercentile = 0.99;
constexpr double kSavingBeforeTheKill = 1.5; // seconds
constexpr const char* kServerProgram = "wobblecrest-server";

std::vector<int> UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof(set), &set);
    std::vector<int> cores;
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    }
    return cores;
}

// Keeps the calling thread, or the process `pid` (0: this thread), and what it starts from now on, on those cores.
void Pin(const std::vector<int>& cores, pid_t pid = 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int core : cores)
        CPU_SET(core, &set);
    sched_setaffinity(pid, sizeof(set), &set);
}

struct ClientRun {
    std::vector<double> latenciesMs;
    int failures = 0;
};

// One player: signs up, then finds and saves its profile until the deadline, timing each request.
ClientRun Play(int port, int index, Clock::time_point start, Clock::time_point deadline) {
    SignedClient client("127.0.0.1", port, wc::testing::kApiKey, wc::testing::kSecretKey);
    const std::string name = fmt::format("load-{}", index);
    const std::string session =
        client.Post("/v1/users/create", {{"userName", name}, {"password", "000000"}, {"email", name + "@x"}})
            .Json()
            .value("session", "");
    ClientRun run;
    std::this_thread::sleep_until(start);
    for (int level = 1; Clock::now() < deadline; ++level) {
        const Json profile = {{"m_CurrentLevel", std::to_string(level)},
                              {"m_LevelScore", {"1200"}},
                              {"m_LevelStars", {"3"}},
                              {"m_Coin", "50"},
                              {"m_DeviceUniqueID", name},
                              {"m_LastChallengeReward", ""}};
        const Json find = {{"key", "m_DeviceUniqueID"}, {"value", name}};
        const Json save = {{"key", "m_DeviceUniqueID"}, {"value", name}, {"document", profile}};
        for (const auto& [target, body] : {std::pair{"/v1/documents/Tolvaren/PlayerProfile/find", &find},
                                           std::pair{"/v1/documents/Tolvaren/PlayerProfile/save", &save}}) {
            const Clock::time_point sent = Clock::now();
            const Answer answer = client.Post(target, *body, session);
            run.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            if (answer.status != 200) ++run.failures;
        }
    }
    return run;
}

// Runs the load on a server over the store; answers the figure's line, or why there is none.
std::string Measure(const std::string& storeName, const std::string& postgresUrl, double seconds, int clients,
                    int serverCore, const std::vector<int>& clientCores) {
    wc::testing::TestServer* server = nullptr;
    std::thread serving([&] {
        Pin({serverCore}); // the server's pool of threads starts from this one and stays on its core
        server = new wc::testing::TestServer(postgresUrl);
    });
    serving.join();
    const std::unique_ptr<wc::testing::TestServer> owned(server);

    const Clock::time_point start = Clock::now() + std::chrono::seconds(2); // time for every client to sign up
    const Clock::time_point deadline =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<ClientRun> runs(clients);
    std::vector<std::thread> threads;
    threads.reserve(clients);
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            if (!clientCores.empty()) Pin(clientCores);
            runs[i] = Play(owned->Port(), i, start, deadline);
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::vector<double> latencies;
    int failures = 0;
    for (const ClientRun& run : runs) {
        latencies.insert(latencies.end(), run.latenciesMs.begin(), run.latenciesMs.end());
        failures += run.failures;
    }
    if (latencies.empty()) return fmt::format("server find+save on {}: no request was answered", storeName);
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies[static_cast<std::size_t>(kPercentile * static_cast<double>(latencies.size() - 1))];
    std::string line = fmt::format("server find+save on {}: {:.0f} requests/s on one core, p99 {:.2f} ms", storeName,
                                   static_cast<double>(latencies.size()) / seconds, p99);
    if (failures > 0) line += fmt::format(" ({} requests failed)", failures);
    return line;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Load test of wobblecrest-server: find and save of players' profiles, the server on one core"};
    double seconds = 10;
    int clients = 8;
    std::string stores = "both";
    app.add_option("--seconds", seconds, "how long each store is loaded")->check(CLI::Range(0.5, 3600.0));
    app.add_option("--clients", clients, "players calling at once")->check(CLI::Range(1, 256));
    app.add_option("--store", stores, "sqlite, postgresql or both")
        ->check(CLI::IsMember({"sqlite", "postgresql", "both"}));
    CLI11_PARSE(app, argc, argv);
    spdlog::set_level(spdlog::level::warn);

    const std::vector<int> cores = UsableCores();
    const int serverCore = cores.front();
    const std::vector<int> clientCores(cores.begin() + 1, cores.end());
    if (clientCores.empty()) std::fputs("only one core: the clients share the server's\n", stderr);

    const std::string program = (std::filesystem::path(argv[0]).parent_path() / kServerProgram).string();
    int status = 0;
    // The restart's line; a lost save fails the run.
    const auto restart = [&](const std::string& storeName, const std::vector<std::string>& storeArgs) {
        const wc::testing::RestartResult result =
            wc::testing::RestartKeepsAcknowledgedSaves(program, storeName, storeArgs, clients, kSavingBeforeTheKill);
        std::puts(result.line.c_str());
        std::fflush(stdout);
        if (!result.kept) status = 1;
    };
    if (stores != "postgresql") {
        std::puts(Measure("sqlite", "", seconds, clients, serverCore, clientCores).c_str());
        std::fflush(stdout);
        const wc::testing::ScratchFolder data;
        restart("sqlite", {"--data", data.path().string()});
    }
    if (stores != "sqlite") {
        std::string why;
        const std::unique_ptr<wc::testing::ScratchPostgres> cluster = wc::testing::ScratchPostgres::Start(&why);
        if (!cluster) {
            std::fprintf(stderr, "server find+save on postgresql: not measured: %s\n", why.c_str());
            return 1;
        }
        Pin({serverCore}, cluster->ServerPid()); // its connections are forked from it and stay on the same core
        std::puts(Measure("postgresql", cluster->NewDatabase(), seconds, clients, serverCore, clientCores).c_str());
        std::fflush(stdout);
        const wc::testing::ScratchFolder data;
        restart("postgresql", {"--data", data.path().string(), "--store", cluster->NewDatabase()});
    }
    return status;
}
