#include "goals/fairy.h"

#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/goal_flight.h"

namespace wc {

namespace {

// Every picture at and below `object`, clipped by mask `mask` (0: unclipped), at a sorting order.
void Draw(engine::GameObject& object, int mask, int sortingOrder) {
    for (engine::SpriteRenderer* sprite : object.GetComponentsInChildren<engine::SpriteRenderer>()) {
        sprite->m_Mask = mask;
        sprite->m_SortingOrder = sortingOrder;
    }
}

} // namespace

void Fairy::Awake() {
    if (engine::Animator* animator = m_Scene.m_Animator.Get())
        if (auto* render = animator->Object().GetComponent<engine::SpriteRenderer>())
            m_Render = engine::MakeHandle(*render);
}

void Fairy::Start() {
    GetWorld().StartRoutine(Object(), HideFirstFrame());
}

engine::Routine Fairy::HideFirstFrame() {
    if (engine::SpriteRenderer* render = m_Render.Get()) render->SetEnabled(false);
    co_await engine::EndOfFrame{};
    if (engine::SpriteRenderer* render = m_Render.Get()) render->SetEnabled(true);
}

void Fairy::SetVirtualFriend(int type) {
    SetAsAvatar();
    m_IsFacebookFriend = false;
    m_Type = type;
    m_Uid.clear();
}

void Fairy::SetAsAvatar() {
    if (engine::GameObject* picture = m_Scene.m_Sprite.Get()) picture->SetActive(true);
    if (engine::SpriteRenderer* render = m_Render.Get()) render->m_SortingOrder = TRAPPED_FIGURE_ORDER;
    engine::Animator* animator = m_Scene.m_Animator.Get();
    if (animator && !GoalFlight::InPlaytest()) animator->SetTrigger("Avatar");
}

bool Fairy::IsMatch(bool isFacebookFriend, int type, std::string_view uid) const {
    return m_IsFacebookFriend == isFacebookFriend && m_Type == type && m_Uid == uid;
}

bool Fairy::ShowsPicture() const {
    const engine::GameObject* picture = m_Scene.m_Sprite.Get();
    return picture && picture->ActiveSelf();
}

void Fairy::SetShader(int shader, int sortingOrder) {
    // Every picture of hers goes together: the trapped friend flying in the shuffle stays whole, and the bubble
    // she breaks out of pops over the board's edge with her.
    Draw(Object(), shader, sortingOrder);
}

void Fairy::Break() {
    if (engine::SpriteRenderer* render = m_Render.Get()) render->m_SortingOrder = BREAKING_FIGURE_ORDER;
    if (engine::GameObject* picture = m_Scene.m_Sprite.Get()) picture->SetActive(false);
    SetShader(m_Scene.m_NoMaskShader, FREED_ORDER);
    m_AnimFinished = false;
    engine::Animator* animator = m_Scene.m_Animator.Get();
    if (animator && !GoalFlight::InPlaytest()) animator->SetTrigger("Break");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayCollectChilly();
    GetWorld().StartRoutine(Object(), WatchBreak());
}

engine::Routine Fairy::WatchBreak() {
    // With no animator to play it, her break would never end and her piece would stand off the board for good.
    while (!GoalFlight::InPlaytest()) {
        const engine::Animator* animator = m_Scene.m_Animator.Get();
        if (!animator || animator->CurrentState() == ENDED_STATE) break;
        co_await engine::NextFrame{};
    }
    m_AnimFinished = true;
}

} // namespace wc
