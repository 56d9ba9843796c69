#pragma once

#include <filesystem>
#include <string_view>

namespace wc::platform {

// Where the program, its content and the player's own files live on this machine. The content folder sits beside
// the programs as an installed game has it (bin/../share/wobblecrest); the player's data follows the desktop's
// conventions so that it survives reinstalling the game.

// The folder holding the running program.
std::filesystem::path ExecutableDir();

// The game's read-only content folder: the program's folder/../share/wobblecrest.
std::filesystem::path DefaultContentDir();

// The folder for the player's own files: $XDG_DATA_HOME/appFolder, else $HOME/.local/share/appFolder.
std::filesystem::path DefaultUserDataDir(std::string_view appFolder);

} // namespace wc::platform
