/*
 * Runs the level's goal from set-up to results. SetMissionFromLevelInfo builds the mode from a
 * template and starts its set-up routine; from then on the board's reports are passed to that mode
 * if the level is of the matching kind, and most of them add score. A flying goal piece takes two
 * calls, WillBeEarn to reserve and OnTileEarn to deliver, and the caller carries the slot number
 * and the Cheshire flag from one to the other. Mode, score bar, moves box and Cheshire are held by
 * handles and looked up at each use, because any of them may be absent.
 */
#include "goals/mission_manager.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/score_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "goals/game_mode.h"
#include "goals/moves_box.h"
#include "screens/ui_score_bar.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

// Added to the allowance by each call of AddMoves.
constexpr int CONTINUE_MOVES = 5;
constexpr float WIN_WAIT_SECONDS = 2;
constexpr float CHESHIRE_ORDER_DELAY = 0.57f;
// Both ends are included: the draw in EnterCheshrieMode adds one to the maximum because Range
// leaves out its upper bound.
constexpr int CHESHIRE_QUANTITY_MIN = 15, CHESHIRE_QUANTITY_MAX = 19;
// The guest shows fear with this many moves left or fewer.
constexpr int FEAR_MOVES = 3;

Board* TheBoard() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->BoardInstance() : nullptr;
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

// The action is taken by value so that it lives in the routine during the wait; a reference to the
// caller's temporary would dangle.
engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_await engine::WaitSeconds{seconds};
    action();
}

} // namespace

MissionManager::MissionManager(Scene scene) : m_Scene(std::move(scene)) {}

void MissionManager::Awake() {
    if (GameManager* gm = GameManager::Instance()) gm->MissionMgrInstance(HandleOf(this));
}

void MissionManager::Start() {
    // The box is known only from here on, so the refresh below shows the moves of a level that was
    // set up earlier.
    m_MoveBox = SharedReference::movesBox;
    RefreshMoveText();
}

void MissionManager::OnDestroy() {
    GameManager* gm = GameManager::Instance();
    // The registration is cleared only if it still names this object, so a manager registered
    // since then keeps its place.
    if (gm && gm->MissionMgrInstance() == this) gm->MissionMgrInstance({});
}

void MissionManager::SetStandInMission() {
    SetMissionFromLevelInfo(LevelInfo{});
    // Set after the call, because SetMissionFromLevelInfo clears the flag.
    m_IsStandIn = true;
}

void MissionManager::SetMissionFromLevelInfo(const LevelInfo& li) {
    m_IsStandIn = false;
    const LevelTarget& target = li.m_LevelTarget;
    // The target type doubles as the index into the mode templates and is checked against their
    // number before use.
    const int mode = int(target.m_TargetType);
    m_OrderKinds.clear();
    m_OrderCounts.clear();
    if (target.m_TargetType == LevelTargetType::ORDER) {
        // The two lists are parallel; a document whose lists differ in length gets the pairs both hold.
        const std::size_t pairs = std::min(target.m_TypeNeed.size(), target.m_Quantity.size());
        if (target.m_TypeNeed.size() != target.m_Quantity.size())
            spdlog::warn("level {}: {} order kinds but {} counts; playing the first {} orders", li.m_ID,
                         target.m_TypeNeed.size(), target.m_Quantity.size(), pairs);
        m_OrderKinds.assign(target.m_TypeNeed.begin(), target.m_TypeNeed.begin() + std::ptrdiff_t(pairs));
        m_OrderCounts.assign(target.m_Quantity.begin(), target.m_Quantity.begin() + std::ptrdiff_t(pairs));
    }
    // A reload on the same board (the play test) replaces the mode of the level before.
    m_SetUp.Stop();
    // The old mode goes only after its set-up routine has been stopped, so that no earlier orders
    // turn up in the new level.
    if (GameMode* old = m_Mode.Get()) GetWorld().Destroy(old->Object());
    m_Mode = {};
    m_IsCheshireEnabled = false;
    // A mode outside the templates, or a template without a build function, leaves m_Mode empty;
    // IsMissionComplete then stays false.
    if (mode >= 0 && mode < int(m_Scene.m_GameModeTemplate.size())) {
        const engine::Template& tmpl = m_Scene.m_GameModeTemplate[std::size_t(mode)];
        if (tmpl.build) {
            engine::GameObject& made = GetWorld().Instantiate(tmpl, nullptr, {0, 0, 0});
            if (auto* gameMode = made.GetComponent<GameMode>()) {
                m_Mode = gameMode->HandleOf(gameMode);
                // The mode gets a copy with the trimmed lists, while m_LevelInfo keeps the target
                // as the level gave it.
                LevelTarget copy = target;
                copy.m_TypeNeed = m_OrderKinds;
                copy.m_Quantity = m_OrderCounts;
                // The handle is kept so that IsSettingUp can report the wait and a later set-up
                // can stop it.
                m_SetUp = GetWorld().StartRoutine(Object(), gameMode->SetTarget(copy));
            }
        }
    }
    m_Moves = 0;
    // Must come before the refresh, which computes the moves left from this copy.
    m_LevelInfo = li;
    RefreshMoveText();
    if (UIScoreBar* bar = m_Scene.m_ScoreBar.Get()) {
        bar->SetStarScore(target.m_Star1, target.m_Star2, target.m_Star3);
        bar->SetScore(0);
    }
}

// --- moves ---

void MissionManager::OnTileMoved() {
    ++m_Moves;
    RefreshMoveText();
}

void MissionManager::DecreseMove() {
    OnTileMoved();
}

void MissionManager::AddMoves() {
    // Raises the allowance in the manager's own copy of the level and leaves the used moves alone:
    // with 20 allowed and 20 used, the moves left go from 0 to 5.
    if (m_LevelInfo) m_LevelInfo->m_LevelTarget.m_Moves += CONTINUE_MOVES;
    RefreshMoveText();
}

void MissionManager::RefreshMoveText() {
    MovesBox* box = m_MoveBox.Get();
    if (box && m_LevelInfo) box->SetMove(GetMovesLeft());
}

int MissionManager::GetMovesLeft() const {
    // Without a level there are no moves left. The result is not clamped, so IsMovesLeft tests for
    // more than zero.
    return m_LevelInfo ? m_LevelInfo->m_LevelTarget.m_Moves - m_Moves : 0;
}

int MissionManager::GetMode() const {
    // Before a level is set up the mode reads as ORDER, so callers need no separate case for it.
    return m_LevelInfo ? int(m_LevelInfo->m_LevelTarget.m_TargetType) : int(LevelTargetType::ORDER);
}

// --- score ---

void MissionManager::AddScore(int score) {
    // The total stops at the ends of the whole numbers rather than wrap round.
    m_Score = int(std::clamp<std::int64_t>(std::int64_t(m_Score) + score, std::numeric_limits<int>::min(),
                                           std::numeric_limits<int>::max()));
    if (UIScoreBar* bar = m_Scene.m_ScoreBar.Get()) bar->SetScore(m_Score);
}

// Tests the highest threshold first. With m_Star2 at 200 and m_Star3 at 300, a score of 150 gives
// 1, 200 gives 2 and 300 gives 3; the result is never 0.
int MissionManager::GetStar() const {
    if (!m_LevelInfo) return 1;
    const LevelTarget& t = m_LevelInfo->m_LevelTarget;
    if (m_Score >= t.m_Star3) return 3;
    return m_Score < t.m_Star2 ? 1 : 2;
}

// Only the fish and cookie modes are asked to rate a formation; in other levels, or without a mode
// object, it is worth 0.
int MissionManager::GetFomationScore(const Fomation& fm) const {
    const int mode = GetMode();
    const bool asks = mode == int(LevelTargetType::ICE_CREAM) || mode == int(LevelTargetType::COOKIE);
    GameMode* m = m_Mode.Get();
    return asks && m ? m->GetFomationScore(fm) : 0;
}

// --- goal pieces ---

bool MissionManager::WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID, bool& cheshireMode) {
    // While the Cheshire is on it alone decides: a piece it refuses is not offered to the level's
    // own orders.
    if (m_IsCheshireEnabled) {
        cheshireMode = true;
        orderID = -1; // a Cheshire reservation names no order slot
        CheshireGoal* cheshire = m_Scene.m_CheshireMode.Get();
        return cheshire && cheshire->WillBeEarn(type, color, targetPos);
    }
    // The caller must hand this flag back to OnTileEarn, which chooses the receiver by it.
    cheshireMode = false;
    GameMode* mode = m_Mode.Get();
    // Outside order levels nothing is reserved, and targetPos and orderID stay as the caller set
    // them.
    if (GetMode() != int(LevelTargetType::ORDER) || !mode) return false;
    return mode->WillBeEarn(type, color, targetPos, orderID);
}

// Goes by the flag from the reservation and not by the present state, so a piece reserved for an
// order still counts there if the Cheshire arrives during its flight. Only the Cheshire's own
// answer can make the result true.
bool MissionManager::OnTileEarn(TileType type, int color, int orderid, bool cheshireMode) {
    if (cheshireMode) {
        // A piece reserved for the Cheshire belongs to it alone: once the sub-mode is over it counts nowhere.
        CheshireGoal* cheshire = m_Scene.m_CheshireMode.Get();
        if (m_IsCheshireEnabled && cheshire) return cheshire->OnTileEarn(type, color);
        return false;
    }
    GameMode* mode = m_Mode.Get();
    // The slot is checked again on arrival, because its order may have gone while the piece was
    // flying; such a piece scores nothing.
    if (!mode || GetMode() != int(LevelTargetType::ORDER) || !mode->IsOrderSlot(orderid)) {
        spdlog::warn("a goal piece arrived for order slot {} with no order to take it", orderid);
        return false;
    }
    AddScore(ScoreConfig::ORDER);
    mode->OnTileEarn(type, color, orderid);
    return false;
}

void MissionManager::GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const {
    GameMode* mode = m_Mode.Get();
    // In other levels the two lists are left as they came.
    if (mode && GetMode() == int(LevelTargetType::ORDER)) mode->GetCurrentDemand(type, amount);
}

void MissionManager::GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const {
    if (GameMode* mode = m_Mode.Get()) {
        mode->GetShownOrders(type, amount);
        return;
    }
    if (!m_LevelInfo) return;
    const LevelTarget& t = m_LevelInfo->m_LevelTarget;
    // Only order levels have lists; the other goals are a single number, added as one kind with
    // one count. The queen and chicken levels both take theirs from m_Fairies.
    switch (t.m_TargetType) {
    case LevelTargetType::ORDER:
        type = m_OrderKinds;
        amount = m_OrderCounts;
        return;
    case LevelTargetType::ICE_CREAM:
        type.push_back(int(OrderType::FISH));
        amount.push_back(t.m_IceCream);
        return;
    case LevelTargetType::COOKIE:
        type.push_back(int(OrderType::COOKIE));
        amount.push_back(t.m_Cookie);
        return;
    case LevelTargetType::BOSS:
        type.push_back(int(OrderType::BOSS));
        amount.push_back(t.m_Fairies);
        return;
    case LevelTargetType::CHICKEN_RUN:
        type.push_back(int(OrderType::CHICKEN));
        amount.push_back(t.m_Fairies);
        return;
    }
}

// --- the board's reports ---

void MissionManager::HandleFishFree(Fish& fish) {
    GameMode* mode = m_Mode.Get();
    if (!mode || GetMode() != int(LevelTargetType::ICE_CREAM)) {
        // Off the board's list, the fish is no longer taken down with the level.
        GetWorld().Destroy(fish.Object());
        return;
    }
    mode->HandleFishFree(fish);
    AddScore(ScoreConfig::FISH);
}

void MissionManager::HandleCookieCrack(Cell& cell) {
    GameMode* mode = m_Mode.Get();
    if (!mode || GetMode() != int(LevelTargetType::COOKIE)) return;
    // The mode gets a cookie from the pool, placed where the cell stands. If the pool yields none,
    // the mode is not told and no score is added.
    engine::GameObject* cookie = SimplePool::Spawn("Cookie", cell.Object().Position(), 0);
    if (!cookie) return;
    mode->HandleCookieCrack(*cookie);
    AddScore(ScoreConfig::COOKIE);
}

void MissionManager::OnGreenRemoved() {
    // Only the queen's mode hears of this; elsewhere the report is dropped.
    if (GameMode* mode = m_Mode.Get(); mode && IsBossMode()) mode->OnGreenRemoved();
}

void MissionManager::OnRedRemoved() {
    if (GameMode* mode = m_Mode.Get(); mode && IsBossMode()) mode->OnRedRemoved();
}

void MissionManager::SetFairyTile(engine::GameObject& fairy) {
    if (GameMode* mode = m_Mode.Get(); mode && IsBossMode()) mode->SetFairyTile(fairy);
}

void MissionManager::OnFairyBeginRelease(Tile& tile) {
    if (GameMode* mode = m_Mode.Get(); mode && IsBossMode()) mode->OnFairyBeginRelease(tile);
}

void MissionManager::OnFairyRelease(Tile& tile) {
    GameMode* mode = m_Mode.Get();
    if (!mode || !IsBossMode()) {
        // Only the queen's mode flies a freed fairy away; with none the piece would stand off the board for good.
        SimplePool::Despawn(tile.Object());
        return;
    }
    mode->OnFairyRelease(tile);
    AddScore(ScoreConfig::FAIRY);
}

void MissionManager::OnChickenRelease(Tile& tile) {
    GameMode* mode = m_Mode.Get();
    if (!mode || !IsChickenRunMode()) {
        // Only the chicken mode flies a chick away; with none it would stand at the house for good.
        SimplePool::Despawn(tile.Object());
        return;
    }
    // Unlike a freed fairy, a chick adds no score here.
    mode->OnChickenRelease(tile);
}

// --- the Cheshire sub-mode ---

void MissionManager::EnterCheshrieMode() {
    CheshireGoal* cheshire = m_Scene.m_CheshireMode.Get();
    if (!cheshire) {
        // Switched on with nothing to take the pieces, every goal piece would be lost for the rest of the level.
        spdlog::warn("a Cheshire arrived but the scene has no Cheshire order: the level's own goal goes on");
        return;
    }
    cheshire->Enable();
    Board* board = TheBoard();
    // The colours are read now, before the delay, so later changes on the board do not alter the
    // order; without a board the first four colour numbers serve.
    const std::array<int, 4> colors = board ? board->GetTheMostColorInBoard() : std::array<int, 4>{0, 1, 2, 3};
    // The routine captures a handle, since the Cheshire may be gone when the delay ends.
    engine::Handle<CheshireGoal> target = m_Scene.m_CheshireMode;
    engine::World& world = GetWorld();
    world.StartRoutine(Object(), AfterSeconds(CHESHIRE_ORDER_DELAY, [target, colors, &world] {
                           const int quantity =
                               world.GameRandom().Range(CHESHIRE_QUANTITY_MIN, CHESHIRE_QUANTITY_MAX + 1);
                           if (CheshireGoal* c = target.Get()) c->SetTarget(colors, quantity);
                       }));
    // Switched on at once, not after the delay, so goal pieces already go to the Cheshire before
    // its order is set.
    m_IsCheshireEnabled = true;
    // Cookie levels hide their dishes while the Cheshire is on; ExitCheshrieMode shows them again.
    if (GameMode* mode = m_Mode.Get(); mode && GetMode() == int(LevelTargetType::COOKIE)) mode->HideDishes();
}

void MissionManager::ExitCheshrieMode() {
    if (CheshireGoal* cheshire = m_Scene.m_CheshireMode.Get()) cheshire->Disable();
    // From here new pieces are reserved for the level's own goal again.
    m_IsCheshireEnabled = false;
    if (GameMode* mode = m_Mode.Get(); mode && GetMode() == int(LevelTargetType::COOKIE)) mode->ShowDished();
}

const engine::GameObject* MissionManager::CheshireView() const {
    const CheshireGoal* cheshire = m_Scene.m_CheshireMode.Get();
    return cheshire ? &cheshire->Object() : nullptr;
}

// --- the end of the level ---

void MissionManager::CheckEndGame(bool& ended, bool& result) const {
    result = IsMissionComplete();
    // With moves left the level ends only when the goal is met; with none left it ends either way,
    // and result tells a win from a loss.
    ended = IsMovesLeft() ? result : true;
}

bool MissionManager::IsMissionComplete() const {
    GameMode* mode = m_Mode.Get();
    // Without a mode the goal is never met, so the level can end only by running out of moves.
    if (!mode) return false;
    switch (LevelTargetType(GetMode())) {
    case LevelTargetType::ORDER:
    case LevelTargetType::ICE_CREAM:
    case LevelTargetType::COOKIE:
        return mode->IsCompleted(true);
    case LevelTargetType::BOSS:
    case LevelTargetType::CHICKEN_RUN:
        // These two modes are told whether moves remain, while the three above are passed true
        // whatever the count.
        return mode->IsCompleted(IsMovesLeft());
    }
    return false;
}

void MissionManager::PlayWinEffect() {
    const auto mode = LevelTargetType(GetMode());
    // The queen's level skips PlayWinAnimation, which there is her own cheer for a lost level, and
    // lets the end show at once.
    if (mode == LevelTargetType::BOSS) {
        if (Board* board = TheBoard()) board->SetCanShowEndGame(true);
        return;
    }
    if (GameMode* m = m_Mode.Get()) m->PlayWinAnimation();
    // The wait gives the animation time before the results may open. The board is looked up again
    // afterwards, as it may have gone meanwhile.
    GetWorld().StartRoutine(Object(), AfterSeconds(WIN_WAIT_SECONDS, [] {
                                if (Board* board = TheBoard()) board->SetCanShowEndGame(true);
                            }));
}

// Order, fish and cookie levels do nothing here; their guest sulks through RunOutOfMoves.
void MissionManager::PlayLostEffect() {
    const auto mode = LevelTargetType(GetMode());
    GameMode* m = m_Mode.Get();
    if (!m) return;
    if (mode == LevelTargetType::BOSS)
        m->PlayWinAnimation(); // the queen wins when the player loses
    else if (mode == LevelTargetType::CHICKEN_RUN)
        m->PlayLoseAnimation();
}

void MissionManager::RunOutOfMoves() {
    SoundManager* sound = Sound();
    switch (LevelTargetType(GetMode())) {
    case LevelTargetType::ORDER:
        if (sound) sound->PlayDisappointOrder();
        break;
    case LevelTargetType::ICE_CREAM:
        if (sound) sound->PlayDisappointFish();
        break;
    case LevelTargetType::COOKIE:
        if (sound) sound->PlayDisappointTwin();
        break;
    case LevelTargetType::BOSS:
        if (sound) sound->PlayDisappointQueen();
        break;
    case LevelTargetType::CHICKEN_RUN:
        break;
    }
    // The mode is told in every kind of level, including the chicken run, which has no sound of
    // its own above.
    if (GameMode* m = m_Mode.Get()) m->RunOutOfMoves();
}

void MissionManager::PlayFearAnimation() {
    const auto mode = LevelTargetType(GetMode());
    // Shown at 3, 2, 1 or 0 moves left, but not at 4, and not in the two modes without a guest.
    if (mode == LevelTargetType::BOSS || mode == LevelTargetType::CHICKEN_RUN || GetMovesLeft() > FEAR_MOVES) return;
    if (GameMode* m = m_Mode.Get()) m->PlayFearAnimation();
}

void MissionManager::PlayRebuyAnimation() {
    const auto mode = LevelTargetType(GetMode());
    if (mode == LevelTargetType::BOSS || mode == LevelTargetType::CHICKEN_RUN) return;
    if (GameMode* m = m_Mode.Get()) m->PlayRebuyAnimation();
}

void MissionManager::ShowEndGame(bool win) {
    // Done before the panel is looked up, so the board's objects are put down even in a scene
    // without one.
    if (Board* board = TheBoard()) board->PutIngameObjectDown();
    engine::GameObject* popup = m_Scene.m_EndGamePopup.Get();
    if (!popup) {
        spdlog::warn("the level ended ({}, {} points, {} stars) but the scene has no results panel",
                     win ? "won" : "lost", m_Score, GetStar());
        return;
    }
    // The panel is switched on first, because the outcome is meant for a panel that already shows.
    popup->SetActive(true);
    if (m_Scene.m_SetResult) m_Scene.m_SetResult(GetMode(), win, m_Score, GetStar());
}

glm::vec3 MissionManager::GetBonusStarStartPosition() const {
    if (MovesBox* box = m_MoveBox.Get()) return box->GetBonusStarStartPosition();
    // Without a moves box the stars start from this object's own position.
    return Object().Position();
}

} // namespace wc
