/*
 * Registers the test scenes, opens the window, then loads either the named scene or the boot flow
 * before adding the overlay and running until the window closes.
 */
#include "scenes/dev_game.h"

#include "core/game_manager.h"
#include "devtools/stress_test.h"
#include "platform/window.h"
#include "scenes/dev_scenes.h"
#include "scenes/game.h"

namespace wc {

int RunDevGame(const RunOptions& options, int width, int height, const std::optional<std::string>& scene, bool stress,
               const char* argv0) {
    Game game(options, false, argv0);
    RegisterDevScenes(game.World());
    platform::Window window("Wobblecrest (developer)", width, height, game.Content());
    if (!window.Valid()) return 1;
    game.World().SetScreenSize(window.Device().OutputSize());
    if (scene) {
        // The first scene makes the run-long objects, so it loads before the test scene.
        game.World().LoadScene(Game::FIRST_SCENE);
        game.World().LoadScene(*scene);
    } else {
        game.Boot();
    }
    AddFPSDisplay(game.World());
    if (stress) StressTest(*GameManager::Instance());
    window.Run(game.World());
    return 0;
}

} // namespace wc
