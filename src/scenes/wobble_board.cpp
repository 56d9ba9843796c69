/*
 * Registers a scene builder that sets up a camera, a backdrop, a 9 by 9 board without its four
 * corners, and a canvas with two texts. IsCell and CellCentre decide which places exist and where
 * they lie, for the tiles and the pieces alike, so both passes over the board agree. Each piece
 * carries its own tap control, whose handler plays a sound and starts the Wobble routine on that
 * piece.
 */
#include "scenes/wobble_board.h"

#include "core/sound_manager.h"
#include "engine/backdrop.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui/control.h"

#include <fmt/format.h>

namespace wc {

namespace {

using namespace engine;

constexpr int BOARD_SIZE = 9;
constexpr float CELL_SIZE = 1.168f; // world units between neighbouring cell centres
constexpr float BOARD_CENTRE_Y = -1.5f;
// The camera stands at z = -10, so a smaller depth is nearer to it: pieces come first, then cells,
// edges, rims and the background. Edges and rims must stay behind the cells for the frame to come
// out right.
constexpr float CELL_DEPTH = 0, EDGE_DEPTH = 0.05f, RIM_DEPTH = 0.1f, PIECE_DEPTH = -0.5f, BACKGROUND_DEPTH = 10;
// With cells 1.168 apart, an edge is about 1.355 wide and a rim 1.402. Round the outside the edge
// sticks out by about 0.09 and the rim by 0.02 more; between cells, the neighbouring cell pictures
// lie over both.
constexpr float EDGE_SCALE = 1.16f, RIM_SCALE = EDGE_SCALE * 1.035f; // the cream frame, and its berry outline
constexpr int COLOURS = 6;
constexpr float PIECE_SIZE = 1.1f;

// The board's corners are cut, as on many of the game's boards.
bool IsCell(int row, int col) {
    const bool edgeRow = row == 0 || row == BOARD_SIZE - 1, edgeCol = col == 0 || col == BOARD_SIZE - 1;
    return !(edgeRow && edgeCol);
}

// Row 0 is the top row and column 0 the left one, with the middle cell (4, 4) at x = 0, y = -1.5.
// Cell (0, 1) lies at x = -3 x 1.168 = -3.504, y = -1.5 + 4 x 1.168 = 3.172.
glm::vec3 CellCentre(int row, int col, float depth) {
    const float half = (BOARD_SIZE - 1) / 2.f;
    return {(float(col) - half) * CELL_SIZE, BOARD_CENTRE_Y + (half - float(row)) * CELL_SIZE, depth};
}

// A squash and a stretch that settles back: the piece's answer to a tap.
Routine Wobble(GameObject& piece) {
    Tweens& tweens = piece.GetWorld().GetTweens();
    // Each wait lasts as long as the tween before it, so one scale ends as the next begins. The
    // whole wobble takes 0.09 + 0.09 + 0.35 = 0.53 seconds and ends at scale 1.
    constexpr float STEP = 0.09f;
    tweens.Scale(piece, {1.25f, 0.78f, 1}, STEP, Ease::OutQuad);
    co_await WaitSeconds{STEP};
    tweens.Scale(piece, {0.86f, 1.16f, 1}, STEP, Ease::InOutQuad);
    co_await WaitSeconds{STEP};
    tweens.Scale(piece, {1, 1, 1}, 0.35f, Ease::OutElastic);
}

// Answers the renderer so that the caller can go on to set its colour, or reach the new object
// through it.
SpriteRenderer& AddSprite(World& world, GameObject* parent, const std::string& name, const std::string& picture,
                          glm::vec3 at, glm::vec2 size) {
    GameObject& o = world.CreateObject(name, parent);
    o.SetLocalPosition(at);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.m_Picture = picture;
    sprite.m_Size = size;
    return sprite;
}

TextRenderer& AddText(World& world, GameObject* parent, const std::string& name, const std::string& text, glm::vec3 at,
                      float height, glm::vec4 color, glm::vec4 outline) {
    GameObject& o = world.CreateObject(name, parent);
    o.SetLocalPosition(at);
    auto& label = o.AddComponent<TextRenderer>();
    label.m_Text = text;
    label.m_Height = height;
    label.m_Color = color;
    label.m_OutlineColor = outline;
    return label;
}

void BuildWobbleBoard(World& world, Scene&) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = {0.99f, 0.80f, 0.87f, 1};
    camera.m_CoverSideBars = false; // the background's art fills them

    // The background, its awning and its chocolate carried on past the design for a window of any shape.
    GameObject& background = world.CreateObject("Background");
    background.SetLocalPosition({0, 0, BACKGROUND_DEPTH});
    auto& backdrop = background.AddComponent<BackdropRenderer>();
    backdrop.m_Picture = "pictures/background.png";
    backdrop.m_Size = {2 * DESIGN_HALF_WIDTH, 2 * DESIGN_HALF_HEIGHT};

    GameObject& board = world.CreateObject("Board");
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            if (!IsCell(row, col)) continue;
            const std::string at = fmt::format("{}_{}", row, col);
            AddSprite(world, &board, "Rim_" + at, "pictures/cell_edge.png", CellCentre(row, col, RIM_DEPTH),
                      glm::vec2(CELL_SIZE * RIM_SCALE))
                .m_Color = {0x8c / 255.f, 0x41 / 255.f, 0x7b / 255.f, 1};
            AddSprite(world, &board, "Edge_" + at, "pictures/cell_edge.png", CellCentre(row, col, EDGE_DEPTH),
                      glm::vec2(CELL_SIZE * EDGE_SCALE));
            // Odd sums of row and column take the light picture and even ones the dark, which
            // gives a chequerboard. The extra 1 per cent makes neighbours overlap slightly, so
            // that no seam shows between them.
            AddSprite(world, &board, "Cell_" + at,
                      (row + col) % 2 ? "pictures/cell_light.png" : "pictures/cell_dark.png",
                      CellCentre(row, col, CELL_DEPTH), glm::vec2(CELL_SIZE * 1.01f));
        }
    for (int row = 0; row < BOARD_SIZE; ++row)
        for (int col = 0; col < BOARD_SIZE; ++col) {
            if (!IsCell(row, col)) continue;
            // One draw for each cell, row by row; cut corners draw nothing. Neighbours are not
            // compared, so runs of one colour can come up.
            const int colour = world.GameRandom().Range(0, COLOURS);
            auto& sprite = AddSprite(world, &board, fmt::format("Piece_{}_{}", row, col),
                                     fmt::format("pictures/piece_{}.png", colour), CellCentre(row, col, PIECE_DEPTH),
                                     glm::vec2(PIECE_SIZE));
            GameObject& piece = sprite.Object();
            auto& control = piece.AddComponent<Control>();
            // The tap area is the whole cell, 1.168, not the 1.1 of the picture, so the areas of
            // neighbouring pieces meet without gaps.
            control.m_Size = glm::vec2(CELL_SIZE);
            // The handler belongs to a component of the very piece it refers to. The sound is left
            // out when there is no sound manager; the wobble runs either way.
            control.m_OnClick = [&piece] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySwapCandy();
                piece.GetWorld().StartRoutine(piece, Wobble(piece));
            };
        }

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    const glm::vec4 white{1, 1, 1, 1}, berry{0.78f, 0.16f, 0.42f, 1};
    AddText(world, &canvas, "Title", "Wobblecrest", {0, 6.9f, 0}, 1.3f, white, berry);
    AddText(world, &canvas, "Subtitle", "Tap a cake to make it wobble", {0, 5.6f, 0}, 0.5f, berry, {1, 1, 1, 0.9f});
}

} // namespace

void RegisterWobbleBoard(World& world) {
    world.RegisterScene("WobbleBoard", BuildWobbleBoard);
}

} // namespace wc
