#pragma once
// A headless play scene with a board, its pools and plain templates, and boards drawn as rows of letters.
#include "board/board.h"
#include "board/tile.h"
#include "core/simple_pool.h"
#include "tests/core/core_test_support.h"

#include <string>
#include <type_traits>
#include <vector>

namespace wc::testing {

template <class T, class Look> engine::Template ComponentTemplate(const char* name, const Look& look) {
    return {name, [name, &look](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& o = w.CreateObject(name, parent);
                if constexpr (std::is_constructible_v<T, const Look&>) {
                    o.AddComponent<T>(look);
                } else {
                    (void)look;
                    o.AddComponent<T>();
                }
                return o;
            }};
}

class BoardFixture : public RunTest {
protected:
    BoardFixture() {
        Board::Templates& t = m_Templates;
        t.cell = ComponentTemplate<Cell>("Cell", m_CellLook);
        t.tile = ComponentTemplate<Tile>("Tile", m_TileLook);
        t.border = ComponentTemplate<CellBorder>("Border piece", m_FixtureLook);
        t.fish = ComponentTemplate<Fish>("Fish", m_FixtureLook);
        t.way = ComponentTemplate<Way>("Way", m_FixtureLook);
        t.spawner = ComponentTemplate<Spawner>("Spawner", m_FixtureLook);
        t.saveZone = ComponentTemplate<SaveZone>("SaveZone", m_FixtureLook);
        t.convayor = ComponentTemplate<Convayor>("Convayor", m_FixtureLook);
        t.startBoost = ComponentTemplate<StartBoost>("StartBoost", m_FixtureLook);
        t.pooled.emplace(
            "Cookie",
            engine::Template{"Cookie", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                 return w.CreateObject("Cookie", parent);
                             }});
        Load("PlayScene", [this, t](engine::World& w, engine::Scene&) {
            m_Board = &w.CreateObject("Board").AddComponent<Board>(t);
        });
        SimplePool::Preload(t.cell, 81, "Cell");
        SimplePool::Preload(t.tile, 81, "Tile");
        Steps(1); // the board starts: with no game manager it plays the random board, which each test replaces
    }
    Board& board() { return *m_Board; }
    Cell& At(int row, int col) { return *board().GetCellByRowAndColumn(row, col); }

    // Draws a board: "BOPGRY" plain pieces of colours 0 to 5, 'c' a chocolate ball, 'x' a colour bomb, 'j' jam,
    // '_' an empty cell, '#' a hole, 'N' a netted empty cell, '.' a plain piece of a colour no letter uses (9).
    void Draw(const std::vector<std::string>& rows) {
        board().CreateRandomBoard(int(rows[0].size()), int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
                const char mark = rows[std::size_t(r)][std::size_t(c)];
                Cell& cell = At(r, c);
                Tile* tile = cell.GetTile();
                const auto colour = std::string("BOPGRY").find(mark);
                if (colour != std::string::npos) tile->SetTile(TileType::COLOR, int(colour));
                if (mark == '.') tile->SetTile(TileType::COLOR, 9);
                if (mark == 'c') tile->SetTile(TileType::CHOCOLATE_BALL, 0);
                if (mark == 'x') tile->SetTile(TileType::BOMB, 0);
                if (mark == 'j') tile->SetTile(TileType::JAM, 0);
                if (mark == '#') cell.SetCell(CellType::CELL_INVALID);
                if ((mark == '_' || mark == 'N') && tile) {
                    SimplePool::Despawn(tile->Object());
                    cell.SetTile(nullptr);
                }
                if (mark == 'N') cell.SetUpperTile(UpperTileType::WIRE_LOCK);
            }
        board().CreateCellMapping();
    }

    Board::Templates m_Templates;
    CellLook m_CellLook;
    TileLook m_TileLook;
    FixtureLook m_FixtureLook;
    Board* m_Board = nullptr;
};

} // namespace wc::testing
