#pragma once
// The chocolate hazard's side of the board: a chocolate piece that explodes pours chocolate floor over the 3 by 3
// block around its cell, a chocolate ball over its own cell alone. Each chocolate floor counts towards a chocolate
// order once a hit peels it (the cell's hit does that); the pieces on the floors stay where they are.
//
// Lifetimes: the spread effect comes from the pool "FxNutella" and the board takes it back half a second later.
#include "board/board_position.h"

namespace wc {

class Board;

// The pool of the spread effect, and how long it stays out.
inline constexpr const char* CHOCOLATE_SPREAD_POOL = "FxNutella";
inline constexpr float CHOCOLATE_SPREAD_SECONDS = 0.5f;
// The spread effect's animator state, played as it is placed (not in the play test).
inline constexpr const char* CHOCOLATE_SPREAD_STATE = "Spread";
// The cell animator's state that shows a floor just turned to chocolate.
inline constexpr const char* CHOCOLATE_APPEAR_STATE = "chocolateAppear";
// The spread effect is drawn for the 3 by 3 block; a chocolate ball's covers one cell and is drawn this much smaller.
inline constexpr float SMALL_SPREAD_SCALE = 0.42f;

// Chocolate floor on every valid cell of the 3 by 3 block centred on `centre` that lies on the board. In a cookie
// level the cookie floors stay as they are: chocolate must not take a cookie the level still needs.
void MakeNutellaSquare(Board& board, BoardPosition centre);
// The same for the cell at `centre` alone.
void MakeNutellaSquareSmall(Board& board, BoardPosition centre);

} // namespace wc
