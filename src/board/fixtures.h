#pragma once
// What stands on cells besides pieces: spawners, portal ends, save zones, conveyor belts, the editor's start-boost
// markers, and the border pieces drawn round the playable area. The board makes them when it builds a level and
// destroys them when it releases it.
#include "board/board_position.h"
#include "board/fixture_look.h"
#include "engine/object.h"

#include <array>
#include <optional>

namespace wc {

// A cell where new pieces enter; its id picks its drop rule, and shows on it.
class Spawner : public engine::Component {
public:
    explicit Spawner(const FixtureLook& look) : m_Look(&look) {}
    void SetID(int id);
    int ID() const { return m_ID; }
    void ID(int id) { m_ID = id; }
    BoardPosition Position() const { return m_Pos; }
    void Position(BoardPosition p) { m_Pos = p; }
    bool Visible() const { return m_Visible; }
    void Visible(bool v) { m_Visible = v; }

private:
    const FixtureLook* m_Look;
    BoardPosition m_Pos;
    int m_ID = 0;
    bool m_Visible = true;
};

// One end of a portal: an exit (pieces leave the board there) or an entrance (they come back there).
class Way : public engine::Component {
public:
    explicit Way(const FixtureLook& look) : m_Look(&look) {}
    void SetID(int id, bool isout, bool visible);
    int ID() const { return m_ID; }
    bool IsOut() const { return m_IsOut; }
    bool Visible() const { return m_Visible; }
    BoardPosition Position() const { return m_Pos; }
    void Position(BoardPosition p) { m_Pos = p; }

private:
    const FixtureLook* m_Look;
    BoardPosition m_Pos;
    int m_ID = 0;
    bool m_IsOut = false;
    bool m_Visible = true;
};

// A cell where a falling fairy leaves the board.
class SaveZone : public engine::Component {
public:
    SaveZone() = default;
    explicit SaveZone(const FixtureLook& look) : m_Look(&look) {}
    void Start() override;
    BoardPosition Position() const { return m_Pos; }
    void Position(BoardPosition p) { m_Pos = p; }
    bool Visible() const { return m_Visible; }
    void Visible(bool v) { m_Visible = v; }

private:
    const FixtureLook* m_Look = nullptr;
    BoardPosition m_Pos;
    bool m_Visible = true;
};

// A conveyor cell: the direction its pieces come from and the one they go to (1 left, 2 up, 3 right, 4 down).
class Convayor : public engine::Component {
public:
    explicit Convayor(const FixtureLook& look) : m_Look(&look) {}
    // Stores both directions and picks the belt picture, its flips and its turn.
    void SetConvayor(int prev, int next);
    int Prev() const { return m_Prev; }
    int Next() const { return m_Next; }
    BoardPosition Position() const { return m_Pos; }
    void Position(BoardPosition p) { m_Pos = p; }

private:
    const FixtureLook* m_Look;
    BoardPosition m_Pos;
    int m_Prev = 0;
    int m_Next = 0;
};

// The editor's marker of a pre-placed boost: type 1 to 3 and a direction 0 left, 1 up, 2 right, 3 down.
class StartBoost : public engine::Component {
public:
    explicit StartBoost(const FixtureLook& look) : m_Look(&look) {}
    // Stores both as given (the editor writes them back unchanged); the picture and the arrow show only for the
    // types and directions that have them.
    void SetType(int type, int direction);
    int Type() const { return m_Type; }
    void Type(int type) { m_Type = type; }
    int Direction() const { return m_Direction; }
    void Direction(int direction) { m_Direction = direction; }
    BoardPosition Position() const { return m_Pos; }
    void Position(BoardPosition p) { m_Pos = p; }
    BoardPosition Position2() const { return m_Pos2; }
    void Position2(BoardPosition p) { m_Pos2 = p; }
    // The arrow shown, or -1.
    int ShownArrow() const { return m_ShownArrow; }

private:
    const FixtureLook* m_Look;
    BoardPosition m_Pos, m_Pos2;
    int m_Type = 0;
    int m_Direction = 0;
    int m_ShownArrow = -1;
};

// The shape of a fish's picture.
enum class FishSize { SQUARE11 = 0, RECT12 = 1, SQUARE22 = 2, RECT23 = 3 };

// A block size there is a fish picture for: the picture's shape, which of the look's pictures, and its turn.
struct FishShape {
    FishSize size;
    int sprite;
    float rotation;
};
// 1 by 1, 2 by 1, 1 by 2, 3 by 2, 2 by 3 and any square; none for other sizes.
std::optional<FishShape> FishShapeOf(int width, int height);

// A fish frozen under a block of width by height cells, anchored at its top-left cell.
class Fish : public engine::Component {
public:
    explicit Fish(const FixtureLook& look) : m_Look(&look) {}
    // Stores the size, and picks the picture and its turn for the shapes there are pictures of.
    void SetSize(int width, int height);
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    FishSize Size() const { return m_Size; }
    BoardPosition Position() const { return m_Pos; }
    void Position(BoardPosition p) { m_Pos = p; }

private:
    const FixtureLook* m_Look;
    int m_Width = 0;
    int m_Height = 0;
    BoardPosition m_Pos;
    FishSize m_Size = FishSize::SQUARE11;
};

// One border piece along a side of a cell, made of a left and a right end.
class CellBorder : public engine::Component {
public:
    enum End { OUTER_CORNER = 0, INNER_TURN = 1, STRAIGHT = 2 };
    explicit CellBorder(const FixtureLook& look) : m_Look(&look) {}
    void SetSprite(int l, int r);

private:
    const FixtureLook* m_Look;
};

} // namespace wc
