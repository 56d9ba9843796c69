#pragma once
// The end-of-move step of the Cheshire pieces: each whose countdown has run out explodes and flies off the top of
// the board, where its landing starts the Cheshire sub-mode; the holes it leaves are refilled and matched.
//
// Lifetimes: the routine runs on the board's move, which waits for it but not for the flights; those hold back the
// end-of-level test through the board's count of pieces in flight.
#include "engine/routine.h"

#include <glm/vec3.hpp>

namespace wc {

class Board;

// Where on the screen an expired Cheshire flies: the point (0, 7) of the view, over the order box.
inline constexpr glm::vec3 CHESHIRE_FLIGHT_TARGET{0, 7, 0};

// Sets off every Cheshire whose countdown is exactly 0, row by row; when any went, refills and matches until a pass
// finds nothing. Ends a frame later.
engine::Routine CheckCheshireExplode(Board& board);

} // namespace wc
