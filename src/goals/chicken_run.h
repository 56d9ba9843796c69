#pragma once
// The board's chicken run, the end-of-move step of a chicken level: every chicken that a grass path leads to a house
// walks there step by step, trampling the pieces on her way, and at the house a chick is released for the goal
// keeper. A chicken walks only on grass (the floor every hit leaves in a chicken level) and reaches a house that
// stands next to her or next to a grass cell of her grass; neighbours are tried up, left, down, right, and only the
// four sides connect. The searches are sized to the board, whatever its shape.
//
// Lifetimes: the routines run on the board's move, which waits for them; a chicken is off her cell from the moment
// she sets off and goes back to the pool "Tile" once she is in, so the refill fills her cell meanwhile.
#include "board/board_position.h"
#include "engine/routine.h"

#include <vector>

namespace wc {

class Board;

// The chickens run, one at a time in row-major order, each scan followed by the refill-and-match pass, until a
// scan finds none that can reach a house (so the last pass only refills).
engine::Routine coReleaseChicken(Board& board);
// The chicken at (row, col) runs her path home and releases her chick there.
engine::Routine ChickenRunToTarget(Board& board, int row, int col);
// Whether a house can be reached from (row, col) over grass.
bool IsChickenCouldReachTarget(const Board& board, int row, int col);
// Whether no chicken is left that cannot reach a house (a board without chickens is done).
bool IsAllChickenReleased(const Board& board);
// The way home from (row, col) by the first house the search finds: the house first, the first step away from
// (row, col) last, (row, col) itself left out; empty when no house can be reached.
std::vector<BoardPosition> ChickenPathToTarget(const Board& board, int row, int col);

} // namespace wc
