#pragma once
// The gift boxes' end-of-move step: every box that is not dazed hops to a neighbouring cell, trading places with
// the piece there. A box's hit points sit in its piece's colour field; a hit that leaves it standing dazes it for
// the pass of that move and the next one (the hit itself belongs to the piece's explosion). Directions are 0 up,
// 1 left, 2 down, 3 right.
//
// Lifetimes: the pass runs on the board's move, which waits for it; the hops run on the board's object side by side,
// started and not joined: the pass's closing half second covers them. A hop whose piece has gone back to its pool
// meanwhile stops touching it.
#include "engine/routine.h"

namespace wc {

class Board;
class Cell;

// One pass over the board, row by row: a dazed box comes to a little and stays; any other box hops towards one of
// its resting movable neighbours, drawn at random, or stays when it has none. A piece takes part in one hop at most
// a pass, however soon that hop lands.
engine::Routine coMoveAllGiftBox(Board& board);
// The box on `a` hops in `direction` to `b`, whose piece slides over to `a`, in half a second (a frame in the play
// test); then the two have traded cells.
engine::Routine coMoveSingleGiftBox(Board& board, Cell& a, Cell& b, int direction);

} // namespace wc
