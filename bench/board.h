#pragma once
// The board every figure measures, shared by our frames and their floors so that both do exactly the same work: a
// 9 by 9 grid of cells, a piece resting on each, pieces easing back to their cells after every move, and short
// walks down that keep about as many routines running as a busy board has.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace wc::bench {

constexpr int BOARD_SIDE = 9;
constexpr int BOARD_CELLS = BOARD_SIDE * BOARD_SIDE;
constexpr float CELL_UNITS = 1.16f;     // a cell's side in world units (116 pixels of the 1080 by 1920 design)
constexpr float BOARD_CENTRE_Y = -2.2f; // the board sits in the lower part of the portrait screen

// How fast a piece closes on its cell: the share of the gap it closes per second, for small steps.
constexpr float EASE_RATE = 10;
// Each frame one walk starts; a walk lasts this many frames, so this many run at any time.
constexpr int WALK_FRAMES = 20;
// How far a walk moves its piece down in one frame, in world units.
constexpr float WALK_STEP = 0.1f;
constexpr double FRAME_SECONDS = 1.0 / 60.0;

// The centre of the cell at that row (0 at the top) and column (0 at the left), in world units.
constexpr glm::vec3 CellCentre(int row, int column) {
    const float middle = float(BOARD_SIDE - 1) / 2;
    return {(float(column) - middle) * CELL_UNITS, BOARD_CENTRE_Y + (middle - float(row)) * CELL_UNITS, 0};
}

// Where a piece at `at` stands after easing for `deltaTime` towards `anchor` (pieces move in the board's plane).
inline glm::vec2 EaseTowards(glm::vec2 at, glm::vec2 anchor, float deltaTime) {
    return at + (anchor - at) * (deltaTime * EASE_RATE);
}

} // namespace wc::bench
