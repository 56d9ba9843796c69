#pragma once
// The small pieces the play screen's head-up display is built from: pictures, labels, buttons, and the shell every
// popup stands in (a dimmed screen that shields what lies under it, a card that pops in and out, the animator
// states the popup base plays).
#include "engine/drawable.h"
#include "engine/object.h"
#include "engine/world.h"

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace wc {

class UIPopup;

namespace hud {

// The text colours of the display: cream on berry for labels over pink, berry for text on a cream card.
inline constexpr glm::vec4 WHITE{1, 1, 1, 1};
inline constexpr glm::vec4 BERRY{0.62f, 0.17f, 0.36f, 1};
inline constexpr glm::vec4 DARK_BERRY{0.45f, 0.12f, 0.27f, 1};
inline constexpr glm::vec4 NONE{0, 0, 0, 0};

std::string Picture(std::string_view name);

engine::SpriteRenderer& Sprite(engine::World& world, engine::GameObject& parent, const std::string& name,
                               std::string_view picture, glm::vec3 at, glm::vec2 size, int order = 0);
engine::TextRenderer& Text(engine::World& world, engine::GameObject& parent, const std::string& name,
                           const std::string& text, glm::vec3 at, float height, int order, glm::vec4 color = WHITE,
                           glm::vec4 outline = BERRY);
// A character's figure under `owner`: a "Figure" that turns and squashes about the middle of a picture `height`
// tall, and under it the "Rig" that puts the character's feet back at the owner's origin. Answers the rig, which
// carries the character's parts (the figure is its parent).
engine::GameObject& FigureRig(engine::World& world, engine::GameObject& owner, float height);
// A picture that takes taps over its whole size.
engine::GameObject& Button(engine::World& world, engine::GameObject& parent, const std::string& name,
                           std::string_view picture, glm::vec3 at, glm::vec2 size, int order,
                           std::function<void()> onClick);

// What a popup is built into: its object (carrying the popup base and its animator) and the card to fill.
struct PopupShell {
    engine::GameObject& root;
    engine::GameObject& card;
    UIPopup& popup;
};
// A popup named `name` on `canvas`, hidden, drawn from sorting order `order` up (each popup its own band of
// orders, so that a popup opened from another lies over it), with its card and a title on the card's top band.
PopupShell Popup(engine::World& world, engine::GameObject& canvas, const std::string& name, const std::string& title,
                 int order);
// A dimmed screen's size: wide enough for the side bars of the widest monitors (32 by 9) and high enough for the
// tallest phones, so that it covers the background's art wherever a window shows it.
inline constexpr glm::vec2 SHADE_SIZE{72.0f, 30.0f};
// The card's size, in world units.
inline constexpr glm::vec2 CARD_SIZE{8.4f, 9.0f};
// The sorting orders within a popup's band.
inline constexpr int DIM = 0, CARD = 1, ON_CARD = 2, OVER = 3, TOP = 4;

} // namespace hud
} // namespace wc
