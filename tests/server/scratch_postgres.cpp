/*
 * Runs a throwaway PostgreSQL cluster by calling its command line tools as child processes. Start
 * makes the folder, hands it to a cluster object, and then runs initdb and pg_ctl; from that point
 * the destructor stops the server and removes the folder, also when Start fails halfway. The user
 * chosen in Start is kept, because pg_ctl must run as the same user to stop the server. Databases
 * are reached through the socket in that folder.
 */
#include "tests/server/scratch_postgres.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <pqxx/pqxx>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wc::testing {
namespace {

const std::filesystem::path kBin = "/usr/lib/postgresql/15/bin";
constexpr const char* kUnprivileged = "nobody";
constexpr const char* kSuperuser = "wobble";
constexpr int kSocketPort = 5432; // names the socket file only: the cluster listens on no TCP port

// Runs the program with its arguments (no shell), as `runAs` when given; answers whether it exited with 0.
bool RunQuietly(std::vector<std::string> args, const std::optional<std::string>& runAs) {
    // The "--" ends runuser's own options, so those of the program, such as -D, are passed on to
    // it.
    if (runAs) args.insert(args.begin(), {"runuser", "-u", *runAs, "--"});
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // The variant that searches PATH, since "runuser" is given without a folder. Failure comes
    // back as the return value.
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::unique_ptr<ScratchPostgres> ScratchPostgres::Start(std::string* why) {
    if (!std::filesystem::exists(kBin / "initdb")) {
        *why = "no PostgreSQL 15 in " + kBin.string();
        return nullptr;
    }
    std::optional<std::string> runAs;
    const passwd* user = nullptr;
    if (geteuid() == 0) {
        user = getpwnam(kUnprivileged);
        if (user == nullptr) {
            *why = "running as root and there is no unprivileged user \"nobody\" to run PostgreSQL as";
            return nullptr;
        }
        runAs = kUnprivileged;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "wobble-postgres-XXXXXX").string();
    // Replaces the six X in place, so from here on `pattern` is the real path of the folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        *why = "cannot make a temporary folder";
        return nullptr;
    }
    // mkdtemp leaves the folder open to its owner only, here root, so initdb could not write in it
    // as the other user.
    if (user != nullptr && chown(pattern.c_str(), user->pw_uid, user->pw_gid) != 0) {
        std::filesystem::remove_all(pattern);
        *why = "cannot give the temporary folder to \"nobody\"";
        return nullptr;
    }
    // The constructor is private, so make_unique can't call it.
    std::unique_ptr<ScratchPostgres> cluster(new ScratchPostgres(pattern, runAs));
    const std::string data = (cluster->folder_ / "data").string();
    const std::string options =
        fmt::format("-c listen_addresses='' -k {} -p {} -c fsync=on", cluster->folder_.string(), kSocketPort);
    // initdb must succeed before the start is tried. With -w pg_ctl returns once the server is
    // ready, so a success here means connections work. "trust" asks for no password, which is why
    // Url has none.
    if (!RunQuietly({(kBin / "initdb").string(), "-D", data, "-U", kSuperuser, "-A", "trust", "--no-sync"}, runAs) ||
        !RunQuietly({(kBin / "pg_ctl").string(), "-D", data, "-o", options, "-w", "-l",
                     (cluster->folder_ / "log").string(), "start"},
                    runAs)) {
        *why = "the scratch PostgreSQL cluster would not start";
        return nullptr;
    }
    return cluster;
}

ScratchPostgres::ScratchPostgres(std::filesystem::path folder, std::optional<std::string> runAs)
    : folder_(std::move(folder)), runAs_(std::move(runAs)) {}

ScratchPostgres::~ScratchPostgres() {
    // The server keeps this file while it runs, so a cluster that never started is not stopped.
    // "immediate" skips the shutdown checkpoint, which is no loss for data about to be deleted.
    if (std::filesystem::exists(folder_ / "data" / "postmaster.pid")) {
        RunQuietly({(kBin / "pg_ctl").string(), "-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"},
                   runAs_);
    }
    std::error_code ignored;
    // The overload with an error code doesn't throw on a file system error, which would end the
    // process from a destructor.
    std::filesystem::remove_all(folder_, ignored);
}

std::string ScratchPostgres::Url(const std::string& database) const {
    return fmt::format("postgresql://{}@/{}?host={}&port={}", kSuperuser, database, folder_.string(), kSocketPort);
}

std::string ScratchPostgres::NewDatabase() {
    const std::string name = fmt::format("scratch{}", ++databases_);
    // CREATE DATABASE needs a connection to an existing database, and initdb has made "postgres".
    pqxx::connection admin(Url("postgres"));
    // PostgreSQL refuses CREATE DATABASE inside a transaction block.
    pqxx::nontransaction work(admin);
    work.exec("CREATE DATABASE " + name); // our own counter's name, never outside input
    return Url(name);
}

int ScratchPostgres::ServerPid() const {
    // The first line of this file is the process id. The answer is 0 when the file can't be read.
    std::ifstream pidFile(folder_ / "data" / "postmaster.pid");
    int pid = 0;
    pidFile >> pid;
    return pid;
}

} // namespace wc::testing
