#pragma once
// The game's server program as a child process: started on a free loopback port with a data folder and a settings
// file, where it listens read from the first line it prints, and killed when it goes. It can be stopped and resumed
// (the system still takes its connections, which go unanswered meanwhile) or killed at once, as a crash would end it.
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace wc::testing {

class ServerProcess {
public:
    // Starts `program` with its SQLite store under `data` and its settings from `settings`; its log goes to nowhere.
    ServerProcess(const std::string& program, const std::filesystem::path& data, const std::filesystem::path& settings)
        : ServerProcess(program, settings, {"--data", data.string()}) {}
    // The same with the store that `storeArgs` name ("--data", DIR, "--store", "postgresql://...").
    ServerProcess(const std::string& program, const std::filesystem::path& settings,
                  const std::vector<std::string>& storeArgs) {
        std::vector<std::string> args = {program, "--port", "0", "--host", "127.0.0.1", "--config", settings.string()};
        args.insert(args.end(), storeArgs.begin(), storeArgs.end());
        int out[2];
        if (pipe(out) != 0) std::abort();
        m_Pid = fork();
        if (m_Pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) dup2(devNull, STDERR_FILENO);
            std::vector<char*> argv;
            for (std::string& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        std::array<char, 256> line{};
        if (stream && fgets(line.data(), line.size(), stream)) {
            std::smatch match;
            const std::string text = line.data();
            if (std::regex_search(text, match, std::regex(R"(listening on (http://127\.0\.0\.1:(\d+)))"))) {
                m_Url = match[1];
                m_Port = std::stoi(match[2]);
            }
        }
        if (stream) fclose(stream);
    }
    ~ServerProcess() { Kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ServerProcess(ServerProcess&&) = delete;
    ServerProcess& operator=(ServerProcess&&) = delete;

    // Where it listens ("http://127.0.0.1:PORT"), empty when it did not start.
    const std::string& Url() const { return m_Url; }
    int Port() const { return m_Port; }
    // Ends the server at once, as a crash would.
    void Kill() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGCONT);
        kill(m_Pid, SIGKILL);
        waitpid(m_Pid, nullptr, 0);
        m_Pid = -1;
    }
    // Stops the server without ending it: connections are taken by the system and never answered.
    void Stall() {
        if (m_Pid > 0) kill(m_Pid, SIGSTOP);
    }
    // Lets a stalled server go on.
    void Resume() {
        if (m_Pid > 0) kill(m_Pid, SIGCONT);
    }

private:
    pid_t m_Pid = -1;
    std::string m_Url;
    int m_Port = 0;
};

} // namespace wc::testing
