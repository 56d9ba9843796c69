/*
 * Replaces a file by writing a sibling file in full and renaming it over the target, clearing the
 * sibling away when the write or the rename fails.
 */
#include "platform/save_file.h"

#include <fmt/format.h>
#include <fstream>
#include <system_error>

namespace wc::platform {

bool SaveWholeFile(const std::filesystem::path& file, std::string_view data, std::string* problem) {
    const auto fail = [&](const std::string& why) {
        if (problem) *problem = fmt::format("cannot write {}: {}", file.string(), why);
        return false;
    };
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) return fail(error.message());
    }
    // "a.json" is written as "a.json.part"; the same folder keeps the rename within one file
    // system.
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return fail("the folder takes no new file");
        out.write(data.data(), std::streamsize(data.size()));
        // Closed before the test, so a failed flush counts too.
        out.close();
        if (!out) {
            std::filesystem::remove(part, error);
            return fail("the disk took only part of it");
        }
    }
    std::filesystem::rename(part, file, error);
    if (error) {
        // Taken now because remove reuses `error`.
        const std::string why = error.message();
        std::filesystem::remove(part, error);
        return fail(why);
    }
    return true;
}

} // namespace wc::platform
