/*
 * Lists the swaps open on a board by pairing each movable cell with its right and lower neighbours
 * and asking the board about each pair.
 */
#include "legal_moves.h"

#include "board/board.h"

namespace wc::bench {

namespace {

bool Movable(const Board& board, int row, int col) {
    // The position is checked first, so no cell is looked up outside the board.
    return board.IsBoardPositionValid(row, col) && board.GetCellByRowAndColumn(row, col)->GetTile() &&
           !board.GetCellByRowAndColumn(row, col)->IsBlock();
}

} // namespace

std::vector<std::pair<Cell*, Cell*>> LegalMoves(Board& board) {
    std::vector<std::pair<Cell*, Cell*>> moves;
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            if (!Movable(board, row, col)) continue;
            Cell& cell = *board.GetCellByRowAndColumn(row, col);
            // Looking only right and down finds each pair once: (2,3) with (2,4) comes up from
            // (2,3), never from (2,4).
            for (const auto [r, c] : {std::pair(row, col + 1), std::pair(row + 1, col)})
                if (Movable(board, r, c) && board.IsGoodMove(cell, *board.GetCellByRowAndColumn(r, c)))
                    moves.emplace_back(&cell, board.GetCellByRowAndColumn(r, c));
        }
    return moves;
}

} // namespace wc::bench
