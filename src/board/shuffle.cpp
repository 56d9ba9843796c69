// The shuffle, for a board left with no good move: the plain pieces leave their cells, three of one colour are given
// the cells of a ready-made move where the board has three of a colour and a fitting pattern of cells, the others
// are dealt out at random, and all fly to a point below the board and back out to their new cells. Also the
// reshuffle that the board runs until it has a good move, and the Cheshires' countdown at each move.
#include "board/board.h"
#include "board/tile.h"
#include "core/global_config.h"
#include "core/routine_waiter.h"
#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/world.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <spdlog/spdlog.h>
#include <vector>

namespace wc {

namespace {

constexpr float SHUFFLE_PAUSE_SECONDS = 0.5f;  // before the deal, after it, and at the end
constexpr float GATHERED_SECONDS = 1;          // the pieces stay gathered at least this long
const glm::vec3 GATHERING_POINT{0, -2.5f, 0};  // where the pieces meet, below the board's middle
constexpr int PREPARED_COLOUR_COUNT = 3;       // pieces of one colour that a prepared move needs
constexpr const char* SCRAMBLER = "Scrambler"; // the board's child shown while the pieces are shuffled

// The three cells of a ready-made move: two cells of a line, and the side cell whose swap with the line's third
// cell completes it.
struct PreparedCells {
    Cell* line1;
    Cell* line2;
    Cell* side;
};

Cell* CellIn(const std::vector<Cell*>& list, int row, int col) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [row, col](const Cell* c) { return c->Position() == BoardPosition(row, col); });
    return it == list.end() ? nullptr : *it;
}

// A move around the cell at (r, c) among the shuffled cells: a column through it with a side cell next to the
// column, else a row through it with a side cell above or below the row.
std::optional<PreparedCells> PatternAt(const std::vector<Cell*>& cells, int r, int c) {
    struct Side {
        int dr, dc;
    };
    if (Board::IsCellInList(cells, r - 1, c) && Board::IsCellInList(cells, r + 1, c)) {
        for (const Side s : {Side{-1, -1}, Side{-1, +1}, Side{0, -1}, Side{0, +1}, Side{+1, -1}, Side{+1, +1}})
            if (Cell* side = CellIn(cells, r + s.dr, c + s.dc)) {
                std::vector<Cell*> line; // the two cells of the column outside the side cell's row
                for (const int dr : {-1, 0, +1})
                    if (dr != s.dr) line.push_back(CellIn(cells, r + dr, c));
                return PreparedCells{line[0], line[1], side};
            }
    } else if (Board::IsCellInList(cells, r, c - 1) && Board::IsCellInList(cells, r, c + 1)) {
        for (const Side s : {Side{-1, -1}, Side{+1, -1}, Side{-1, 0}, Side{+1, 0}, Side{-1, +1}, Side{+1, +1}})
            if (Cell* side = CellIn(cells, r + s.dr, c + s.dc)) {
                std::vector<Cell*> line; // the two cells of the row outside the side cell's column
                for (const int dc : {-1, 0, +1})
                    if (dc != s.dc) line.push_back(CellIn(cells, r, c + dc));
                return PreparedCells{line[0], line[1], side};
            }
    }
    return std::nullopt;
}

// The first colour of which the pieces, counted in their order, reach three.
std::optional<int> ColourOfThree(const std::vector<Tile*>& pieces) {
    std::map<int, int> counts;
    for (const Tile* tile : pieces)
        if (tile->IsColor() && ++counts[tile->Color()] == PREPARED_COLOUR_COUNT) return tile->Color();
    return std::nullopt;
}

glm::vec3 RestOn(const Cell& cell) {
    return cell.Object().Position() + GlobalConfig::CELL_TILE_DISTANCE;
}

} // namespace

engine::Routine Board::ShuffleBoard() {
    m_IsShuffling = true;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayNoMove();
        sound->PlayNoMoveVoice();
    }
    co_await engine::WaitSeconds{SHUFFLE_PAUSE_SECONDS};

    std::vector<Cell*> cells;
    std::vector<Tile*> pieces;
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            if (!cell || !cell->IsAbleToShuffle()) continue;
            cells.push_back(cell);
            pieces.push_back(cell->GetTile());
            cell->SetTile(nullptr);
            pieces.back()->SetCellOwner(nullptr);
        }

    // The cells are tried in a random order for the pattern of a move.
    engine::Random& random = GetWorld().GameRandom();
    std::vector<std::uint64_t> keys(cells.size());
    for (std::uint64_t& key : keys)
        key = random.NextU64();
    std::vector<std::size_t> order(cells.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&keys](std::size_t a, std::size_t b) { return keys[a] != keys[b] ? keys[a] < keys[b] : a < b; });
    std::optional<PreparedCells> pattern;
    for (auto i = order.begin(); i != order.end() && !pattern; ++i)
        pattern = PatternAt(cells, cells[*i]->Position().row(), cells[*i]->Position().col());

    std::vector<Tile*> prepared;
    const std::optional<int> colour = pattern ? ColourOfThree(pieces) : std::nullopt;
    if (colour) {
        for (Cell* cell : {pattern->line1, pattern->line2, pattern->side}) {
            cells.erase(std::find(cells.begin(), cells.end(), cell));
            const auto piece = std::find_if(pieces.begin(), pieces.end(),
                                            [&colour](const Tile* t) { return t->IsColor() && t->Color() == *colour; });
            (*piece)->SetOwner(*cell, false, true);
            prepared.push_back(*piece);
            pieces.erase(piece);
        }
    }
    m_ShufflePreparedMove = colour.has_value();
    for (Cell* cell : cells) {
        const auto pick = std::size_t(random.Range(0, int(pieces.size())));
        pieces[pick]->SetOwner(*cell, false, true);
        pieces.erase(pieces.begin() + std::ptrdiff_t(pick));
    }
    co_await engine::WaitSeconds{SHUFFLE_PAUSE_SECONDS};

    // A piece that left its cell during the pause (taken by a hazard, or its level taken down) is not flown.
    std::vector<Tile*> flying;
    flying.reserve(cells.size() + prepared.size());
    for (Cell* cell : cells)
        if (Tile* tile = cell->GetTile()) flying.push_back(tile);
    for (Tile* tile : prepared)
        if (tile->CellOwner() && tile->CellOwner()->GetTile() == tile) flying.push_back(tile);
    RoutineWaiter gathered("ShuffleBoard1");
    for (Tile* tile : flying) {
        gathered.AddTask();
        tile->StartFlyToBottle(GATHERING_POINT, gathered.Completion());
    }
    co_await engine::WaitSeconds{GATHERED_SECONDS};
    co_await WaitForAllFinish(gathered);

    RoutineWaiter spread("ShuffleBoard2");
    for (Tile* tile : flying) {
        spread.AddTask();
        tile->StartFlyToBottle(tile->CellOwner() ? RestOn(*tile->CellOwner()) : tile->Object().Position(),
                               spread.Completion());
    }
    co_await WaitForAllFinish(spread);

    if (m_IsPlaytest)
        co_await engine::EndOfFrame{};
    else
        co_await engine::WaitSeconds{SHUFFLE_PAUSE_SECONDS};
    if (engine::GameObject* scrambler = Object().FindChild(SCRAMBLER)) scrambler->SetActive(false);
    co_await engine::EndOfFrame{};
    m_IsShuffling = false;
}

engine::Routine Board::ShuffleUntilGoodMove(std::function<bool()> enough) {
    for (int shuffles = 0;; ++shuffles) {
        if (IsThereGoodMove() || (enough && enough())) co_return;
        if (shuffles == MAX_SHUFFLE_ROUNDS) {
            spdlog::warn("still no good move after {} shuffles: the board is left as it is", shuffles);
            co_return;
        }
        co_await ShuffleBoard();
        co_await MatchEndFill();
        if (!m_ShufflePreparedMove) {
            // Too few pieces of any colour, or no cells in the pattern of a move: shuffling again would only go round.
            spdlog::info("the shuffle could prepare no move: no more shuffles");
            co_return;
        }
    }
}

engine::Routine Board::CheshireCountDown() {
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col)
            if (const Cell* cell = GetCellByRowAndColumn(row, col);
                cell && cell->GetTile() && cell->GetTile()->IsChesire())
                cell->GetTile()->CheshireCountdown();
    co_await engine::EndOfFrame{};
}

} // namespace wc
