#pragma once
// The green jelly of a jelly fountain: each hit on a fountain sends one green jelly from it to the order that still
// wants one, turning as it flies, and the order counts it when it lands. With no such order nothing is made.
//
// Lifetimes: the flight runs on the jelly's own piece (from the pool "Tile", back to it on landing) and is counted in
// the board's pieces in flight, which keeps the end of the level waiting until it lands; the routine itself ends a
// frame after the jelly set off, not when it lands.
#include "engine/routine.h"

#include <glm/vec3.hpp>

namespace wc {

class Board;

// Sends a green jelly from `start` to the goal that reserves one, if any, then waits a frame.
engine::Routine SpawnRandomJelly(Board& board, glm::vec3 start);

} // namespace wc
