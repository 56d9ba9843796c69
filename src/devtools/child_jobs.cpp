#include "devtools/child_jobs.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace wc {

namespace {

constexpr std::size_t READ_CHUNK = 4096;

struct Child {
    std::size_t job = 0;
    int pipe = -1;
    std::string answer;
};

// Writes the whole text to the pipe, through interruptions and short writes.
void WriteAll(int fd, const std::string& text) {
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        written += std::size_t(n);
    }
}

// Starts job `job` in a child; answers the child, or none when no child could be made.
std::optional<std::pair<pid_t, Child>> Start(std::size_t job, const std::function<std::string(std::size_t)>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    // Whatever the parent has buffered would otherwise be written again by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(fds[0]);
        WriteAll(fds[1], work(job));
        ::close(fds[1]);
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(0);
    }
    ::close(fds[1]);
    return std::pair{pid, Child{job, fds[0], {}}};
}

} // namespace

bool RunChildJobs(std::size_t count, unsigned jobs, const std::function<std::string(std::size_t)>& work,
                  const std::function<void(std::size_t, std::optional<std::string>)>& done) {
    jobs = std::max(1u, jobs);
    std::map<pid_t, Child> running;
    std::size_t next = 0;
    bool startedAny = count == 0;
    while (next < count || !running.empty()) {
        while (next < count && running.size() < jobs) {
            auto started = Start(next, work);
            if (!started) {
                if (running.empty()) { // nothing runs that could free a slot: the rest cannot start
                    spdlog::error("cannot start a child process for job {}", next);
                    for (; next < count; ++next)
                        done(next, std::nullopt);
                    return startedAny;
                }
                break; // try again once a running child has ended
            }
            startedAny = true;
            running.emplace(started->first, std::move(started->second));
            ++next;
        }
        // Reads what the children write, as they write it, so that none blocks on a full pipe.
        std::vector<pollfd> fds;
        std::vector<pid_t> pids;
        for (const auto& [pid, child] : running) {
            fds.push_back({child.pipe, POLLIN, 0});
            pids.push_back(pid);
        }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            spdlog::error("cannot wait for the child processes");
            return startedAny;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].revents == 0) continue;
            Child& child = running.at(pids[i]);
            char buffer[READ_CHUNK];
            const ssize_t n = ::read(child.pipe, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                child.answer.append(buffer, std::size_t(n));
                continue;
            }
            // The child has closed its end: it has answered, or died.
            ::close(child.pipe);
            int status = 0;
            while (::waitpid(pids[i], &status, 0) < 0 && errno == EINTR) {
            }
            const bool answered = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            const std::size_t job = child.job;
            std::optional<std::string> answer;
            if (answered) answer = std::move(child.answer);
            running.erase(pids[i]);
            done(job, std::move(answer));
        }
    }
    return startedAny;
}

} // namespace wc
