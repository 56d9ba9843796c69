#pragma once
// The developers' program's commands that read every level headless, as the game reads them (loose files before the
// archive), through the boot scene's game manager: "modes" writes the level mode list, "fix-scores" the levels with
// the star scores of their goals. Each loads the boot scene in the world it is given and steps one frame, prints
// where it wrote on standard output, says what went wrong in one line of the log, and answers the program's exit
// status: 0 when all was written, else 1.
#include <filesystem>

namespace wc {

namespace engine {
class World;
}
namespace platform {
class Content;
}

// Writes the level mode list to <dataDir>/Resources/LevelMode.txt.
int RunModes(engine::World& world, const platform::Content& content, const std::filesystem::path& dataDir);
// Gives every main level the star scores of its goals and writes the level files into `folder`. When `folder` is
// the project's own level folder (`projectFolder`), it must be there already: a missing one means a program that was
// installed away from its sources, which has nowhere sensible to write without --out.
int RunFixScores(engine::World& world, const platform::Content& content, const std::filesystem::path& folder,
                 bool projectFolder);

} // namespace wc
