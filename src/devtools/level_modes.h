#pragma once
// The writer of the level mode list: one line a main level, the name of its goal ("ORDER", "ICE_CREAM", "COOKIE",
// "BOSS" or "CHICKEN_RUN"), each ending in a line feed. The map skins each level button by its line, so the build
// writes the list from the level archive and ships it as the content text "texts/LevelMode.txt", which the game
// manager reads when it starts.
//
// A level the archive lacks (or cannot read) gets an empty line, so every later level keeps its own line.
#include <filesystem>
#include <string>
#include <string_view>

namespace wc {

class GameManager;

// The list for levels 1 to the last main level, read from the manager's level archive.
std::string LevelModeText(const GameManager& manager);
// Where the developer tools write their files: the data folder followed by "/Resources/".
std::filesystem::path GetLevelPath(const std::filesystem::path& dataDir);
// Writes `data` as the whole text of `filePath`; answers whether it could, and why not in `problem`.
bool SaveFile(const std::filesystem::path& filePath, std::string_view data, std::string* problem = nullptr);
// Writes the list to GetLevelPath(dataDir) + "LevelMode.txt"; answers whether it could, and why not in `problem`.
bool ReadAllLevelMode(const GameManager& manager, const std::filesystem::path& dataDir, std::string* problem = nullptr);

} // namespace wc
