// The server program as it is started: its settings file, its one line saying where it listens, HTTPS with a
// certificate, and the one line it dies with when something is wrong.
#include "server/settings.h"
#include "tests/server/signed_client.h"
#include "tests/server/test_server.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sys/wait.h>
#include <unistd.h>

namespace wc::testing {
namespace {

// The sign-in test calls with kApiKey, kSecretKey, kAdminName and kAdminPassword and expects 200,
// so the keys and the admin here must stay equal to those constants.
const std::string kSettings = R"({"apiKey":"test-api-key","secretKey":"test-secret-key",
  "admins":[{"userName":"pelwyn","password":"test-admin-password"}],
  "socialUsers":[{"id":"1001","name":"Ada","first_name":"Ada","last_name":"Crumb","password":"p","friends":[]}]})";

void Write(const std::filesystem::path& file, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // file before a program is started on it. An existing file is replaced.
    std::ofstream(file) << text;
}

// The server program running with those arguments, its standard output and error read through pipes.
class Program {
public:
    explicit Program(std::vector<std::string> args) {
        // execv searches no PATH, so the first argument has to be the program's path itself.
        args.insert(args.begin(), WOBBLE_SERVER_PROGRAM);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0) std::abort();
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            std::vector<char*> argv;
            argv.reserve(args.size() + 1);
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit leaves the test runner's exit handlers and
            // buffered output, copied by fork, untouched, and 127 can't be mistaken for the 1 of a
            // refused start.
            _exit(127);
        }
        // While the parent held these write ends open, its reads would never see end of file, and
        // FirstLine and Errors would hang after the program had ended.
        close(out[1]);
        close(err[1]);
        out_ = fdopen(out[0], "r");
        err_ = err[0];
    }
    // Covers a test that stops at a failed ASSERT with the program still running. After Stop or
    // Wait pid_ is -1 and nothing is signalled.
    ~Program() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            Wait();
        }
        fclose(out_);
        close(err_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    Program(Program&&) = delete;
    Program& operator=(Program&&) = delete;

    // The first line of standard output (without its end), empty when the program ended first.
    std::string FirstLine() {
        std::array<char, 256> line{};
        // Blocks until a line arrives or the output closes, which is how a test waits for the
        // program to be ready. A line longer than 255 characters would come back in pieces.
        if (fgets(line.data(), line.size(), out_) == nullptr) return "";
        std::string text = line.data();
        if (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    }
    // Everything on standard error once the program has ended.
    std::string Errors() {
        std::string text;
        std::array<char, 256> chunk{};
        // read gives 0 only once the write ends are closed, so calling this on a running program
        // blocks. Text written before the end stays in the pipe and can still be read after Wait.
        for (ssize_t n; (n = read(err_, chunk.data(), chunk.size())) > 0;)
            text.append(chunk.data(), n);
        return text;
    }
    // Sends the signal and answers the exit status.
    int Stop(int signal) {
        kill(pid_, signal);
        return Wait();
    }
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // The process is reaped and its id may be given to another one, so the destructor must not
        // signal it.
        pid_ = -1;
        // A death by signal gives -1, which keeps it apart from every exit status the program can
        // choose.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    int err_ = -1;
};

int PortOf(const std::string& line, const std::string& scheme) {
    std::smatch match;
    if (!std::regex_match(line, match, std::regex(scheme + R"(://127\.0\.0\.1:(\d+))"))) return 0;
    return std::stoi(match[1]);
}

TEST(ProgramTest, PrintsWhereItListensServesAndEndsCleanlyOnTerm) {
    // Declared before the program, so it is destroyed after it: the folder goes only when the
    // process using it is gone.
    const ScratchFolder folder;
    Write(folder.path() / "settings.json", kSettings);
    Program program({"--port", "0", "--data", (folder.path() / "data").string(), "--config",
                     (folder.path() / "settings.json").string()});
    const std::string line = program.FirstLine();
    // Has to be an ASSERT: "listening on " is 13 characters, and substr(13) below would throw on a
    // shorter line.
    ASSERT_EQ(line.rfind("listening on ", 0), 0U) << line;
    const int port = PortOf(line.substr(13), "http");
    ASSERT_GT(port, 0) << line;
    SignedClient client("127.0.0.1", port, kApiKey, kSecretKey);
    EXPECT_EQ(client.Post("/v1/users/sign-in", {{"userName", kAdminName}, {"password", kAdminPassword}}).status, 200);
    // Status 0 shows that the program handled SIGTERM and returned by itself; killed by the signal
    // it would give -1.
    EXPECT_EQ(program.Stop(SIGTERM), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "data" / "store.sqlite"));
}

TEST(ProgramTest, ServesHttpsWithACertificate) {
    const ScratchFolder folder;
    Write(folder.path() / "settings.json", kSettings);
    const std::string key = (folder.path() / "key.pem").string(), cert = (folder.path() / "cert.pem").string();
    // -x509 makes the certificate self-signed, and -nodes leaves the key without a passphrase, so
    // the server can load it unattended.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + cert + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "openssl could not make a test certificate";
    Program program({"--port", "0", "--data", (folder.path() / "data").string(), "--config",
                     (folder.path() / "settings.json").string(), "--cert", cert, "--key", key});
    const std::string line = program.FirstLine();
    // An empty or short line is cut at its own end instead of throwing, so PortOf gives 0 and the
    // ASSERT below reports the line.
    const int port = PortOf(line.substr(std::min<std::size_t>(13, line.size())), "https");
    ASSERT_GT(port, 0) << line;
    httplib::SSLClient tls("127.0.0.1", port);
    tls.enable_server_certificate_verification(false); // our own certificate, made a moment ago
    const auto answer = tls.Post("/v1/users/sign-in", "{}", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 401); // served over TLS, and unsigned
    httplib::Client plain("127.0.0.1", port);
    // Plain HTTP sent to the TLS port gets no HTTP response, so the result holds none and converts
    // to false.
    EXPECT_FALSE(plain.Post("/v1/users/sign-in", "{}", "application/json"));
}

TEST(ProgramTest, RefusesToStartWithOneLineWhenSomethingIsWrong) {
    const ScratchFolder folder;
    const std::string data = (folder.path() / "data").string();
    const std::string settings = (folder.path() / "settings.json").string();
    // One way to fail: `what` labels a failed check, and `said` is a piece of text the error line
    // must contain.
    struct Case {
        const char* what;
        std::string settingsText; // empty: no --config at all; STORE and NOPORT: good settings, bad arguments
        const char* said;
    };
    // The first case must stay free of a settings file. The friend "2" matches no listed id, and
    // the picture names a file that holds JSON.
    const std::vector<Case> cases = {
        {"no settings", "", "apiKey"},
        {"no secret key", R"({"apiKey":"k"})", "secretKey"},
        {"a friend who is no user",
         R"({"apiKey":"k","secretKey":"s","socialUsers":[{"id":"1","name":"a","first_name":"a","last_name":"b",)"
         R"("password":"p","friends":["2"]}]})",
         "friend 2"},
        {"a picture that is no PNG",
         R"({"apiKey":"k","secretKey":"s","socialUsers":[{"id":"1","name":"a","first_name":"a","last_name":"b",)"
         R"("password":"p","picture":"settings.json"}]})",
         "not a PNG"},
        {"an unreachable store", "STORE", "PostgreSQL"},
        {"no port", "NOPORT", "--port"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--port", "0", "--data", data};
        if (c.settingsText == "NOPORT") {
            Write(settings, kSettings);
            // Replaces the whole list, because the arguments above already contain --port.
            args = {"--data", data, "--config", settings};
        } else if (c.settingsText == "STORE") {
            Write(settings, kSettings);
            // A host that begins with a slash is a folder of Unix sockets, so connecting fails at
            // once without any network.
            args.insert(args.end(), {"--config", settings, "--store", "postgresql://nobody@/none?host=/nonexistent"});
        } else if (!c.settingsText.empty()) {
            Write(settings, c.settingsText);
            args.insert(args.end(), {"--config", settings});
        }
        Program program(args);
        // An empty answer means the output closed without a line, so nothing was announced before
        // the refusal.
        EXPECT_EQ(program.FirstLine(), "") << c.what;
        EXPECT_EQ(program.Wait(), 1) << c.what;
        const std::string errors = program.Errors();
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.what << ": " << errors;
        EXPECT_NE(errors.find(c.said), std::string::npos) << c.what << ": " << errors;
        // Only the STORE and NOPORT cases write settings holding this key; the error line must not
        // repeat it.
        EXPECT_EQ(errors.find("test-secret-key"), std::string::npos);
    }
}

} // namespace
} // namespace wc::testing
