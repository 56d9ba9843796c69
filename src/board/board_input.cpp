// The player's presses on the board: selecting a piece, swapping it with a neighbour by a second tap or a drag,
// using an armed booster; the test a swap must pass; the wobble of a refused one; the developer autoplay.
#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "engine/input.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"

#include <cmath>

namespace wc {

namespace {

constexpr float REFUSED_SWAP_SECONDS = 0.5f;
constexpr float FRAME_DEPTH = -1; // the selection frame, in front of the cell

bool IsNeighbour(const Cell& a, const Cell& b) {
    return std::abs(a.Position().row() - b.Position().row()) + std::abs(a.Position().col() - b.Position().col()) == 1;
}

} // namespace

bool Board::InputOpen() const {
    const MissionManager* goals = GameManager::CurrentMissionMgr();
    return m_CanMove && !m_EditorMode && !m_LevelEnded && m_LevelStarted && !m_BoardLockedDuringBoost &&
           !m_BoardLockedDuringMove && goals && goals->IsMovesLeft();
}

bool Board::CanSwapFrom(const Cell* selected) const {
    return InputOpen() && selected && selected->GetTile() && !selected->IsBlock();
}

void Board::DropSelection() {
    SetFXSelect(false, nullptr, false);
    m_SelectedCell = nullptr;
    m_IsTouching = false;
}

void Board::Update(float deltaTime) {
    engine::Input& input = GetWorld().GetInput();
    // 1. A press.
    if (input.PointerDown() && InputOpen() && !input.IsPointerOverControl()) {
        const glm::vec3 point = input.PointerWorld();
        Cell* cell = GetCellByPosition(point);
        if (m_IsBoostSelected) {
            // An armed booster takes a press on a cell that is no hole; the colour booster only one on a candy.
            const Tile* tile = cell ? cell->GetTile() : nullptr;
            if (cell && !cell->IsInvalid() &&
                (m_CurrentBoost != BoosterType::BOOSTER_COLOR || (tile && tile->IsReplaceAbleByCandyBag()))) {
                m_IsBoostSelected = false;
                // The frame first: a use that finds nothing to do ends at once, and hides it as it ends.
                SetFXSelect(true, cell, true);
                GetWorld().StartRoutine(Object(), OnUseBoost(*cell));
            }
        } else if (cell && !cell->IsBlock() && cell->GetTile()) {
            if (!m_SelectedCell || !IsNeighbour(*m_SelectedCell, *cell)) {
                m_IsTouching = true;
                m_TouchStartPos = point;
                m_SelectedCell = cell;
                SetFXSelect(true, cell, false);
            } else if (!CanSwapFrom(m_SelectedCell)) {
                DropSelection(); // the selected piece has gone (a booster took it)
            } else {
                Cell& selected = *m_SelectedCell;
                if (selected.Position().row() == cell->Position().row()) {
                    if (selected.Position().col() < cell->Position().col())
                        MoveCellRight(selected);
                    else
                        MoveCellLeft(selected);
                } else if (selected.Position().row() < cell->Position().row()) {
                    MoveCellDown(selected);
                } else {
                    MoveCellUp(selected);
                }
                SetFXSelect(false, nullptr, false);
                m_SelectedCell = nullptr;
                m_IsTouching = false;
            }
        }
    }
    // 2. A drag.
    if (m_IsTouching) {
        const glm::vec3 d = input.PointerWorld() - m_TouchStartPos;
        if (input.PointerUp() || !input.PointerHeld()) {
            m_IsTouching = false; // the selection stays: a press on a neighbour swaps
        } else if (glm::length(glm::vec2(d)) > m_CellSize * 0.5f && !CanSwapFrom(m_SelectedCell)) {
            // The press was taken while the board was open; a move, a booster or the level's end has come since.
            DropSelection();
        } else if (glm::length(glm::vec2(d)) > m_CellSize * 0.5f) {
            Cell& selected = *m_SelectedCell;
            if (std::abs(d.x) > std::abs(d.y)) {
                if (d.x > 0)
                    MoveCellRight(selected);
                else
                    MoveCellLeft(selected);
            } else if (d.y > 0) {
                MoveCellUp(selected);
            } else {
                MoveCellDown(selected);
            }
            SetFXSelect(false, nullptr, false);
            m_IsTouching = false;
            m_SelectedCell = nullptr;
        }
    }
    // 3. The developer autoplay.
    if (m_AutoPlay && InputOpen()) AutoMove();
    // 4. The idle board's hint timer and end-of-level check.
    if (!m_IsPlaytest && m_CanMove && m_FishFlying == 0 && !m_EditorMode && m_LevelStarted && !m_LevelEnded &&
        !m_BoardLockedDuringBoost && !m_BoardLockedDuringMove) {
        UpdateSuggestMove(deltaTime);
        CheckEndGame();
    }
    // 5. The push waves.
    SimulateForce(deltaTime);
}

Cell* Board::GetCellByPosition(glm::vec3 point) const {
    const glm::vec3 d = point - GetTopLeftTilePosition();
    const float h = m_CellSize / 2;
    // In cells from the top-left corner; a point beyond the board (as far as no whole number reaches, or no
    // number at all) is turned away before it becomes a row or a column.
    const float x = (d.x + h) / m_CellSize, y = (h - d.y) / m_CellSize;
    if (!(x > 0) || !(y > 0) || !(x < float(m_Width)) || !(y < float(m_Height))) return nullptr;
    return GetCellByRowAndColumn(int(std::floor(y)), int(std::floor(x)));
}

void Board::SetFXSelect(bool show, Cell* cell, bool /*isBoost*/) {
    engine::GameObject* frame = m_FXSelect.Get();
    if (!frame && show && cell && m_Templates.selectFrame.build)
        m_FXSelect = (frame = &GetWorld().Instantiate(m_Templates.selectFrame, nullptr, {}))->Self();
    if (!frame) return;
    if (!show || !cell) {
        frame->SetActive(false);
        return;
    }
    frame->SetParent(&cell->Object());
    frame->SetPosition(cell->Object().Position() + glm::vec3(0, 0, FRAME_DEPTH));
    frame->SetLocalScale({1, 1, 1});
    frame->SetLocalRotation(0);
    frame->SetActive(true);
}

namespace {

// Swaps the cell with its neighbour that way when the swap makes something, or wobbles the two pieces.
bool TrySwap(Board& board, Cell& cell, int dRow, int dCol, engine::Routine (Board::*bounce)(Cell&, Cell&)) {
    const int row = cell.Position().row() + dRow, col = cell.Position().col() + dCol;
    if (row < 0 || col < 0 || row >= board.Height() || col >= board.Width()) return false;
    Cell* next = board.GetCellByRowAndColumn(row, col);
    if (!next || !next->GetTile() || next->IsBlock()) return false;
    if (board.IsGoodMove(cell, *next))
        board.GetWorld().StartRoutine(board.Object(), board.SwapCell(cell, *next));
    else
        board.GetWorld().StartRoutine(board.Object(), (board.*bounce)(cell, *next));
    return false;
}

} // namespace

bool Board::MoveCellUp(Cell& cell) {
    return TrySwap(*this, cell, -1, 0, &Board::BounceBackUp);
}
bool Board::MoveCellDown(Cell& cell) {
    return TrySwap(*this, cell, 1, 0, &Board::BounceBackDown);
}
bool Board::MoveCellLeft(Cell& cell) {
    return TrySwap(*this, cell, 0, -1, &Board::BounceBackLeft);
}
bool Board::MoveCellRight(Cell& cell) {
    return TrySwap(*this, cell, 0, 1, &Board::BounceBackRight);
}

bool Board::IsGoodMove(Cell& a, Cell& b) {
    for (const auto& handle : m_CellMat)
        if (Cell* c = handle.Get()) c->IsSelectedInFomation(false);
    if (a.GetTile() && b.GetTile() && IsCombo(*a.GetTile(), *b.GetTile())) return true;
    return TrialLineCells(a, b) > 0;
}

int Board::TrialLineCells(Cell& a, Cell& b) {
    SwapCellLogic(a, b);
    Fomation first, second; // the second search runs with the marks the first left
    GetNoneSquareFormationFromCell(*this, a.Position().row(), a.Position().col(), first, nullptr, nullptr);
    GetNoneSquareFormationFromCell(*this, b.Position().row(), b.Position().col(), second, nullptr, nullptr);
    SwapCellLogic(a, b);
    return (first.m_Valid ? int(first.m_CellList.size()) : 0) + (second.m_Valid ? int(second.m_CellList.size()) : 0);
}

namespace {

// The refused swap's wobble: each piece towards the other, the board held for half a second.
engine::Routine Bounce(bool& canMove, bool& anchorBlocked, Tile* a, Tile* b, void (Tile::*aMiss)(),
                       void (Tile::*bMiss)()) {
    canMove = false;
    anchorBlocked = true;
    if (a) (a->*aMiss)();
    if (b) (b->*bMiss)();
    co_await engine::WaitSeconds{REFUSED_SWAP_SECONDS};
    anchorBlocked = false;
    canMove = true;
}

} // namespace

engine::Routine Board::BounceBackUp(Cell& a, Cell& b) {
    return Bounce(m_CanMove, m_IsBlockTileAnchorForce, a.GetTile(), b.GetTile(), &Tile::PlayMissUp,
                  &Tile::PlayMissDown);
}
engine::Routine Board::BounceBackDown(Cell& a, Cell& b) {
    return Bounce(m_CanMove, m_IsBlockTileAnchorForce, a.GetTile(), b.GetTile(), &Tile::PlayMissDown,
                  &Tile::PlayMissUp);
}
engine::Routine Board::BounceBackLeft(Cell& a, Cell& b) {
    return Bounce(m_CanMove, m_IsBlockTileAnchorForce, a.GetTile(), b.GetTile(), &Tile::PlayMissLeft,
                  &Tile::PlayMissRight);
}
engine::Routine Board::BounceBackRight(Cell& a, Cell& b) {
    return Bounce(m_CanMove, m_IsBlockTileAnchorForce, a.GetTile(), b.GetTile(), &Tile::PlayMissRight,
                  &Tile::PlayMissLeft);
}

void Board::AutoMove() {
    for (const auto& handle : m_CellMat)
        if (Cell* c = handle.Get()) c->IsSelectedInFomation(false);
    static constexpr int NEIGHBOURS[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}}; // left, up, right, down
    Cell* bestA = nullptr;
    Cell* bestB = nullptr;
    int best = 0;
    for (int row = m_Height - 1; row >= 0; --row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            if (!cell || !cell->GetTile()) continue;
            for (const auto& n : NEIGHBOURS) {
                const int r = row + n[0], c = col + n[1];
                if (r < 0 || c < 0 || r >= m_Height || c >= m_Width) continue;
                Cell* next = GetCellByRowAndColumn(r, c);
                if (!next || next->IsInvalid() || !next->GetTile()) continue;
                if (IsCombo(*cell->GetTile(), *next->GetTile())) {
                    GetWorld().StartRoutine(Object(), SwapCell(*cell, *next));
                    return;
                }
                const int count = TrialLineCells(*cell, *next);
                if (count > best) {
                    best = count;
                    bestA = cell;
                    bestB = next;
                }
            }
        }
    if (bestA) GetWorld().StartRoutine(Object(), SwapCell(*bestA, *bestB));
}

} // namespace wc
