#include "platform/content.h"

#include "platform/small_file.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <physfs.h>
#include <spdlog/spdlog.h>

namespace wc::platform {
namespace {

constexpr const char* kMapsMountPoint = "maps";
constexpr const char* kMapsArchiveName = "maps";
constexpr std::string_view kRuleSuffix = "_rule";
constexpr std::string_view kRuleExtension = ".txt";
constexpr std::string_view kLevelExtension = ".json";
// Far above any file the game ships: a larger one is damage or a mistake, not content.
constexpr PHYSFS_sint64 kMaxFileBytes = PHYSFS_sint64{64} * 1024 * 1024;
constexpr std::size_t kReadChunk = 64 * 1024;
// A level file of the largest board with every layer filled is a few hundred kilobytes; one far larger is a mistake.
constexpr std::uintmax_t kMaxLooseLevelBytes = std::uintmax_t{8} * 1024 * 1024;

// Mount order: the earliest mount is searched first.
constexpr int kSearchLast = 1;

const char* LastError() {
    return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

// Whether a content path stays inside the content: relative, forward slashes, no step up.
bool IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

struct FileCloser {
    void operator()(PHYSFS_File* file) const { PHYSFS_close(file); }
};

bool OverLimit(std::string_view path, std::uint64_t bytes) {
    if (bytes <= static_cast<std::uint64_t>(kMaxFileBytes)) return false;
    spdlog::warn("content file '{}' is over the {} byte limit", path, kMaxFileBytes);
    return true;
}

// Reads a whole file into any byte container; none when missing, refused or larger than the limit.
template <typename Bytes> std::optional<Bytes> ReadWhole(std::string_view path) {
    if (!IsSafePath(path)) {
        spdlog::warn("refusing content path '{}'", path);
        return std::nullopt;
    }
    const std::string name(path);
    const std::unique_ptr<PHYSFS_File, FileCloser> file(PHYSFS_openRead(name.c_str()));
    if (!file) return std::nullopt;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file.get());
    if (length >= 0 && OverLimit(path, static_cast<std::uint64_t>(length))) return std::nullopt;

    // Some sources cannot tell their length up front; those are read in chunks, still within the limit.
    const std::size_t chunk = length >= 0 ? static_cast<std::size_t>(length) : kReadChunk;
    Bytes bytes;
    std::size_t got = 0;
    for (;;) {
        bytes.resize(got + chunk);
        const PHYSFS_sint64 read = PHYSFS_readBytes(file.get(), bytes.data() + got, chunk);
        if (read < 0) {
            spdlog::warn("cannot read content file '{}': {}", path, LastError());
            return std::nullopt;
        }
        got += static_cast<std::size_t>(read);
        if (OverLimit(path, got)) return std::nullopt;
        if (length >= 0 || static_cast<std::size_t>(read) < chunk) break;
    }
    bytes.resize(got);
    return bytes;
}

// Adds a folder or archive to the search path, after those already there; answers whether it could.
bool Mount(const std::filesystem::path& where, const char* mountPoint, std::string_view what) {
    if (PHYSFS_mount(where.c_str(), mountPoint, kSearchLast) != 0) return true;
    spdlog::warn("cannot mount the {} {}: {}", what, where.string(), LastError());
    return false;
}

} // namespace

Content::Content(const std::filesystem::path& contentDir, std::optional<std::filesystem::path> levelsDir,
                 const char* argv0) {
    assert(PHYSFS_isInit() == 0 && "only one Content may be alive at a time");
    if (PHYSFS_init(argv0) == 0) {
        spdlog::error("cannot start the content file system: {}", LastError());
        return;
    }
    owner_ = true;
    // Without the content folder there is no archive in it either: one line says so.
    const bool haveContent = Mount(contentDir, nullptr, "content folder (and with it the level archive)");
    if (levelsDir) {
        std::error_code error;
        if (std::filesystem::is_directory(*levelsDir, error)) {
            levelsDir_ = *levelsDir;
            hasLevels_ = true;
        } else {
            spdlog::warn("cannot use the levels folder {}: {}", levelsDir->string(),
                         error ? error.message() : "it is not a folder");
        }
    }
    // A build without levels has no archive, which its users report as they see fit; a broken one is said here.
    const std::filesystem::path archive = contentDir / kMapsArchiveName;
    std::error_code ignored;
    if (haveContent && std::filesystem::exists(archive, ignored))
        hasLevels_ = Mount(archive, kMapsMountPoint, "level archive") || hasLevels_;
}

Content::~Content() {
    if (owner_ && PHYSFS_deinit() == 0) spdlog::warn("cannot stop the content file system: {}", LastError());
}

std::optional<std::string> Content::ReadText(std::string_view path) const {
    if (!owner_) return std::nullopt;
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> Content::ReadBytes(std::string_view path) const {
    if (!owner_) return std::nullopt;
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

bool Content::Exists(std::string_view path) const {
    if (!owner_ || !IsSafePath(path)) return false;
    const std::string name(path);
    return PHYSFS_exists(name.c_str()) != 0;
}

namespace {
std::string MapFileName(std::string_view assetName) {
    const std::string_view extension = assetName.ends_with(kRuleSuffix) ? kRuleExtension : kLevelExtension;
    return std::string(assetName) + std::string(extension);
}
std::string MapPath(std::string_view assetName) {
    return std::string(kMapsMountPoint) + "/" + MapFileName(assetName);
}
// An asset name is one plain file name: nothing that leads out of the levels folder.
bool IsPlainName(std::string_view assetName) {
    return !assetName.empty() && assetName.find('/') == std::string_view::npos && IsSafePath(assetName);
}
} // namespace

std::optional<std::filesystem::path> Content::LooseMap(std::string_view assetName) const {
    if (!levelsDir_ || !IsPlainName(assetName)) return std::nullopt;
    std::filesystem::path file = *levelsDir_ / MapFileName(assetName);
    std::error_code error;
    if (std::filesystem::symlink_status(file, error).type() == std::filesystem::file_type::not_found || error)
        return std::nullopt;
    return file;
}

std::optional<std::string> Content::ReadMap(std::string_view assetName) const {
    if (const auto loose = LooseMap(assetName)) {
        SmallFile read = ReadSmallFile(*loose, kMaxLooseLevelBytes);
        if (read.bytes) return std::move(read.bytes);
        spdlog::warn("level file {} cannot be read ({}); the packed level is played instead", loose->string(),
                     read.problem);
    }
    return ReadText(MapPath(assetName));
}

bool Content::HasMap(std::string_view assetName) const {
    if (const auto loose = LooseMap(assetName)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(*loose, error)) return true;
    }
    return Exists(MapPath(assetName));
}

} // namespace wc::platform
