#pragma once
// Running part of a test in a child process, for what must not touch the test's own process: a kill part-way, a
// limit on the files it may write.
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wc::testing {

// Runs `body` in a child process and answers the child's exit status as waitpid gives it; the child exits with the
// body's answer.
inline int InChild(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

// Stands in for a full disk in the process that calls it: no file of it may grow past one byte.
inline void FillTheDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit tiny{1, 1};
    setrlimit(RLIMIT_FSIZE, &tiny);
}

} // namespace wc::testing
