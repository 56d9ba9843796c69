#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::platform {

// The game's read-only content: pictures, texts, sounds and levels, read by path inside the content folder.
// The levels come packed in one archive, `maps` in the content folder, seen as the folder "maps/"; a developer may
// name a folder of loose level files that `ReadMap` and `HasMap` search first, so an edited level wins over the
// packed one. A loose file comes from outside the game and is read only when it is a regular file of a level's size;
// any other is said in one line and the packed level read instead.
// Only one Content lives at a time: it owns the file system library for its lifetime and leaves nothing behind.
class Content {
public:
    // Mounts the content folder, then the levels folder (when given) and the level archive at "maps".
    Content(const std::filesystem::path& contentDir, std::optional<std::filesystem::path> levelsDir, const char* argv0);
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;
    Content(Content&&) = delete;
    Content& operator=(Content&&) = delete;

    // The text of the file at the path; none when it is missing, refused or too large.
    std::optional<std::string> ReadText(std::string_view path) const;
    // The bytes of the file at the path; none when it is missing, refused or too large.
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path) const;
    // Whether a file or folder is at the path.
    bool Exists(std::string_view path) const;
    // Whether there are levels to read: the level archive or the levels folder could be mounted.
    bool HasLevels() const { return hasLevels_; }
    // The level asset of that name: "12" is maps/12.json, "12_rule" is maps/12_rule.txt.
    std::optional<std::string> ReadMap(std::string_view assetName) const;
    // Whether there is a level or rule file of that asset name, as `ReadMap` would read it.
    bool HasMap(std::string_view assetName) const;

private:
    // The loose file of that asset name, when a levels folder was given and something stands there.
    std::optional<std::filesystem::path> LooseMap(std::string_view assetName) const;

    std::optional<std::filesystem::path> levelsDir_; // the folder of loose level files, when one was given
    bool owner_ = false; // whether this object started the file system library and so stops it
    bool hasLevels_ = false;
};

} // namespace wc::platform
