/*
 * Turns the level archive into the list of goal names and saves it under the data folder.
 * ReadAllLevelMode has LevelModeText build the whole text in memory first, then passes it to
 * SaveFile in one call. A level that fails to parse is logged and does not stop the run.
 */
#include "devtools/level_modes.h"

#include "board/level_info.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "platform/save_file.h"

#include <array>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr const char* LEVEL_MODE_FILE = "LevelMode.txt";
constexpr const char* RESOURCES_FOLDER = "Resources";

// The words of the list, in the order of the goals' numbers.
constexpr std::array<std::string_view, 5> MODE_NAMES{"ORDER", "ICE_CREAM", "COOKIE", "BOSS", "CHICKEN_RUN"};

// The goal's number is the index into the names; a number past the last name gives an empty view
// instead of a read outside the array.
std::string_view ModeName(LevelTargetType type) {
    const auto index = std::size_t(type);
    return index < MODE_NAMES.size() ? MODE_NAMES[index] : std::string_view();
}

} // namespace

std::string LevelModeText(const GameManager& manager) {
    std::string text;
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level) {
        if (const auto json = manager.GetMap(std::to_string(level))) {
            std::string problem;
            if (const auto info = LevelInfo::LoadFromJson(*json, &problem))
                text += ModeName(info->m_LevelTarget.m_TargetType);
            else
                spdlog::warn("level {} is broken ({}): its mode line stays empty", level, problem);
        }
        text += '\n';
    }
    return text;
}

std::filesystem::path GetLevelPath(const std::filesystem::path& dataDir) {
    return dataDir / RESOURCES_FOLDER / "";
}

bool SaveFile(const std::filesystem::path& filePath, std::string_view data, std::string* problem) {
    return platform::SaveWholeFile(filePath, data, problem);
}

// `problem` tells only of a failed write: broken levels go to the log, and the list is still
// written with true as the answer.
bool ReadAllLevelMode(const GameManager& manager, const std::filesystem::path& dataDir, std::string* problem) {
    return SaveFile(GetLevelPath(dataDir) / LEVEL_MODE_FILE, LevelModeText(manager), problem);
}

} // namespace wc
