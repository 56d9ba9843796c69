#pragma once
// The decoded pictures of the picture files, one per path for the whole run: the first request of a path reads and
// decodes the file and gives the picture to every renderer under a name of its own; later requests answer that
// name at once, however many picture components show it. A file that cannot be read or decoded is not tried again
// this run, so a rewritten file shows its new content only in the next run. The cache ends with the run.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace wc {

// A decoded picture as the renderers know it.
struct AvatarTexture {
    std::string picture; // the name it was supplied under
    int width = 0;       // in pixels
    int height = 0;
};

class AvatarTextureManager {
public:
    // The picture of the file at `path`, decoded on the first request; none when it could not be.
    static std::optional<AvatarTexture> LoadTexture(const std::filesystem::path& path);
    // How many files have been decoded (or failed to be) this run.
    static std::size_t Count();

private:
    static std::map<std::string, std::optional<AvatarTexture>, std::less<>>& Dict();
};

} // namespace wc
