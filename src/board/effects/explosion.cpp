/*
 * Dresses the effect in a colour's skin, starts one of three animations and hides the pictures
 * until the frame is over. The list of pictures is made on waking; both the hiding and the showing
 * again on enable go through it.
 */
#include "board/effects/explosion.h"

#include "core/sound_manager.h"
#include "engine/world.h"

namespace wc {

namespace {

constexpr const char* BURST = "Burst";
constexpr const char* STREAK = "Streak";
constexpr const char* CRUMB = "Crumb";

} // namespace

void Explosion::Awake() {
    m_Renderer.clear();
    for (engine::Drawable* drawable : Object().GetComponentsInChildren<engine::Drawable>())
        m_Renderer.push_back(engine::MakeHandle(*drawable));
}

void Explosion::OnEnable() {
    // A play cut short by the pool leaves nothing hidden.
    for (const auto& renderer : m_Renderer)
        if (engine::Drawable* drawable = renderer.Get()) drawable->SetEnabled(true);
}

engine::Animator* Explosion::TheAnimator() const {
    return Object().GetComponent<engine::Animator>();
}

// An index outside the skins returns before `m_Skin` changes, so both the look and `Skin()` stay
// those of the play before.
void Explosion::SetSkin(int color) {
    if (color < 0 || color >= SKIN_COUNT) return;
    m_Skin = color;
    const auto index = std::size_t(color);
    for (engine::SpriteRenderer* sprite : Object().GetComponentsInChildren<engine::SpriteRenderer>()) {
        const std::string& part = sprite->Object().Name();
        // The burst and streak are matched by their whole name, the crumbs by prefix: "Crumb" and
        // "Crumb2" both get the tint. A child with another name keeps its look.
        if (part == BURST) {
            sprite->m_Picture = m_SkinName[index];
        } else if (part == STREAK || part.starts_with(CRUMB)) {
            const float alpha = sprite->m_Color.a; // the clip owns the alpha
            sprite->m_Color = m_SkinTint[index];
            sprite->m_Color.a = alpha;
        }
    }
}

void Explosion::PlaySingleExplosion(int color) {
    SetSkin(color);
    if (engine::Animator* animator = TheAnimator()) animator->SetTrigger("Explosion1");
    // The trigger is set even on an inactive object, but the hiding routine starts only on an
    // active one.
    if (Object().ActiveInHierarchy()) GetWorld().StartRoutine(Object(), AvoidGlitching());
}

void Explosion::PlayBigExplosion() {
    // The big blast has no colour of its own and uses skin 0, which `Skin()` then reports.
    SetSkin(0);
    if (engine::Animator* animator = TheAnimator()) animator->SetTrigger("Explosion2");
    if (Object().ActiveInHierarchy()) GetWorld().StartRoutine(Object(), AvoidGlitching());
}

void Explosion::PlayLongExplosion(int color) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStripEffect();
    SetSkin(color);
    if (engine::Animator* animator = TheAnimator()) animator->Play("explosionLong");
    if (Object().ActiveInHierarchy()) GetWorld().StartRoutine(Object(), AvoidGlitching());
}

engine::Routine Explosion::AvoidGlitching() {
    for (const auto& renderer : m_Renderer)
        if (engine::Drawable* drawable = renderer.Get()) drawable->SetEnabled(false);
    // The handles are read afresh after this wait, because a picture may be destroyed meanwhile.
    co_await engine::EndOfFrame{};
    for (const auto& renderer : m_Renderer)
        if (engine::Drawable* drawable = renderer.Get()) drawable->SetEnabled(true);
}

} // namespace wc
