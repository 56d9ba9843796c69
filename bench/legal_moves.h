#pragma once
// The swaps a player could make on a board at rest, for the figures that play moves.
#include <utility>
#include <vector>

namespace wc {
class Board;
class Cell;
} // namespace wc

namespace wc::bench {

// Every neighbour pair of movable pieces whose swap the board accepts, each pair once, from the top row down.
std::vector<std::pair<Cell*, Cell*>> LegalMoves(Board& board);

} // namespace wc::bench
