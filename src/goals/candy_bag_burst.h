#pragma once
// The candy bag's side of the board: a bag that bursts fills its four diagonal neighbours with plain pieces of its
// colour, which slide out of the bag's cell to their own. Only a neighbour that is on the board, is no hole and is
// empty or holds a plain, striped or wrapped piece takes one; the piece it held leaves a tenth of a second later.
// The bag reports nothing to the goals.
//
// Lifetimes: the new pieces come from the pool "Tile" and walk at once, with no one waiting for them; the pieces
// they replace go back to their pool through the board's delayed return.
#include "board/board_position.h"

namespace wc {

class Board;

// How long a replaced piece stays in view under the newcomer before it goes back to its pool.
inline constexpr float BAG_REPLACED_SECONDS = 0.1f;

// The burst of a bag of `color` (0 to 5) that stood at `bag`.
void BagSpawn(Board& board, BoardPosition bag, int color);

} // namespace wc
