#include "scenes/editor_scene.h"

#include "board/board.h"
#include "devtools/level_editor.h"
#include "devtools/ui_editor.h"
#include "engine/backdrop.h"
#include "engine/camera.h"
#include "scenes/board_templates.h"
#include "scenes/hud_parts.h"

#include <memory>

namespace wc {

namespace {

using namespace engine;

// The editor's board is built round the world's origin, this far below it.
constexpr float BOARD_CENTRE_Y = -2.07f;
// The camera's half height: the nine rows fill most of the window's height, with room for the fish and spawners.
constexpr float EDITOR_HALF_HEIGHT = 7.2f;

void BuildEditorScene(World& world, const PlayLooks& looks, const std::filesystem::path& folder, int firstLevel) {
    WarmPiecePictures(world, looks.tile);
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, BOARD_CENTRE_Y, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = {0.96f, 0.86f, 0.90f, 1};
    camera.m_HalfHeight = EDITOR_HALF_HEIGHT;
    camera.m_CoverSideBars = false;
    GameObject& background = world.CreateObject("Background");
    background.SetLocalPosition({0, BOARD_CENTRE_Y, 10});
    auto& sky = background.AddComponent<BackdropRenderer>();
    sky.m_Picture = hud::Picture("background");
    sky.m_Size = {2 * DESIGN_HALF_WIDTH, 2 * DESIGN_HALF_HEIGHT};
    sky.m_SortingOrder = -10;

    // One object: the board first, so that it starts (and fills its pools) before the editor loads a level.
    GameObject& object = world.CreateObject("Board");
    Board& board = object.AddComponent<Board>(BoardTemplates(looks));
    board.m_EditorMode = true;
    auto& tools = object.AddComponent<LevelEditor>(folder);
    tools.m_CurrentLevel = firstLevel;
    auto& page = object.AddComponent<UIEditor>();
    tools.m_UIEditor = MakeHandle(page);
    page.m_LevelEditor = MakeHandle(tools);
}

} // namespace

void RegisterEditorScene(World& world, std::filesystem::path levelFolder, int firstLevel) {
    auto looks = std::make_shared<const PlayLooks>(MakeLooks());
    world.RegisterScene(EDITOR_SCENE, [looks, folder = std::move(levelFolder), firstLevel](World& w, Scene&) {
        BuildEditorScene(w, *looks, folder, firstLevel);
    });
}

} // namespace wc
