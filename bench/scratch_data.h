#pragma once
// A scratch data folder of its own for a figure that runs the whole game, so that no player's settings are touched;
// it goes when the figure is done.
#include "scenes/run_options.h"

#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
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

// The options of a run of the whole game for a figure: its data in `data`, the seed, and the level it starts
// straight in, if any.
inline RunOptions GameOptions(const ScratchData& data, std::uint64_t seed = 1, std::optional<int> level = {}) {
    RunOptions options;
    options.dataDir = data.Dir();
    options.seed = seed;
    options.level = level;
    ResolveRunOptions(options, "wobblecrest-bench");
    return options;
}

} // namespace wc::bench
