#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace wc::platform {

// Writes `data` as the whole of `file`, making its folders: the text goes to a file beside it first and then takes
// the file's place, so a failed write never leaves half a file. Answers whether it could, and why not in `problem`.
bool SaveWholeFile(const std::filesystem::path& file, std::string_view data, std::string* problem = nullptr);

} // namespace wc::platform
