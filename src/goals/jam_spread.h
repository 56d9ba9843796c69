#pragma once
// The jam's spread, an end-of-move step: after a move in which no jam exploded and no spider was hit, one cell next
// to the jam turns to jam, with a spider dropping in on it first. When the jam has no cell left to take, a spider on
// the board shoots its net and the jam is seeded next to a spider instead. A cell can be taken when it is on the
// board, has no net over it (chocolate does not protect it) and is empty or holds a piece the spiders may take.
// Neither jam nor spiders report to the goals.
//
// Lifetimes: the routines run on the board's move, which waits for them; the spider shown on the cell comes from the
// pool "Spider" and goes back to it before the cell turns.
#include "board/board_position.h"
#include "board/tile_type.h"
#include "engine/routine.h"

#include <vector>

namespace wc {

class Board;

// Turns one cell next to the jam to jam, or lets a spider seed it when there is none; at most one cell a move.
engine::Routine SpawnJamIfNeeded(Board& board);
// Turns one cell next to a spider (any spider on the board) to jam; nothing when no such cell can be taken.
engine::Routine SpawnRandomJam(Board& board);
// The cells, row by row from the top and each row from the left, that jam may take and that have a neighbour (up,
// down, left, right) on the board holding a piece of kind `beside`.
std::vector<BoardPosition> JamCandidates(const Board& board, TileType beside);

} // namespace wc
