/*
 * Settles which level folder to use, makes it if needed, and runs the editor scene over a Game
 * that reads from it. The folder goes into the options before the Game is built from them. Window,
 * widgets and widget input follow, and the scenes load last, just before the loop.
 */
#include "scenes/editor_command.h"

#include "devtools/imgui_layer.h"
#include "platform/content.h"
#include "platform/imgui_window_input.h"
#include "platform/window.h"
#include "scenes/editor_scene.h"
#include "scenes/game.h"

#include <spdlog/spdlog.h>
#include <system_error>

namespace wc {

namespace {

constexpr const char* EDITOR_FONT = "fonts/Comfortaa-Bold.ttf";
// The editor's folder in the data folder, for a program installed away from its sources.
constexpr const char* OWN_LEVELS = "levels";

} // namespace

int RunEditor(RunOptions options, const std::filesystem::path& projectLevels, int firstLevel, int width, int height,
              const char* argv0) {
    const std::filesystem::path folder = options.levels.value_or(
        std::filesystem::is_directory(projectLevels) ? projectLevels : options.dataDir / OWN_LEVELS);
    // With an error code, failure is reported rather than thrown; a folder already there is no
    // error.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        spdlog::error("cannot make the level folder {}: {}", folder.string(), error.message());
        return 1;
    }
    options.levels = folder; // the play scene reads what the editor saved
    spdlog::info("editing the levels of {}", folder.string());
    Game game(options, false, argv0);
    RegisterEditorScene(game.World(), folder, firstLevel);
    platform::Window window("Wobblecrest level editor", width, height, game.Content());
    if (!window.Valid()) return 1;
    game.World().SetScreenSize(window.Device().OutputSize());
    ImGuiLayer widgets(game.World(), game.Content().ReadBytes(EDITOR_FONT));
    platform::ImGuiWindowInput widgetInput(window);
    if (!widgetInput.Valid()) return 1;
    // The callback borrows widgetInput, which must outlive every frame; both last until Run has
    // returned.
    widgets.UsePlatformInput([&widgetInput] { widgetInput.NewFrame(); });
    game.World().LoadScene(Game::FIRST_SCENE); // the run-long objects, which the editor's play needs
    game.World().LoadScene(EDITOR_SCENE);
    window.Run(game.World());
    return 0;
}

} // namespace wc
