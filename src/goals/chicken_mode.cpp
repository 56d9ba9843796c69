#include "goals/chicken_mode.h"

#include "board/board.h"
#include "board/level_info.h"
#include "board/tile.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/chicken_run.h"
#include "goals/goal_types.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"

#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr int GOAL_SLOT = -1; // a chick's flight names no order slot: the mode counts it itself

Board* TheBoard() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->BoardInstance() : nullptr;
}

} // namespace

void ChickenMode::Awake() {
    m_OrderBox = SharedReference::orderBox;
    m_MovesBox = SharedReference::movesBox;
}

void ChickenMode::Update(float /*deltaTime*/) {
    // Begun in this frame, by a component that came before this one, it waits for the next.
    if (!isLost || GetWorld().Time().frameCount <= m_LostFrame) return;
    isLost = false;
    if (engine::Animator* hen = m_Chicken.Get()) hen->SetBool("IsLost", true);
}

engine::Routine ChickenMode::SetTarget(const LevelTarget& target) {
    SetTarget(target.m_Fairies);
    return {};
}

void ChickenMode::SetTarget(int target) {
    m_Target = target;
    m_Cracked = 0;
    m_LogicCracked = 0;
    if (UIOrderBox* box = m_OrderBox.Get()) {
        box->Clear(); // a level set up again on the same board shows only its own order
        box->InsertSingleOrders(int(OrderType::CHICKEN), target);
    }
}

bool ChickenMode::IsCompleted(bool /*movesLeft*/) const {
    const Board* board = TheBoard();
    return board && IsAllChickenReleased(*board);
}

void ChickenMode::OnChickenRelease(Tile& chick) {
    ++m_LogicCracked;
    const UIOrderBox* box = m_OrderBox.Get();
    chick.StartFlyToTarget(box ? box->GetPositionForFishFlyTo() : Object().Position(), 0, GOAL_SLOT, false);
    GetWorld().StartRoutine(Object(), WaitChickenReach(engine::MakeHandle(chick)));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayChickenEndSound();
    // Enough chickens are in, but the board keeps reshuffling while one is still shut off from every house: with
    // the reshuffles stopped she could be left on a board with no move to free her.
    Board* board = TheBoard();
    if (board && m_LogicCracked >= m_Target && IsAllChickenReleased(*board)) board->SetLevelEnded();
}

engine::Routine ChickenMode::WaitChickenReach(engine::Handle<Tile> chick) {
    for (const Tile* flying = chick.Get(); flying && flying->IsFlying(); flying = chick.Get())
        co_await engine::NextFrame{};
    // A level may have more chickens than it asks for: the chicks past its count land without taking the order below
    // nothing.
    if (UIOrderBox* box = m_OrderBox.Get(); box && m_Cracked < m_Target) box->OnChickenCollected();
    ++m_Cracked;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayFriendRescued();
    if (engine::Animator* hen = m_Chicken.Get()) hen->SetTrigger("Win");
}

void ChickenMode::GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const {
    const UIOrderBox* box = m_OrderBox.Get();
    const UIOrder* order = box ? box->Order(0) : nullptr;
    type = {int(OrderType::CHICKEN)};
    amount = {order ? order->GetNumber() : m_Target - m_Cracked};
}

void ChickenMode::PlayWinAnimation() {
    spdlog::info("PLAY CHICKEN WIN");
    if (engine::Animator* hen = m_Chicken.Get()) {
        hen->SetTrigger("Win");
        hen->SetBool("IsWin", true);
    }
}

void ChickenMode::PlayLoseAnimation() {
    spdlog::info("PLAY CHICKEN LOSE");
    isLost = true;
    m_LostFrame = GetWorld().Time().frameCount;
    if (engine::Animator* hen = m_Chicken.Get()) hen->SetTrigger("Lose");
}

} // namespace wc
