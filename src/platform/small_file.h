#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wc::platform {

// Reads the few files the game takes from outside its content (the config, loose level files): only a regular file,
// and only up to a size that fits what it holds, so that a pipe, a device or a runaway file can neither hang the game
// nor fill its memory. The caller says the problem in one line, in its own words.
struct SmallFile {
    std::optional<std::string> bytes; // the whole file, or none
    std::string problem;              // why there are none: "it is missing", "it is a folder, not a file", ...
    bool missing = false;             // nothing is at the path at all
};

// The file's bytes when it is a regular file of at most `limit` bytes, else why not.
SmallFile ReadSmallFile(const std::filesystem::path& file, std::uintmax_t limit);

} // namespace wc::platform
