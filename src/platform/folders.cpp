#include "platform/folders.h"

#include <cstdlib>
#include <pwd.h>
#include <spdlog/spdlog.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace wc::platform {
namespace {

constexpr const char* kSelfExeLink = "/proc/self/exe";
constexpr std::size_t kPasswdBufferSize = 16384;

// An environment variable's value, or empty when it is unset.
std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// The player's home folder: $HOME, else the account's entry, so a game started without a login shell still
// finds its saves.
std::filesystem::path HomeDir() {
    if (const std::string_view home = Env("HOME"); !home.empty()) return std::filesystem::path(home);
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(kPasswdBufferSize);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return std::filesystem::path(found->pw_dir);
    }
    spdlog::warn("no home folder known; keeping player data under the current folder");
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path ExecutableDir() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink(kSelfExeLink, error);
    if (error) {
        spdlog::warn("cannot read {}: {}; using the current folder", kSelfExeLink, error.message());
        return std::filesystem::current_path();
    }
    return exe.parent_path();
}

std::filesystem::path DefaultContentDir() {
    return (ExecutableDir() / ".." / "share" / "wobblecrest").lexically_normal();
}

std::filesystem::path DefaultUserDataDir(std::string_view appFolder) {
    // The desktop's rules ignore a relative XDG_DATA_HOME, so a stray value cannot scatter saves about.
    if (const std::filesystem::path xdg(Env("XDG_DATA_HOME")); xdg.is_absolute()) return xdg / appFolder;
    return HomeDir() / ".local" / "share" / appFolder;
}

} // namespace wc::platform
