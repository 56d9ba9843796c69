#pragma once
// Which fish the board lets go, and what a formation is worth to the fish: the board's side of the fish levels.
namespace wc {

class Board;
struct Fomation;

// Hands every fish whose whole block has lost its ice to the goal keeper, last listed first, and takes it off the
// board's list; each freed fish sounds the fish-collected cue. Run after every hit on a cell.
void CheckFishFree(Board& board);
// The formation's cells that stand on ice inside a fish's block, summed over the fish.
int GetFishScore(const Board& board, const Fomation& fm);

} // namespace wc
