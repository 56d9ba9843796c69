/*
 * Turns a request for a web page into either a started desktop program or a log line. Both openers
 * first put the address through the same check, so a refused one starts nothing. The desktop
 * opener keeps the process id of each program it starts and clears out the ended ones at the next
 * request and on destruction.
 */
#include "platform/url_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX leaves it undeclared in the headers

namespace wc::platform {

namespace {
constexpr std::string_view SCHEMES[] = {"https://", "http://"};
} // namespace

bool IsWebAddress(std::string_view address) {
    const auto printable = [](char c) { return c > ' ' && c < '\x7f'; };
    if (!std::all_of(address.begin(), address.end(), printable)) return false;
    return std::any_of(std::begin(SCHEMES), std::end(SCHEMES), [address](std::string_view scheme) {
        return address.size() > scheme.size() && address.starts_with(scheme);
    });
}

DesktopUrlOpener::~DesktopUrlOpener() {
    CollectEnded();
}

void DesktopUrlOpener::CollectEnded() {
    std::erase_if(m_Children, [](pid_t child) {
        int status = 0;
        // With WNOHANG the call answers 0 at once for a child still running, which therefore stays
        // in the list.
        return ::waitpid(child, &status, WNOHANG) != 0; // ended, or no longer ours to wait for
    });
}

bool DesktopUrlOpener::Open(const std::string& address) {
    CollectEnded();
    if (!IsWebAddress(address)) {
        spdlog::warn("not opening a page: \"{}\" is not a web address", address);
        return false;
    }
    std::string program = m_Program, argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // The spawn call returns its error number directly, so the warning formats that value and not
    // errno.
    const int failed = ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (failed != 0) {
        spdlog::warn("cannot open {}: {} did not start ({})", address, m_Program, std::strerror(failed));
        return false;
    }
    m_Children.push_back(child);
    return true;
}

bool LoggedUrlOpener::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        spdlog::warn("not opening a page: \"{}\" is not a web address", address);
        return false;
    }
    spdlog::info("a page to open, with no desktop to show it on: {}", address);
    return true;
}

} // namespace wc::platform
