#pragma once
// The front of a candy-bag piece: the bag in its colour's skin, which bursts open when the piece explodes. It lives
// on the piece's attachment, as long as the piece is a candy bag.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <string>

namespace wc {

class CandyBag : public engine::Component {
public:
    static constexpr int SKIN_COUNT = 6;
    // The skins by piece colour: blue, orange, purple, green, red, yellow.
    static constexpr std::array<const char*, SKIN_COUNT> SKINS = {"B", "O", "P", "G", "R", "Y"};

    // Template data: the bag's animator (none: the one on the object), the bag's picture and the picture of each
    // skin, in the order of `SKINS`.
    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::SpriteRenderer> m_Bag;
    std::array<std::string, SKIN_COUNT> m_SkinPictures;

    // Dresses the bag in the skin of piece colour 0 to 5; any other value leaves the skin as it is.
    void SetColor(int color);
    // The bag bursts ("Explosion").
    void PlayExplosion();
    // The skin shown, empty before any.
    const std::string& Skin() const { return m_Skin; }

private:
    engine::Animator* TheAnimator() const;
    std::string m_Skin;
};

} // namespace wc
