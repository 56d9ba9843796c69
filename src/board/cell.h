#pragma once
// One square of the board: its floor, the piece on it, the lock layer over that piece, and the links along which
// pieces fall. Cells are pooled under "Cell", one per grid slot, holes included.
#include "board/board_position.h"
#include "board/cell_look.h"
#include "board/cell_types.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class Tile;
class Cell;

// The lock layer over a cell's piece.
class UpperTile : public engine::Component {
public:
    Cell* m_CellOwner = nullptr;
    UpperTileType m_Type = UpperTileType::NONE;
    bool m_IsExploding = false;

    explicit UpperTile(const CellLook& look) : m_Look(&look) {}
    // Takes the kind and its picture (a net for WIRE_LOCK; the other kinds keep the layer's own picture).
    void SetUpperTile(UpperTileType type);
    UpperTileType Type() const { return m_Type; }

private:
    const CellLook* m_Look;
};

class Cell : public engine::Component {
public:
    static constexpr float LOCK_DEPTH = -0.6f; // the lock layer stands in front of the piece

    explicit Cell(const CellLook& look) : m_Look(&look) {}

    void Start() override;

    // Sets the floor and its pictures; making a cell a hole sends its piece back to its pool.
    void SetCell(CellType type);
    CellType cellType() const { return m_CellType; }
    void cellType(CellType type) { m_CellType = type; }
    BoardPosition Position() const { return m_Pos; }
    void SetPosition(BoardPosition pos) { m_Pos = pos; }
    Tile* GetTile() const { return m_Tile; }
    void SetTile(Tile* tile) { m_Tile = tile; }
    UpperTile* GetUpperTile() const { return m_UpperTile.Get(); }

    // Shows the floor picture when `empty` is true, hides it otherwise.
    void SetEmpty(bool empty);
    bool IsEmpty() const { return m_Tile == nullptr; }
    bool IsInvalid() const { return m_CellType == CellType::CELL_INVALID; }
    // Stops swaps and falls: a net, a hole, or a piece that cannot move.
    bool IsBlock() const;
    bool HasNetLock() const;
    bool IsAbleToShuffle() const;
    bool IsIce() const;
    bool IsCookie() const { return m_CellType == CellType::CELL_COOKIE; }
    bool IsGreenJelly() const { return m_CellType == CellType::CELL_GREEN_JELLY; }
    bool IsRedJelly() const { return m_CellType == CellType::CELL_RED_JELLY; }
    bool IsNormal() const { return m_CellType == CellType::CELL_NORMAL; }
    bool IsConvayor() const;
    // Moves (row, col) one step the way a conveyor floor points; other floors leave it.
    void GetConvayorNext(int& row, int& col) const;
    // Gives the cell a lock layer of that kind, or gives its layer the kind.
    // One hit on the cell: a net lock breaks, then the floor loses one layer (a cookie cracks, chocolate flies to an
    // order that wants it, ice thins, jelly goes); in a chicken run a bared floor turns to path.
    void Explode();
    void SetUpperTile(UpperTileType type);
    void RemoveUpperTile();
    bool IsSelectedInFomation() const { return m_SelectedInFomation; }
    void IsSelectedInFomation(bool v) { m_SelectedInFomation = v; }

    // The fall links: the cell below (or the portal entrance below an exit), and the diagonal cells below.
    Cell* Down() const { return m_DownCell; }
    void Down(Cell* c) { m_DownCell = c; }
    Cell* DownLeft() const { return m_DownLeftCell; }
    void DownLeft(Cell* c) { m_DownLeftCell = c; }
    Cell* DownRight() const { return m_DownRightCell; }
    void DownRight(Cell* c) { m_DownRightCell = c; }

    // What the cell shows: the floor picture ("" for none), and whether the checkerboard square shows and which.
    const std::string& FloorPicture() const;
    bool FloorShown() const;
    bool BackgroundShown() const;
    const std::string& BackgroundPicture() const;

private:
    engine::GameObject& Child(const char* name, float depth, int sortingOrder);

    const CellLook* m_Look;
    CellType m_CellType = CellType::CELL_NORMAL;
    BoardPosition m_Pos;
    Tile* m_Tile = nullptr;
    engine::Handle<UpperTile> m_UpperTile;
    bool m_SelectedInFomation = false;
    Cell* m_DownCell = nullptr;
    Cell* m_DownLeftCell = nullptr;
    Cell* m_DownRightCell = nullptr;
};

} // namespace wc
