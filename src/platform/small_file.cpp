#include "platform/small_file.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wc::platform {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Closes the file when the read is over, however it ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

SmallFile Refused(std::string problem) {
    return {std::nullopt, std::move(problem), false};
}

std::string TooLarge(std::uintmax_t limit) {
    return fmt::format("it is larger than the {} bytes such a file may have", limit);
}

} // namespace

SmallFile ReadSmallFile(const std::filesystem::path& file, std::uintmax_t limit) {
    // Without blocking: opening a pipe would otherwise wait for a writer that may never come. Only the open is
    // spared the wait; a regular file reads as it always does.
    const Descriptor fd(open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {std::nullopt, "it is missing", true};
        return Refused(fmt::format("it cannot be opened: {}", std::strerror(errno)));
    }
    struct stat info{};
    if (fstat(fd.get(), &info) != 0) return Refused(fmt::format("it cannot be examined: {}", std::strerror(errno)));
    if (S_ISDIR(info.st_mode)) return Refused("it is a folder, not a file");
    if (!S_ISREG(info.st_mode)) return Refused("it is not a regular file but a pipe, a device or a socket");
    if (std::uintmax_t(info.st_size) > limit) return Refused(TooLarge(limit));

    // Read to the end rather than trust the size: the file may grow while it is read, and stops at the limit.
    std::string bytes;
    std::array<char, kReadChunk> chunk{};
    for (;;) {
        const ssize_t got = read(fd.get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Refused(fmt::format("it cannot be read: {}", std::strerror(errno)));
        if (got == 0) break;
        if (bytes.size() + std::size_t(got) > limit) return Refused(TooLarge(limit));
        bytes.append(chunk.data(), std::size_t(got));
    }
    return {std::move(bytes), {}, false};
}

} // namespace wc::platform
