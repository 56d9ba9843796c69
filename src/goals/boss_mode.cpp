/*
 * Runs the goal of a boss level, in which freed fairies fly to the queen and each landing is a hit
 * on her. A release passes through two counts: `m_Cracked` rises as it begins, `m_DisplayCracked`
 * only when the fairy lands, so progress and the text run ahead of the order box and the queen.
 * `Awake` finds the box and the queen, and `SetTarget` must follow it, or the box gets no order.
 */
#include "goals/boss_mode.h"

#include "board/level_info.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/world.h"
#include "goals/fairy.h"
#include "goals/goal_types.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"
#include "goals/queen.h"

#include <fmt/format.h>

namespace wc {

namespace {

constexpr const char* FLY_TARGET = "FlyTarget"; // the queen's child where the fairies land
constexpr int FAIRY_TYPE = 0;                   // every trapped friend is of the one virtual kind
constexpr int NO_ORDER_SLOT = -1;

SoundManager* Sound() {
    return SoundManager::Instance();
}

} // namespace

void BossMode::Awake() {
    m_OrderBox = SharedReference::orderBox;
    if (auto* queen = Object().GetComponentInChildren<Queen>()) {
        m_Queen = engine::MakeHandle(*queen);
        engine::GameObject* target = queen->Object().FindInSubtree(FLY_TARGET);
        // Without that child the fairies fly to the queen herself; without a queen the handle
        // stays empty and `FlyTarget` falls back to this object's position.
        m_FairyFlyTarget = target ? target->Self() : queen->Object().Self();
    }
}

// Not a coroutine: the target is fully set when the call returns, and the empty routine leaves
// nothing to wait for.
engine::Routine BossMode::SetTarget(const LevelTarget& target) {
    SetTarget(target.m_Fairies);
    return {};
}

void BossMode::SetTarget(int target) {
    m_Target = target;
    m_Cracked = m_DisplayCracked = 0;
    RefreshText();
    // One slot per fairy the goal needs; the clamp keeps a negative target from turning into a
    // huge unsigned size.
    m_Spawned.assign(std::size_t(std::max(target, 0)), false);
    if (UIOrderBox* box = m_OrderBox.Get()) {
        box->Clear(); // a level set up again on the same board shows only its own order
        box->InsertSingleOrders(int(OrderType::BOSS), target);
    }
}

// Counts releases, not landings: with a target of 4 and 3 begun it gives 0.75 while the third is
// still in the air.
float BossMode::GetProgress() const {
    return m_Target > 0 ? float(m_Cracked) / float(m_Target) : 0;
}

void BossMode::GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const {
    const UIOrderBox* box = m_OrderBox.Get();
    const UIOrder* order = box ? box->Order(0) : nullptr;
    type = {int(OrderType::BOSS)};
    // With no order to read, the landings give the number: a target of 5 with 2 landed shows 3.
    amount = {order ? order->GetNumber() : m_Target - m_DisplayCracked};
}

void BossMode::RefreshText() {
    engine::TextRenderer* text = m_Scene.m_TextOrderLeft.Get();
    if (!text) return;
    text->m_Text = fmt::format("{}", m_Target - m_Cracked);
    if (auto* animator = text->Object().GetComponent<engine::Animator>()) animator->SetTrigger("Hightlight");
}

// Claims the first free slot. With a target of 3, a fourth fairy finds none and is left as it was.
void BossMode::SetFairyType(Fairy& fairy) {
    for (std::size_t i = 0; i < m_Spawned.size(); ++i)
        if (!m_Spawned[i]) {
            m_Spawned[i] = true;
            fairy.SetVirtualFriend(FAIRY_TYPE);
            return;
        }
}

void BossMode::SetFairyTile(engine::GameObject& fairy) {
    if (auto* view = fairy.GetComponent<Fairy>()) SetFairyType(*view);
}

void BossMode::OnFairyBeginRelease(Tile& /*tile*/) {
    ++m_Cracked;
}

void BossMode::OnFairyRelease(Tile& tile) {
    RefreshText();
    // The flight starts before the routine, which runs at once up to its first wait and takes a
    // tile that isn't flying as landed.
    tile.StartFlyToTarget(FlyTarget(), 0, NO_ORDER_SLOT, true);
    GetWorld().StartRoutine(Object(), WaitFairyReach(tile.HandleOf(&tile)));
}

glm::vec3 BossMode::FlyTarget() const {
    const engine::GameObject* target = m_FairyFlyTarget.Get();
    return target ? target->Position() : Object().Position();
}

engine::Routine BossMode::WaitFairyReach(engine::Handle<Tile> tile) {
    // The piece goes back to its pool as it lands, which ends its handle.
    while (const Tile* flying = tile.Get()) {
        if (!flying->IsFlying()) break;
        co_await engine::NextFrame{};
    }
    // Raised before the comparisons below: with a target of 3, landings 1 and 2 hurt the queen and
    // the third beats her.
    ++m_DisplayCracked;
    const glm::vec3 at = FlyTarget();
    engine::GameObject* hit = SimplePool::Has(HIT_EFFECT_POOL) ? SimplePool::Spawn(HIT_EFFECT_POOL, at, 0) : nullptr;
    // Held as a handle because the effect may be gone by the end of the wait.
    const engine::Handle<engine::GameObject> effect = hit ? hit->Self() : engine::Handle<engine::GameObject>{};
    SoundManager* sound = Sound();
    if (sound) sound->PlayFriendRescued();
    // A fairy beyond the goal hits a queen already beaten: the box's count stays at 0.
    if (m_DisplayCracked <= m_Target)
        if (UIOrderBox* box = m_OrderBox.Get()) box->OnBossHit();
    Queen* queen = m_Queen.Get();
    if (m_DisplayCracked < m_Target) {
        if (queen) queen->TakeDamage();
        if (sound) sound->PlayBossHurtSound();
    } else {
        if (sound) sound->PlayBossLoseSound();
        if (queen) queen->SetLoseTrigger();
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->PlayWinEffectBossMode();
    }
    co_await engine::WaitSeconds{HIT_EFFECT_SECONDS};
    if (engine::GameObject* shown = effect.Get()) SimplePool::Despawn(*shown);
}

void BossMode::OnGreenRemoved() {
    --m_GreenLeft;
    RefreshText();
}

void BossMode::OnRedRemoved() {
    --m_RedLeft;
    RefreshText();
}

void BossMode::Enable() {
    Object().SetActive(true);
    if (engine::GameObject* panel = m_Scene.m_BossModeUI.Get()) panel->SetActive(true);
}

void BossMode::PlayWinAnimation() {
    if (Queen* queen = m_Queen.Get()) queen->SetWinTrigger();
}

// The loser here is the queen: this is the same trigger the deciding hit sets.
void BossMode::PlayLoseAnimation() {
    if (Queen* queen = m_Queen.Get()) queen->SetLoseTrigger();
}

} // namespace wc
