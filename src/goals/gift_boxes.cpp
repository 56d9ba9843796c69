#include "goals/gift_boxes.h"

#include "board/board.h"
#include "board/cell.h"
#include "board/gift_box.h"
#include "board/tile.h"
#include "core/global_config.h"
#include "engine/random.h"
#include "engine/world.h"

#include <algorithm>
#include <array>
#include <vector>

namespace wc {

namespace {

// Index 0 up, 1 left, 2 down, 3 right.
constexpr std::array<int, 4> ROW_STEP{-1, 0, 1, 0};
constexpr std::array<int, 4> COL_STEP{0, -1, 0, 1};
constexpr float HOP_SPEED = 2;             // the hop's progress a second: half a second
constexpr float AFTER_HOPS_SECONDS = 0.5f; // the pass's wait that covers the hops it started

glm::vec3 RestOn(const Cell& cell) {
    return cell.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
}

} // namespace

engine::Routine coMoveAllGiftBox(Board& board) {
    // The pieces that have hopped in this pass count as moving to its end, however soon their hops land: a hop in
    // the play test takes a frame, and one on a slow machine a handful, so without this a box that hopped right or
    // down would hop again from its new cell.
    std::vector<const Tile*> hopped;
    const auto resting = [&hopped](const Tile& piece) {
        return !piece.IsMoving() && std::find(hopped.begin(), hopped.end(), &piece) == hopped.end();
    };
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            Cell* cell = board.GetCellByRowAndColumn(row, col);
            Tile* box = cell ? cell->GetTile() : nullptr;
            if (!box || !box->IsGiftBox() || !resting(*box)) continue;
            if (box->IsStunning()) {
                box->RemoveStun();
                continue;
            }
            std::vector<int> ways;
            for (int way = 0; way < int(ROW_STEP.size()); ++way) {
                const int r = row + ROW_STEP[std::size_t(way)], c = col + COL_STEP[std::size_t(way)];
                if (!board.IsBoardPositionValid(r, c)) continue;
                const Tile* piece = board.GetCellByRowAndColumn(r, c)->GetTile();
                if (piece && piece->IsMoveable() && resting(*piece)) ways.push_back(way);
            }
            if (ways.empty()) continue;
            const int way = ways[std::size_t(board.GetWorld().GameRandom().Range(0, int(ways.size())))];
            Cell& next =
                *board.GetCellByRowAndColumn(row + ROW_STEP[std::size_t(way)], col + COL_STEP[std::size_t(way)]);
            hopped.push_back(box);
            hopped.push_back(next.GetTile());
            board.GetWorld().StartRoutine(board.Object(), coMoveSingleGiftBox(board, *cell, next, way));
            co_await engine::NextFrame{};
        }
    if (!hopped.empty()) co_await engine::WaitSeconds{AFTER_HOPS_SECONDS};
    co_await engine::NextFrame{};
}

engine::Routine coMoveSingleGiftBox(Board& board, Cell& a, Cell& b, int direction) {
    board.SetMoveCells(&a, &b);
    Tile* boxPiece = a.GetTile();
    Tile* otherPiece = b.GetTile();
    if (!boxPiece || !otherPiece) co_return;
    const engine::Handle<Tile> box = engine::MakeHandle(*boxPiece);
    const engine::Handle<Tile> other = engine::MakeHandle(*otherPiece);
    const glm::vec3 from = RestOn(a), to = RestOn(b);
    for (Tile* piece : {boxPiece, otherPiece})
        piece->IsMoving(true);
    boxPiece->Object().SetPosition(from);
    otherPiece->Object().SetPosition(to);
    if (GiftBox* view = boxPiece->GetGiftBox()) view->StartRun(direction);
    float progress = 0;
    while (progress < 1) {
        progress += board.IsPlaytest() ? 1 : HOP_SPEED * board.GetWorld().Time().deltaTime;
        const float k = std::min(progress, 1.f);
        if (!box || !other) co_return;
        box->Object().SetPosition(from + (to - from) * k);
        other->Object().SetPosition(to + (from - to) * k);
        co_await engine::NextFrame{};
    }
    if (!box || !other) co_return;
    if (GiftBox* view = box->GetGiftBox()) view->StopRun();
    a.SetTile(other.Get());
    other->SetCellOwner(&a);
    b.SetTile(box.Get());
    box->SetCellOwner(&b);
    box->IsMoving(false);
    other->IsMoving(false);
}

} // namespace wc
