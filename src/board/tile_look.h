#pragma once
// The pictures of the piece kinds and the templates of their attachments: the piece template's data, made by the
// scene builder and shared by every piece.
#include "engine/scene.h"

#include <array>
#include <string>

namespace wc {

struct TileLook {
    using PerColour = std::array<std::string, 6>;
    PerColour m_NormalSprites, m_VerticalSprites, m_HorizonalSprites, m_WrappedSprites;
    std::string m_BombSprites, m_NutellaSprites;
    std::array<std::string, 4> m_IceCubeSprite; // ICE_CUBE1 to ICE_CUBE4
    std::string m_JamSprite, m_RandomSprite, m_ChesireSprite, m_ChocolateSprite, m_ChocolateBallSprite,
        m_GreenJellySprite, m_ChickenFlySprite, m_ChickenTargetSprite, m_GiftBoxAvatar;
    // The attachments: objects made below the piece for the kinds drawn by more than one picture.
    engine::Template m_ChickenTemplate, m_JellySplashTemplate, m_SpiderTemplate, m_CandyBagTemplate, m_FairyTemplate,
        m_CreamCakeTemplate, m_ButterFlyTemplate, m_GiftBoxTemplate;
    // The counter shown over a Cheshire's countdown or a gift box's hit points.
    engine::Template m_CheshireLabelTemplate;
};

} // namespace wc
