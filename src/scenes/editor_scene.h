#pragma once
// "LevelEditor": the level editor's scene. The board stands in editor mode at the middle of the window, its spawners
// and start-boost markers shown, with the board tools and the goal page beside it on one object; the widgets go to
// the sides. The board starts before the editor, whose first load takes cells and pieces from the board's pools.
#include "engine/world.h"

#include <filesystem>

namespace wc {

inline constexpr const char* EDITOR_SCENE = "LevelEditor";

// Makes "LevelEditor" loadable in that world; its editor reads and writes the level files of `levelFolder`, and
// opens `firstLevel` first.
void RegisterEditorScene(engine::World& world, std::filesystem::path levelFolder, int firstLevel = 1);

} // namespace wc
