#pragma once
// The developers' program's "editor" command: the level editor in its window, over the run-long objects that its
// play needs, on a folder of loose level files that the play scene then reads before the archive.
#include "scenes/run_options.h"

#include <filesystem>

namespace wc {

// Edits the levels of the --levels folder of `options`, else of `projectLevels` when that folder is there (a program
// run from its sources), else of <data-dir>/levels, made when missing; opens `firstLevel` in a window of `width` by
// `height` pixels. `argv0` is the program's own path. Answers the exit status when the window closes: 1 when the
// folder cannot be made or the window cannot open.
int RunEditor(RunOptions options, const std::filesystem::path& projectLevels, int firstLevel, int width, int height,
              const char* argv0);

} // namespace wc
