#pragma once
// The developers' program without a tool command: the game in its window with the frame-time line over it, from its
// boot screen or in one of the engine's test scenes, and with the stress test walking it through every level when
// asked.
#include "scenes/run_options.h"

#include <optional>
#include <string>

namespace wc {

// Runs the game in a window of `width` by `height` pixels: in the test scene `scene` when one is named (see
// `DEV_SCENES`), else from the boot screen; `argv0` is the program's own path. Answers the exit status when the
// window closes: 1 when it cannot open.
int RunDevGame(const RunOptions& options, int width, int height, const std::optional<std::string>& scene, bool stress,
               const char* argv0);

} // namespace wc
