#pragma once
// Boards with the jam's and the fountains' pieces, through the game's own goal keeper: the mode fixture's rows with
// more letters, and a way to read a board back as letters.
#include "goals/goal_types.h"
#include "goals/guest_mode.h"
#include "mode_fixture.h"
#include "scenes/jam_templates.h"
#include "scenes/piece_templates.h"

#include <string>
#include <vector>

namespace wc::testing {

class HazardFixture : public ModeFixture {
protected:
    static constexpr int OWN_COLOURS = 100; // from here on every '.' has a colour no other piece has

    HazardFixture() {
        AddPieceTemplates(m_TileLook); // the spider, the fountain and the rest with their animations
        SimplePool::Preload(JamTemplates().at("Spider"), 2, "Spider");
    }

    // An order level of these rows: the board fixture's letters, and 'j' jam, 'S' a spider, 'J' a jelly fountain,
    // 'g' a gift box, '|' a striped piece, 'L' a piece under a net, 'K' a piece under chocolate, 'k' a cream cake,
    // '.' a piece of a colour of its own (it matches nothing). No order takes a plain piece. Play starts (and the
    // board asks whether the level has ended) only when `start`.
    void Lay(const std::vector<std::string>& rows, std::vector<int> orders = {GIFT_BOXES}, bool start = false,
             int moves = 10) {
        std::vector<std::string> plain = rows;
        for (std::string& row : plain)
            for (char& mark : row)
                if (std::string("BOPGRYcxj_#N").find(mark) == std::string::npos) mark = '.';
        LevelTarget target = Target(LevelTargetType::ORDER, moves);
        target.m_TypeNeed = orders;
        target.m_Quantity = std::vector<int>(orders.size(), 1);
        Play(target, plain, false);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[std::size_t(r)].size()); ++c) {
                Cell& cell = At(r, c);
                Tile* piece = cell.GetTile();
                const int own = OWN_COLOURS + r * int(rows[0].size()) + c;
                switch (rows[std::size_t(r)][std::size_t(c)]) {
                case '.':
                    piece->SetTile(TileType::COLOR, own);
                    break;
                case 'S':
                    piece->SetTile(TileType::SPIDER, 0);
                    break;
                case 'J':
                    piece->SetTile(TileType::JELLY_SPLASH, 0);
                    break;
                case 'g':
                    piece->SetTile(TileType::GIFT_BOX, 3);
                    break;
                case '|':
                    piece->SetTile(TileType::VERTICAL, own);
                    break;
                case 'L':
                    piece->SetTile(TileType::COLOR, own);
                    cell.SetUpperTile(UpperTileType::WIRE_LOCK);
                    break;
                case 'K':
                    piece->SetTile(TileType::COLOR, own);
                    cell.SetUpperTile(UpperTileType::NUTELLA_LOCK);
                    break;
                case 'k':
                    piece->SetTile(TileType::CREAMCAKE_1, 0);
                    break;
                default:
                    break;
                }
            }
        if (start) {
            board().StartPlay();
            Steps(int(GuestMode::SET_UP_SECONDS * 60) + 2); // the order box shows its orders
        }
        Steps(1);
    }

    // The board as letters: 'j' jam, 'S' a spider, 'J' a fountain, 'g' a gift box, 'x' a bomb, '_' no piece, '#' a
    // hole, 'o' any other piece.
    std::vector<std::string> Letters() {
        std::vector<std::string> rows;
        for (int r = 0; r < board().Height(); ++r) {
            std::string row;
            for (int c = 0; c < board().Width(); ++c) {
                const Cell& cell = At(r, c);
                const Tile* piece = cell.GetTile();
                row += cell.IsInvalid()                          ? '#'
                       : !piece                                  ? '_'
                       : piece->IsJam()                          ? 'j'
                       : piece->IsSpider()                       ? 'S'
                       : piece->Type() == TileType::JELLY_SPLASH ? 'J'
                       : piece->IsGiftBox()                      ? 'g'
                       : piece->IsBomb()                         ? 'x'
                                                                 : 'o';
            }
            rows.push_back(row);
        }
        return rows;
    }
    int JamCount() {
        int jam = 0;
        for (const std::string& row : Letters())
            for (const char mark : row)
                jam += mark == 'j';
        return jam;
    }
    // Runs a routine on the board to its end; answers the frames it took, or -1 after ten seconds.
    int RunToEnd(engine::Routine routine) {
        const engine::RoutineHandle run = world.StartRoutine(board().Object(), std::move(routine));
        return StepsUntil([&] { return !run.IsRunning(); });
    }
    int Move(int rowA, int colA, int rowB, int colB) {
        return RunToEnd(board().SwapCell(At(rowA, colA), At(rowB, colB)));
    }

    static constexpr int GIFT_BOXES = int(OrderType::GIFT_BOX); // an order no plain piece serves
};

} // namespace wc::testing
