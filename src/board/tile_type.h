#pragma once
// The piece kinds. Level files store these numbers; the colour field of a piece is 0 blue, 1 orange, 2 purple,
// 3 green, 4 red, 5 yellow, 6 for a chocolate ball and -1 for none, and for a few kinds holds something else (the
// Cheshire's countdown, a gift box's hit points, a candy bag's colour).

namespace wc {

enum class TileType : int {
    RANDOM = -1, // a plain piece whose colour is chosen when the board is built
    NONE = 0,
    COLOR = 1,
    VERTICAL = 2,  // striped: sweeps its column
    HORIZONAL = 3, // striped: sweeps its row
    WRAPPED = 4,
    BOMB = 5,
    NUTELLA = 6,
    BUTTERFLY = 7,
    JELLY_SPLASH = 8,
    ICE_CUBE1 = 9,
    ICE_CUBE2 = 10,
    ICE_CUBE3 = 11,
    ICE_CUBE4 = 12,
    JAM = 13,
    CREAMCAKE_1 = 14,
    CREAMCAKE_2 = 15,
    CREAMCAKE_3 = 16,
    CANDYBAG = 17,
    CHESIRE = 18,
    CHOCOLATE = 19,
    SPIDER = 20,
    CHOCOLATE_BALL = 21,
    FAIRY = 22,
    GREEN_JELLY = 23,
    CHICKEN = 24,
    CHICKEN_TARGET = 25,
    CHICKEN_FLY = 26,
    COLOR_RUN = 27,
    GIFT_BOX = 28,
};

constexpr int TILE_TYPE_FIRST = int(TileType::RANDOM); // the kinds a level file may hold, RANDOM to GIFT_BOX
constexpr int TILE_TYPE_LAST = int(TileType::GIFT_BOX);
constexpr int COLOUR_COUNT = 6;          // the plain colours 0 to 5
constexpr int CHOCOLATE_BALL_COLOUR = 6; // chocolate balls match only each other
constexpr int NO_COLOUR = -1;

} // namespace wc
