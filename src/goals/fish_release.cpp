#include "goals/fish_release.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"

namespace wc {

namespace {

// Whether any cell of the fish's block still has ice on it.
bool UnderIce(const Board& board, const Fish& fish) {
    const BoardPosition anchor = fish.Position();
    for (int r = anchor.row(); r < anchor.row() + fish.Height(); ++r)
        for (int c = anchor.col(); c < anchor.col() + fish.Width(); ++c)
            if (const Cell* cell = board.GetCellByRowAndColumn(r, c); cell && cell->IsIce()) return true;
    return false;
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
        const BoardPosition anchor = fish->Position();
        for (int r = anchor.row(); r < anchor.row() + fish->Height(); ++r)
            for (int c = anchor.col(); c < anchor.col() + fish->Width(); ++c) {
                const Cell* cell = board.GetCellByRowAndColumn(r, c);
                if (!cell || !cell->IsIce()) continue;
                for (const BoardPosition& p : fm.m_CellList)
                    if (p == BoardPosition{r, c}) ++score;
            }
    }
    return score;
}

} // namespace wc
