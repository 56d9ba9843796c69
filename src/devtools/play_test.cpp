#include "devtools/play_test.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string_view>

namespace wc {

namespace {

constexpr std::string_view LINE_END = "\r\n";

// The automatic player's neighbours of a cell, in the order it tries them (row step, column step).
constexpr std::array<std::array<int, 2>, 4> AUTOPLAY_DIRECTIONS{{{0, -1}, {-1, 0}, {0, 1}, {1, 0}}};

// A cell whose piece the automatic player may move: one that holds a piece a player could swap.
Cell* Swappable(Board& board, int row, int col) {
    if (!board.IsBoardPositionValidAndContainTile(row, col)) return nullptr;
    Cell* cell = board.GetCellByRowAndColumn(row, col);
    return cell->IsBlock() ? nullptr : cell;
}

// Whether a line of three could run through the cell at all, whatever the formation marks: a formation needs one,
// so a cell without is not searched (the search would find nothing and mark nothing).
bool MayFormLine(const Board& board, BoardPosition at) {
    constexpr int LINE = 3;
    return GetRowContain(board, at.row(), at.col(), false).count >= LINE ||
           GetColumnContain(board, at.row(), at.col(), false).count >= LINE;
}

// What a trial swap of the two cells is worth: the goal's worth of the formations it makes through each of them, or
// none when it makes no formation. The pieces are swapped back.
std::optional<int> TrialSwapScore(Board& board, Cell& cell, Cell& next) {
    Board::SwapCellLogic(cell, next);
    std::optional<int> sum;
    for (const Cell* at : {&cell, &next}) {
        if (!MayFormLine(board, at->Position())) continue;
        Fomation fm;
        GetNoneSquareFormationFromCell(board, at->Position().row(), at->Position().col(), fm, nullptr, nullptr);
        if (fm.m_Valid) sum = sum.value_or(0) + board.GetFormationScore(fm);
    }
    Board::SwapCellLogic(cell, next);
    return sum;
}

} // namespace

void PlaytestStats::Add(int moves) {
    ++runs;
    smallest = std::min(smallest, moves);
    largest = std::max(largest, moves);
    sum += moves;
}

std::string PlaytestStats::Text() const {
    const int average = runs > 0 ? sum / runs : 0;
    return fmt::format("RUN: {}{}Moves min: {}{}Moves max: {}{}Moves average: {}{}", runs, LINE_END, smallest, LINE_END,
                       largest, LINE_END, average, LINE_END);
}

void TestingDashboard::SetText(std::string s) {
    m_Shown = std::move(s);
    std::string_view rest = m_Shown;
    for (const auto& handle : m_Text) {
        const std::size_t end = rest.find(LINE_END);
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + LINE_END.size());
        if (engine::TextRenderer* text = handle.Get()) text->m_Text = std::string(line);
    }
}

std::optional<std::pair<Cell*, Cell*>> ChooseAutoplaySwap(Board& board) {
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col)
            if (Cell* cell = board.GetCellByRowAndColumn(row, col)) cell->IsSelectedInFomation(false);
    std::optional<std::pair<Cell*, Cell*>> chosen;
    int best = -1;
    for (int row = board.Height() - 1; row >= 0; --row)
        for (int col = 0; col < board.Width(); ++col) {
            Cell* cell = Swappable(board, row, col);
            if (!cell) continue;
            for (const auto& [dRow, dCol] : AUTOPLAY_DIRECTIONS) {
                Cell* next = Swappable(board, row + dRow, col + dCol);
                if (!next) continue;
                if (Board::IsCombo(*cell->GetTile(), *next->GetTile())) return std::pair{cell, next};
                // A later swap must be worth strictly more: of equals, the first found stays.
                if (const std::optional<int> score = TrialSwapScore(board, *cell, *next); score && *score > best) {
                    best = *score;
                    chosen = std::pair{cell, next};
                }
            }
        }
    return chosen;
}

engine::Routine AutoplayUntilWin(Board& board, TestResult& result) {
    for (int moves = 0;;) {
        if (moves >= AUTOPLAY_MAX_MOVES) {
            result.moves = AUTOPLAY_MAX_MOVES;
            co_return;
        }
        ++moves;
        // With no swap to make the move is spent at once: a board that offers none uses up the run in one frame.
        if (const auto swap = ChooseAutoplaySwap(board)) co_await board.SwapCell(*swap->first, *swap->second);
        const MissionManager* goals = GameManager::CurrentMissionMgr();
        if (goals && goals->IsMissionComplete()) {
            result.moves = moves;
            co_return;
        }
    }
}

void ResetLevel(Board& board) {
    const Refrigerator& fridge = Refrigerator::Instance();
    board.LoadLevel(fridge.LevelToPlay(), fridge.IsEvent());
}

engine::Routine PlayTesting(Board& board, PlaytestOptions options) {
    TestingDashboard* dashboard = board.m_TestingDashboard.Get();
    if (dashboard) dashboard->Object().SetActive(true);
    co_await engine::EndOfFrame{};
    PlaytestStats stats;
    while (stats.runs < options.runs) {
        // A level loaded again sets its goals up a moment later: a move made before would serve no goal.
        for (const MissionManager* goals = GameManager::CurrentMissionMgr(); goals && goals->IsSettingUp();
             goals = GameManager::CurrentMissionMgr())
            co_await engine::EndOfFrame{};
        TestResult result;
        co_await AutoplayUntilWin(board, result);
        co_await engine::EndOfFrame{};
        co_await engine::EndOfFrame{};
        if (options.onRun) options.onRun(result);
        ResetLevel(board);
        stats.Add(result.moves);
        dashboard = board.m_TestingDashboard.Get();
        if (dashboard) dashboard->SetText(stats.Text());
    }
    if (options.onEnd) options.onEnd(stats);
}

} // namespace wc
