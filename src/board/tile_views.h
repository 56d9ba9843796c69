#pragma once
// The views that give three obstacle pieces their look: the jelly fountain, the spider and the cream cake. Each is
// the component on its piece's attachment (the spider also on the pooled spider shown where jam spreads). They hold
// no rules: the piece and the hit routines call them, and they play everything through their own animator, whose
// states come with the template that made them.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <string>

namespace wc {

class JellySplash : public engine::Component {
public:
    // The fountain's animator (the template's; none: the one on the view's own object).
    engine::Handle<engine::Animator> m_Animator;

    // A hit: the fountain takes its green skin, whatever `skin` asks, and bursts ("ExplosionFX").
    void PlayExplosion(int skin);
    // The skin the fountain shows, empty before its first burst.
    const std::string& Skin() const { return m_Skin; }

private:
    std::string m_Skin;
};

class Spider : public engine::Component {
public:
    engine::Handle<engine::Animator> m_Animator;
    // The spider's own picture, hidden for the first frame of each animation so that no pose of the last one shows.
    engine::Handle<engine::Drawable> m_SR;

    // The net it shoots where its jam spreads ("NetShot").
    void PlayShotAnimation();
    // It drops in where jam has spread ("Appear").
    void PlayAppearAnimation();
    // It takes a hit and stays ("Hit").
    void PlayHitAnimation();

private:
    void Play(const char* trigger);
    engine::Routine HideForOneFrame();
};

class CreamCake : public engine::Component {
public:
    engine::Handle<engine::Animator> m_Animator;

    // Shows the cake of that many hits: 1 three tiers, 2 two, 3 one (trigger "1", "2" or "3").
    void SetCake(int cake);
    // A hit takes off the top tier: three to two ("12"), two to one ("23").
    void Play12();
    void Play23();
};

// The animator a view plays through: the one it was given, or else the one on its own object.
engine::Animator* ViewAnimator(const engine::Component& view, const engine::Handle<engine::Animator>& given);

} // namespace wc
