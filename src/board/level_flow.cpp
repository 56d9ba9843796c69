// The idle board's hint (the best swap wobbles after ten seconds, then every five), its end-of-level check, the
// continue offer's effect, and the end of the level.
#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "screens/ui_ingame.h"

#include <array>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr float TUTORIAL_REPEAT_SECONDS = 1;
constexpr float LOST_PANEL_DELAY = 0.25f;
// The number of clicks on the cheat before it acts.
constexpr int CHEAT_CLICKS = 10;

glm::vec3 RestOn(const Cell& cell) {
    return cell.Object().Position() + glm::vec3(0, 0, -0.5f);
}

} // namespace

// The timer is set to the repeat time, not increased by it, so any overshoot of a frame is
// dropped.
void Board::UpdateSuggestMove(float deltaTime) {
    m_SuggestMoveTimer -= deltaTime;
    if (m_SuggestMoveTimer < 0) {
        SuggestMove();
        m_SuggestMoveTimer = m_TimeToRepeatSuggest;
    }
}

// Tries each piece with its four neighbours and wobbles the pair whose trial swap scores the
// highest TrialLineCells sum. A combo pair wins at once, without looking at the rest. When no pair
// qualifies, nothing plays.
void Board::SuggestMove() {
    for (const auto& handle : m_CellMat)
        if (Cell* c = handle.Get()) c->IsSelectedInFomation(false);
    static constexpr int NEIGHBOURS[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}}; // left, up, right, down
    int best = -1;
    Cell* chosenA = nullptr;
    Cell* chosenB = nullptr;
    // The scan runs from the bottom row up and from left to right, which decides ties.
    for (int row = m_Height - 1; row >= 0; --row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            if (!cell || !cell->GetTile() || cell->IsBlock()) continue;
            for (const auto& n : NEIGHBOURS) {
                const int r = row + n[0], c = col + n[1];
                if (r < 0 || c < 0 || r >= m_Height || c >= m_Width) continue;
                Cell* next = GetCellByRowAndColumn(r, c);
                if (!next || next->IsInvalid() || !next->GetTile() || next->IsBlock()) continue;
                if (IsCombo(*cell->GetTile(), *next->GetTile())) {
                    PlaySuggestMoveAnimation(*cell, *next);
                    return;
                }
                const int sum = TrialLineCells(*cell, *next);
                if (sum == 0) continue; // neither line search found a formation
                // Strictly greater, so the first pair found keeps its place: of two pairs with a
                // sum of 4, the one in the lower row wins.
                if (sum > best) {
                    best = sum;
                    chosenA = cell;
                    chosenB = next;
                }
            }
        }
    if (chosenA) PlaySuggestMoveAnimation(*chosenA, *chosenB);
}

void Board::PlaySuggestMoveAnimation(Cell& a, Cell& b) {
    lastTimeSuggest = GetWorld().Time().time;
    Tile* pa = a.GetTile();
    Tile* pb = b.GetTile();
    if (!pa || !pb) return;
    // Both pieces are put back at their rest positions first, so that a repeated wobble starts
    // from the cell and not from wherever the last one left them.
    pa->Object().SetPosition(RestOn(a));
    pb->Object().SetPosition(RestOn(b));
    const BoardPosition ap = a.Position(), bp = b.Position();
    // Each piece wobbles towards the other. With a in column 3 and b in column 2 of the same row,
    // a plays left and b plays right. Pairs in different rows are treated as vertical.
    if (ap.row() == bp.row()) {
        if (bp.col() < ap.col()) {
            pa->PlayMissLeft();
            pb->PlayMissRight();
        } else {
            pa->PlayMissRight();
            pb->PlayMissLeft();
        }
    } else if (bp.row() < ap.row()) {
        pa->PlayMissUp();
        pb->PlayMissDown();
    } else {
        pa->PlayMissDown();
        pb->PlayMissUp();
    }
}

void Board::PlayTutorialSuggestion(int level) {
    // The running loop is stopped before a new one starts, so two levels' hints never wobble
    // together.
    m_coTutorialSuggest.Stop();
    m_coTutorialSuggest = GetWorld().StartRoutine(Object(), coTutorialSuggestion(level));
}

void Board::StopTutorialSuggestion(int /*level*/) {
    m_coTutorialSuggest.Stop();
}

engine::Routine Board::coTutorialSuggestion(int level) {
    struct Pair {
        int level, rowA, colA, rowB, colB;
    };
    static constexpr std::array<Pair, 12> PAIRS{{{1, 5, 4, 6, 4},
                                                 {2, 4, 2, 5, 2},
                                                 {4, 5, 2, 5, 3},
                                                 {17, 6, 2, 7, 2},
                                                 {27, 6, 4, 5, 4},
                                                 {35, 5, 3, 5, 4},
                                                 {36, 7, 4, 6, 4},
                                                 {47, 2, 2, 3, 2},
                                                 {50, 8, 4, 7, 4},
                                                 {52, 5, 4, 4, 4},
                                                 {57, 5, 4, 4, 4},
                                                 {61, 5, 4, 4, 4}}};
    const Pair* pair = nullptr;
    // Levels without a row in the table get no hint, and the routine ends at once.
    for (const Pair& p : PAIRS)
        if (p.level == level) pair = &p;
    if (!pair) co_return;
    // The loop has no end of its own and runs until the routine is stopped. The cells are looked
    // up again each round because their pieces may have changed since.
    for (;;) {
        // A level whose board has a hole or an empty cell at the pair shows nothing there.
        Cell* a = GetCellByRowAndColumn(pair->rowA, pair->colA);
        Cell* b = GetCellByRowAndColumn(pair->rowB, pair->colB);
        if (a && b && !a->IsInvalid() && !b->IsInvalid() && a->GetTile() && b->GetTile())
            PlaySuggestMoveAnimation(*a, *b);
        co_await engine::WaitSeconds{TUTORIAL_REPEAT_SECONDS};
    }
}

void Board::CheckEndGame() {
    MissionManager* goals = GameManager::CurrentMissionMgr();
    // Holds the check back while a fish is still flying or an offer awaits its answer, and after
    // the end.
    if (m_LevelEnded || !goals || m_FishFlying != 0 || m_WaitingRebuy) return;
    bool ended = false, win = false;
    goals->CheckEndGame(ended, win);
    if (!ended) return;
    // Once an offer has been accepted, the next end is final, won or lost, and no second offer is
    // made.
    if (m_ReBuy) {
        OnLevelEnded(win, true);
        return;
    }
    if (win) {
        OnLevelEnded(true, true);
        return;
    }
    GameManager* gm = GameManager::Instance();
    UIIngame* hud = gm ? gm->UIIngameInstance() : nullptr;
    // Set before the panel is asked for, since OnRebuyConfirmed drops an answer that arrives while
    // this is off.
    m_WaitingRebuy = true;
    if (!hud || !hud->AskForRebuy()) {
        // Waiting for an answer no panel can give would hold the level for ever.
        spdlog::warn("the moves ran out but the scene has no continue offer to show: the level is lost");
        m_WaitingRebuy = false;
        OnLevelEnded(false, true);
    }
}

void Board::OnRebuyConfirmed(bool yes) {
    if (!m_WaitingRebuy || m_LevelEnded) return; // an answer with no offer open, or after the end
    m_WaitingRebuy = false;
    if (!yes) {
        OnLevelEnded(false, true);
        return;
    }
    // Accepting adds the moves first and only then starts the shuffle check, whose condition asks
    // whether any moves are left.
    m_ReBuy = true;
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) {
        goals->AddMoves();
        goals->PlayRebuyAnimation();
    }
    GetWorld().StartRoutine(Object(), coCheckShuffleAfterAddMoves());
}

engine::Routine Board::coCheckShuffleAfterAddMoves() {
    // The board stays locked while it reshuffles, so that no swap or booster starts on a board being rearranged.
    m_CanMove = false;
    m_BoardLockedDuringMove = true;
    // The condition is true when the goals are gone, no moves are left or the level has ended. It
    // is evaluated afresh on each call, as these can change while the routine waits.
    co_await ShuffleUntilGoodMove([this] {
        MissionManager* goals = GameManager::CurrentMissionMgr();
        return !goals || !goals->IsMovesLeft() || m_LogicEnded || m_LevelEnded;
    });
    m_BoardLockedDuringMove = false;
    m_CanMove = true;
    // The player gets the full first delay again before a hint, not the shorter repeat.
    m_SuggestMoveTimer = m_TimeToSuggest;
}

bool Board::OnLevelEnded(bool win, bool /*track*/) {
    // A level ends once: leaving it during the bonus must not end it again, save twice or show a second panel.
    if (m_LevelEnded) return false;
    // Set before any effect or routine starts, so a further call returns at the check above.
    // Without goals the level still counts as ended, but nothing is played or shown.
    m_LevelEnded = true;
    m_LevelResult = win;
    m_WaitingRebuy = false;
    MissionManager* goals = GameManager::CurrentMissionMgr();
    if (!goals) return false;
    if (win) {
        if (goals->IsBossMode() || goals->IsChickenRunMode()) goals->PlayWinEffect();
        // A win goes on to the bonus routine, while a loss shows its panel after a quarter of a
        // second. The return value is false on every path.
        GetWorld().StartRoutine(Object(), EndGameBonus());
        return false;
    }
    if (goals->IsBossMode()) goals->PlayLostEffect();
    goals->RunOutOfMoves();
    GetWorld().StartRoutine(Object(), DisplayEndGamePanelAfterSeconds(LOST_PANEL_DELAY));
    return false;
}

engine::Routine Board::DisplayEndGamePanelAfterSeconds(float sec) {
    co_await engine::WaitSeconds{sec};
    // The managers are fetched after the wait, not before it, so no pointer is held across the
    // suspension.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayLoseAnimation();
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->ShowEndGame(false);
}

void Board::OnCheatClick() {
    // The first nine clicks only count and the tenth acts. The count is not reset here, so if a
    // manager is absent on the tenth, the next click tries again.
    if (++m_CheatCount < CHEAT_CLICKS) return;
    GameManager* gm = GameManager::Instance();
    MissionManager* goals = GameManager::CurrentMissionMgr();
    if (!gm || !goals) return;
    gm->SaveTogether([&] {
        // The current level moves on by one, while the stars and the score are stored under the
        // level this board was playing.
        gm->SetCurrentLevel(gm->GetCurrentLevel() + 1);
        gm->SetLevelResult(m_CurrentLevel, goals->GetStar());
        gm->SetLevelScore(m_CurrentLevel, goals->GetScore());
    });
    Refrigerator::Instance().SetHaveNewLevel(true);
    GetWorld().LoadScene("ProgMap");
}

} // namespace wc
