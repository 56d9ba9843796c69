#include "goals/fish_release.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace wc {

namespace {

// The rows (or columns) of a fish's block that lie on a board `size` cells long, as [first, end): a block that runs
// off the board, or whose size would carry it past the largest number, only counts the part that is on it.
std::pair<int, int> OnBoard(int anchor, int extent, int size) {
    const auto first = std::max<std::int64_t>(anchor, 0);
    const auto end = std::min<std::int64_t>(std::int64_t(anchor) + std::max(extent, 0), size);
    return {int(first), int(std::max(first, end))};
}

// Calls `visit` for each cell of the fish's block that is on the board.
template <class Visit> void ForEachCellOf(const Board& board, const Fish& fish, Visit&& visit) {
    const BoardPosition anchor = fish.Position();
    const auto [firstRow, endRow] = OnBoard(anchor.row(), fish.Height(), board.Height());
    const auto [firstCol, endCol] = OnBoard(anchor.col(), fish.Width(), board.Width());
    for (int r = firstRow; r < endRow; ++r)
        for (int c = firstCol; c < endCol; ++c)
            if (const Cell* cell = board.GetCellByRowAndColumn(r, c)) visit(*cell);
}

// Whether any cell of the fish's block still has ice on it; cells off the board have none.
bool UnderIce(const Board& board, const Fish& fish) {
    bool iced = false;
    ForEachCellOf(board, fish, [&iced](const Cell& cell) { iced = iced || cell.IsIce(); });
    return iced;
}

} // namespace

void CheckFishFree(Board& board) {
    std::vector<engine::Handle<Fish>>& list = board.FishList();
    for (std::size_t i = list.size(); i-- > 0;) {
        Fish* fish = list[i].Get();
        if (!fish || UnderIce(board, *fish)) continue;
        list.erase(list.begin() + std::ptrdiff_t(i));
        // Off the board's list, the fish is no longer taken down with the level: whoever takes it must end it.
        if (MissionManager* goals = GameManager::CurrentMissionMgr())
            goals->HandleFishFree(*fish);
        else
            board.GetWorld().Destroy(fish->Object());
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectFish();
    }
}

int GetFishScore(const Board& board, const Fomation& fm) {
    int score = 0;
    for (const engine::Handle<Fish>& handle : board.FishList()) {
        const Fish* fish = handle.Get();
        if (!fish) continue;
        ForEachCellOf(board, *fish, [&](const Cell& cell) {
            if (!cell.IsIce()) return;
            for (const BoardPosition& p : fm.m_CellList)
                if (p == cell.Position()) ++score;
        });
    }
    return score;
}

} // namespace wc
