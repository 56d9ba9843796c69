#pragma once
// The pictures of the piece kinds and the templates of their attachments: the piece template's data, made by the
// scene builder and shared by every piece.
#include "engine/scene.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>

namespace wc {

struct TileLook {
    using PerColour = std::array<std::string, 6>;
    PerColour m_NormalSprites, m_VerticalSprites, m_HorizonalSprites, m_WrappedSprites;
    // The colour each piece colour reads as, for effects that take a piece's colour (the rules read none of it).
    std::array<glm::vec4, 6> m_TileColor{};
    std::string m_BombSprites, m_NutellaSprites;
    std::string m_ButterFlySprites;             // a butterfly picture the rules do not read
    std::array<std::string, 4> m_IceCubeSprite; // ICE_CUBE1 to ICE_CUBE4
    std::string m_JamSprite, m_RandomSprite, m_ChesireSprite, m_ChocolateSprite, m_ChocolateBallSprite,
        m_GreenJellySprite, m_ChickenFlySprite, m_ChickenTargetSprite, m_GiftBoxAvatar;
    // The attachments: objects made below the piece for the kinds drawn by more than one picture.
    engine::Template m_ChickenTemplate, m_JellySplashTemplate, m_SpiderTemplate, m_CandyBagTemplate, m_FairyTemplate,
        m_CreamCakeTemplate, m_ButterFlyTemplate, m_GiftBoxTemplate;
    // The counter shown over a Cheshire's countdown or a gift box's hit points.
    engine::Template m_CheshireLabelTemplate;
    // The burst where a butterfly lands.
    engine::Template m_FxButterFly;
    // The burst a Cheshire leaves where it lands on its goal; it takes itself away when it has played.
    engine::Template m_FxCheshireExplosion;
    // How the cream cake and the fairy draw: unclipped, or clipped to the board's cells (a mask id).
    int m_SkeletonDefaultShader = 0;
    int m_SkeletonWithMaskShader = 1;
};

} // namespace wc
