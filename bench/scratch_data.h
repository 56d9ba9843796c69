#pragma once
// A scratch data folder of its own for a figure that runs the whole game, so that no player's settings are touched;
// it goes when the figure is done.
#include <filesystem>
#include <fmt/format.h>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace wc::bench {

class ScratchData {
public:
    explicit ScratchData(std::string_view figure)
        : m_Dir(std::filesystem::temp_directory_path() / fmt::format("wobblecrest-bench-{}-{}", figure, getpid())) {
        std::filesystem::create_directories(m_Dir);
    }
    ~ScratchData() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::filesystem::path& Dir() const { return m_Dir; }

private:
    std::filesystem::path m_Dir;
};

} // namespace wc::bench
