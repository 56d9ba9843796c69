#pragma once
// The board's static vocabulary: the floor of a cell, the lock layer over its piece, and the in-level boosters.
// Level files store these as their integer values, so a value outside the named ones can still be held and
// written back.

namespace wc {

enum class CellType : int {
    CELL_INVALID = 0, // no square: a hole
    CELL_NORMAL = 1,
    CELL_ICE1 = 2,
    CELL_COOKIE = 3,
    CELL_NUTELLA = 4,
    CELL_ICE2 = 5,
    CELL_ICE3 = 6,
    CELL_GREEN_JELLY = 7,
    CELL_RED_JELLY = 8,
    CONVEYOR_UP = 9,
    CONVEYOR_DOWN = 10,
    CONVEYOR_LEFT = 11,
    CONVEYOR_RIGHT = 12,
    CELL_COOKIE1 = 13,
    CELL_RANDOM = 14,
    CELL_CHICKEN_PATH = 15,
};
constexpr int CELL_TYPE_COUNT = 16;

enum class UpperTileType : int {
    NONE = 0,
    WIRE_LOCK = 1,    // a net: the cell blocks swaps and falls until a hit removes it
    NUTELLA_LOCK = 2, // drawn, but neither blocks nor is ever removed
};
constexpr int UPPER_TILE_TYPE_COUNT = 3;

enum class BoosterType : int {
    BOOSTER_NONE = 0,
    BOOSTER_SINGLE = 1,
    BOOSTER_ROW = 2,
    BOOSTER_COLUMN = 3,
    BOOSTER_COLOR = 4,
};

} // namespace wc
