#pragma once
// A scripted player through the driver: it reads the board from the driver's state and plays the swap that serves
// the level best by a simple count, as a player who looks one move ahead would. Level tuning and the tests that
// play a level to its end both use it.
#include "tests/driver/driver.h"

#include <array>
#include <nlohmann/json.hpp>
#include <vector>

namespace wc::test {

// The swaps (row, col, row, col) that line up three or more plain or striped pieces, best first: longer lines, lines
// over the goal's cells (cookies, ice, the cells under a fairy, which let her fall) and lines of colours still
// ordered come first, and a bomb or two specials swapped first of all. `state` is the driver's reply to "state".
std::vector<std::array<int, 4>> RankedSwaps(const nlohmann::json& state);

// Plays the best swap that the board takes as a move, and waits until the board settles; false when the board takes
// none of them.
bool PlayBestMove(Driver& driver);

} // namespace wc::test
