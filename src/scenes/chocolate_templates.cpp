#include "scenes/chocolate_templates.h"

#include "board/board.h"
#include "board/tile.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/world.h"
#include "goals/chocolate_floor.h"
#include "scenes/hud_parts.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/ext/scalar_constants.hpp>
#include <vector>

namespace wc {

namespace {

using namespace engine;

// The pour covers three cells by three and a little of their seams; it lies over the floors and under the pieces
// (which stand half a unit in front of their cells), and stays inside the board.
constexpr float POUR_SIZE = 3 * Board::m_CellSize + 0.2f;
constexpr float POUR_DEPTH = -0.2f;
constexpr float DROP_SIZE = 0.3f;
constexpr int DROPS = 6;
constexpr float DROP_REACH = 1.5f;
constexpr int DROP_ORDER = 10; // the drops splash up over the pieces
// The whole pour is over before the board takes the effect back.
constexpr float SWELL_SECONDS = 0.16f, SETTLE_SECONDS = 0.1f, FADE_SECONDS = 0.18f;
static_assert(SWELL_SECONDS + SETTLE_SECONDS + FADE_SECONDS < CHOCOLATE_SPREAD_SECONDS);

SpriteRenderer& Hidden(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                       float size, int order, float depth) {
    GameObject& part = world.CreateObject(name, &parent);
    part.SetLocalPosition({0, 0, depth});
    auto& sprite = part.AddComponent<SpriteRenderer>();
    sprite.m_Picture = picture;
    sprite.m_Size = glm::vec2(size);
    sprite.m_SortingOrder = order;
    sprite.m_Color.a = 0; // shown only while it pours
    return sprite;
}

Animator::Clip PourClip() {
    std::vector<Animator::Clip> clips{
        PoseClip(ChildParts({"Pour"}), {
                                           {{.scale = {0.2f, 0.2f}, .alpha = 0.95f}, 0},
                                           {{.scale = {1.04f, 1.04f}, .rotation = 8}, SWELL_SECONDS, Ease::OutBack},
                                           {{.scale = {1, 1}, .rotation = 10}, SETTLE_SECONDS},
                                           {{.scale = {1, 1}, .rotation = 10, .alpha = 0}, FADE_SECONDS, Ease::InQuad},
                                       })};
    for (int i = 0; i < DROPS; ++i) {
        const float turn = 2 * glm::pi<float>() * float(i) / float(DROPS) + 0.4f;
        const glm::vec2 way{std::cos(turn), std::sin(turn)};
        clips.push_back(PoseClip(
            ChildParts({fmt::format("Drop{}", i)}),
            {
                {{.scale = {0.5f, 0.5f}}, 0},
                {{.offset = way * DROP_REACH * 0.7f + glm::vec2(0, 0.25f), .rotation = 40}, SWELL_SECONDS + 0.04f},
                {{.offset = way * DROP_REACH + glm::vec2(0, -0.15f), .scale = {0.6f, 0.6f}, .rotation = 90, .alpha = 0},
                 SETTLE_SECONDS + FADE_SECONDS - 0.04f,
                 Ease::InQuad},
            }));
    }
    return Together(std::move(clips));
}

Template PourTemplate() {
    return {CHOCOLATE_SPREAD_POOL, [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject(CHOCOLATE_SPREAD_POOL, parent);
                Hidden(w, o, "Pour", hud::Picture("fx_chocolate_splash"), POUR_SIZE, 0, POUR_DEPTH).m_Mask =
                    Tile::BOARD_MASK;
                for (int i = 0; i < DROPS; ++i)
                    Hidden(w, o, fmt::format("Drop{}", i), hud::Picture("fx_chocolate_drop"), DROP_SIZE, DROP_ORDER,
                           POUR_DEPTH);
                o.AddComponent<Animator>().AddState(CHOCOLATE_SPREAD_STATE, PourClip());
                return o;
            }};
}

} // namespace

std::map<std::string, engine::Template, std::less<>> ChocolateTemplates() {
    std::map<std::string, engine::Template, std::less<>> templates;
    templates.emplace(CHOCOLATE_SPREAD_POOL, PourTemplate());
    return templates;
}

void AddChocolateFloorStates(Animator& animator) {
    // It waits for the pour to reach it, then spreads out under the pieces.
    animator.AddState(CHOCOLATE_APPEAR_STATE,
                      PoseClip(ChildParts({"CellImage"}), {{{.scale = {0.15f, 0.15f}, .alpha = 0}, 0},
                                                           {{.scale = {0.15f, 0.15f}, .alpha = 0}, 0.08f},
                                                           {{.scale = {1.1f, 1.1f}}, 0.16f, Ease::OutBack},
                                                           {{}, 0.1f, Ease::InOutSine}}));
}

} // namespace wc
