#include "scenes/boss_templates.h"

#include "board/tile.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/world.h"
#include "goals/boss_mode.h"
#include "goals/fairy.h"
#include "goals/queen.h"
#include "scenes/hud_parts.h"
#include "scenes/mode_templates.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wc {

namespace {

using namespace engine;
using Clip = Animator::Clip;
using hud::Sprite;

// --- the fairy ---
constexpr float FAIRY_SIZE = 1.1f; // as a piece's picture
constexpr int BUBBLE_DROPS = 5;
constexpr float DROP_SIZE = 0.3f;

// --- the queen: her parts are drawn in one frame, as the guest's are, and turn about these shares of it ---
constexpr glm::vec2 QUEEN_FRAME{3.2f, 4.4f};
constexpr glm::vec2 NECK{0.5f, 0.391f};
constexpr glm::vec2 LEFT_SHOULDER{0.3375f, 0.318f};
constexpr glm::vec2 RIGHT_SHOULDER{0.6625f, 0.318f};
constexpr glm::vec2 CROWN_BASE{0.5f, 0.75f};
constexpr glm::vec3 HEART{0, 1.3f, -0.05f}; // where the fairies strike her, from her feet
// Her gown is wider than the guest's dress: she stands a little higher and smaller, clear of the board's top row.
constexpr glm::vec3 QUEEN_LIFT{0, 1.2f, 0};
constexpr float QUEEN_SCALE = 0.85f;

// --- the hit ---
constexpr int HIT_STARS = 8;
constexpr float HIT_STAR_SIZE = 0.45f;
constexpr float HIT_FLASH_SIZE = 1.6f;
constexpr int HIT_ORDER = 12; // over the queen and the order box

std::vector<std::string> Names(std::string_view prefix, int count) {
    std::vector<std::string> names;
    names.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        names.push_back(fmt::format("{}{}", prefix, i));
    return names;
}

// One picture at once: of `pictures`, `shown` is opaque and the others are hidden.
Clip ShowOne(const std::vector<std::string>& pictures, std::string_view shown) {
    std::vector<Clip> parts;
    parts.reserve(pictures.size());
    for (const std::string& name : pictures)
        parts.push_back(PoseClip(SubtreeParts({name}), {{{.alpha = name == shown ? 1.0f : 0.0f}, 0}}));
    return Together(std::move(parts));
}

glm::vec2 Around(int i, int count) {
    const float turn = 2 * glm::pi<float>() * float(i) / float(count);
    return {std::cos(turn), std::sin(turn)};
}

// Plays its "Play" state each time it is taken out of its pool.
class PlayOnSpawn : public Component {
public:
    void OnEnable() override {
        if (auto* animator = Object().GetComponent<Animator>()) animator->Play("Play");
    }
};

// --- the fairy ---

// "Avatar": trapped, at rest in her bubble. "Break": the bubble swells and pops into droplets while she shakes
// herself free with a hop and a twirl, and then her break has "Ended".
void AddFairyStates(Animator& animator) {
    std::vector<std::string> drops = Names("Drop", BUBBLE_DROPS);
    animator.AddState("Avatar", Together({PoseClip(SubtreeParts({"Figure"}), {{{}, 0}}),
                                          PoseClip(SubtreeParts({"Bubble"}), {{{.alpha = 0}, 0}}),
                                          PoseClip(SubtreeParts(drops), {{{.alpha = 0}, 0}})}));
    std::vector<Clip> pop{
        PoseClip(SubtreeParts({"Bubble"}), {{{.alpha = 1}, 0},
                                            {{.scale = {1.15f, 1.15f}, .alpha = 1}, 0.12f, Ease::OutQuad},
                                            {{.scale = {1.45f, 1.45f}, .alpha = 0}, 0.16f, Ease::OutQuad}}),
        PoseClip(SubtreeParts({"Figure"}),
                 {{{.offset = {0, 0.22f}, .scale = {1.1f, 1.1f}}, 0.2f, Ease::OutQuad},
                  {{.offset = {0, 0.16f}, .scale = {1.1f, 1.1f}, .rotation = 360}, 0.35f},
                  {{.offset = {0, 0.18f}, .scale = {1.15f, 1.15f}}, 0.15f, Ease::InOutSine}},
                 PlayState(Fairy::ENDED_STATE))};
    for (int i = 0; i < BUBBLE_DROPS; ++i) {
        const glm::vec2 way = Around(i, BUBBLE_DROPS);
        pop.push_back(PoseClip(
            SubtreeParts({drops[std::size_t(i)]}),
            {{{.offset = way * 0.35f, .scale = {0.6f, 0.6f}, .alpha = 0}, 0},
             {{.offset = way * 0.35f, .scale = {0.6f, 0.6f}, .alpha = 1}, 0.12f},
             {{.offset = way * 0.8f + glm::vec2(0, -0.2f), .scale = {0.3f, 0.3f}, .alpha = 0}, 0.3f, Ease::InQuad}}));
    }
    animator.AddState("Break", Together(std::move(pop)));
    animator.AddState(Fairy::ENDED_STATE, {});
}

SpriteRenderer& FairyPart(World& world, GameObject& parent, const std::string& name, std::string_view picture,
                          float size, float depth, bool hidden) {
    SpriteRenderer& part = Sprite(world, parent, name, picture, {0, 0, depth}, glm::vec2(size));
    part.m_Mask = Tile::BOARD_MASK;
    if (hidden) part.m_Color.a = 0;
    return part;
}

// --- the queen ---

glm::vec3 FromFeet(glm::vec2 share, float depth) {
    return {(share.x - 0.5f) * QUEEN_FRAME.x, share.y * QUEEN_FRAME.y, depth};
}

// A part of her, turning about the point `pivot` of her frame, which stands at `at` from her feet.
SpriteRenderer& QueenPart(World& world, GameObject& parent, const char* name, const char* picture, glm::vec2 pivot,
                          glm::vec3 at) {
    GameObject& joint = world.CreateObject(fmt::format("{}Joint", name), &parent);
    joint.SetLocalPosition(at);
    SpriteRenderer& part = Sprite(world, joint, name, picture, {0, 0, 0}, QUEEN_FRAME);
    part.m_Pivot = pivot;
    return part;
}

const std::vector<std::string> EYES{"Eyes", "EyesShut", "EyesDizzy"};
const std::vector<std::string> MOUTHS{"Mouth", "MouthOpen"};

Clip Face(std::string_view eyes, std::string_view mouth) {
    return Together({ShowOne(EYES, eyes), ShowOne(MOUTHS, mouth)});
}

Clip Rest(float seconds) {
    return PoseClip(SubtreeParts({"Head", "ArmL", "ArmR", "Crown", "Figure"}), {{{}, seconds, Ease::InOutSine}});
}

// Her states; the trigger names follow the player's side: "Win" is her defeat and "Lose" her triumph.
void AddQueenStates(Animator& animator) {
    const Clip idle = PlayState("idle");
    // Haughty and still; an idle queen costs nothing.
    animator.AddState("idle", Together({Face("Eyes", "Mouth"), Rest(0.25f)}));
    // She nods off on her feet: eyes shut, head sinking, the crown askew.
    animator.AddState("sleep", Together({Face("EyesShut", "Mouth"),
                                         PoseClip(SubtreeParts({"Head"}),
                                                  {{{.offset = {0, -0.07f}, .rotation = -8}, 0.9f, Ease::InOutSine}}),
                                         PoseClip(SubtreeParts({"ArmL", "ArmR"}), {{{}, 0.4f}})}));
    animator.MapTrigger("Sleep", "sleep");
    // She twirls her sceptre and cackles.
    animator.AddState("Idle2", Together({Face("EyesShut", "MouthOpen"),
                                         PoseClip(SubtreeParts({"ArmR"}), {{{.rotation = 35}, 0.25f, Ease::OutBack},
                                                                           {{.rotation = 20}, 0.15f, Ease::InOutSine},
                                                                           {{.rotation = 35}, 0.15f, Ease::InOutSine},
                                                                           {{}, 0.3f, Ease::InOutSine}}),
                                         PoseClip(SubtreeParts({"Head"}),
                                                  {{{.rotation = 6}, 0.12f},
                                                   {{.rotation = -4}, 0.12f},
                                                   {{.rotation = 6}, 0.12f},
                                                   {{.rotation = -4}, 0.12f},
                                                   {{}, 0.2f}},
                                                  idle)}));
    // A fairy strikes her: she reels back and shakes, eyes screwed shut.
    animator.AddState(
        "Damage",
        Together({Face("EyesShut", "MouthOpen"),
                  PoseClip(SubtreeParts({"Figure"}),
                           {{{.offset = {0.12f, 0}, .scale = {0.94f, 1.04f}, .rotation = -7}, 0.08f},
                            {{.offset = {-0.08f, 0}, .rotation = 5}, 0.1f},
                            {{.offset = {0.05f, 0}, .rotation = -3}, 0.1f},
                            {{}, 0.15f, Ease::InOutSine}}),
                  PoseClip(SubtreeParts({"ArmL"}), {{{.rotation = -40}, 0.1f}, {{.rotation = -40}, 0.25f}, {{}, 0.2f}}),
                  PoseClip(SubtreeParts({"ArmR"}), {{{.rotation = 40}, 0.1f}, {{.rotation = 40}, 0.25f}, {{}, 0.2f}},
                           idle)}));
    // Beaten: dizzy, her crown flies off, she spins and shrinks away.
    animator.AddState(
        "Win", Together({Face("EyesDizzy", "MouthOpen"),
                         PoseClip(SubtreeParts({"Crown"}),
                                  {{{.offset = {0.5f, 0.7f}, .rotation = -50}, 0.3f},
                                   {{.offset = {1.1f, -1.6f}, .rotation = -160, .alpha = 0}, 0.6f, Ease::InQuad}}),
                         PoseClip(SubtreeParts({"Figure"}),
                                  {{{.rotation = -10}, 0.3f, Ease::InOutSine},
                                   {{.rotation = 10}, 0.3f, Ease::InOutSine},
                                   {{.scale = {0.01f, 0.01f}, .rotation = 720}, 0.7f, Ease::InBack}},
                                  PlayState(Queen::ENDED_STATE))}));
    // She has won: arms up, a hop of glee and another, and she keeps cackling.
    animator.AddState("Lose",
                      Together({Face("EyesShut", "MouthOpen"),
                                PoseClip(SubtreeParts({"ArmL"}), {{{.rotation = -130}, 0.2f, Ease::OutBack}}),
                                PoseClip(SubtreeParts({"ArmR"}), {{{.rotation = 60}, 0.2f, Ease::OutBack}}),
                                PoseClip(SubtreeParts({"Figure"}), {{{.offset = {0, 0.25f}}, 0.18f, Ease::OutQuad},
                                                                    {{}, 0.18f, Ease::InQuad},
                                                                    {{.offset = {0, 0.18f}}, 0.16f, Ease::OutQuad},
                                                                    {{}, 0.16f, Ease::InQuad}})}));
    animator.AddState(Queen::ENDED_STATE, {});
    animator.SetEntryState("idle");
}

GameObject& BuildQueen(World& world, GameObject& parent, glm::vec3 at, GameObject& girl) {
    GameObject& queen = world.CreateObject("Queen", &parent);
    queen.SetLocalPosition(at);
    // Her figure turns and shrinks about her middle; her rig puts her feet back at the queen's origin.
    GameObject& rig = hud::FigureRig(world, queen, QUEEN_FRAME.y);
    GameObject& figure = *rig.Parent();
    Sprite(world, rig, "Body", "queen_body", {0, 0, 0}, QUEEN_FRAME).m_Pivot = {0.5f, 0};
    QueenPart(world, rig, "ArmL", "queen_arm_l", LEFT_SHOULDER, FromFeet(LEFT_SHOULDER, -0.01f));
    GameObject& head = QueenPart(world, rig, "Head", "queen_head", NECK, FromFeet(NECK, -0.02f)).Object();
    QueenPart(world, rig, "ArmR", "queen_arm_r", RIGHT_SHOULDER, FromFeet(RIGHT_SHOULDER, -0.03f));
    const glm::vec3 fromNeck = FromFeet(CROWN_BASE, -0.01f) - FromFeet(NECK, 0);
    QueenPart(world, head, "Crown", "queen_crown", CROWN_BASE, fromNeck);
    for (const auto& [name, picture] : {std::pair{"Eyes", "queen_eyes"}, std::pair{"EyesShut", "queen_eyes_shut"},
                                        std::pair{"EyesDizzy", "queen_eyes_dizzy"}, std::pair{"Mouth", "queen_mouth"},
                                        std::pair{"MouthOpen", "queen_mouth_open"}}) {
        SpriteRenderer& part = Sprite(world, head, name, picture, {0, 0, -0.02f}, QUEEN_FRAME);
        part.m_Pivot = NECK;
        const std::string_view shown = name;
        if (shown != "Eyes" && shown != "Mouth") part.m_Color.a = 0;
    }
    GameObject& heart = world.CreateObject("FlyTarget", &queen);
    heart.SetLocalPosition(HEART);
    auto& animator = figure.AddComponent<Animator>();
    AddQueenStates(animator);
    queen.AddComponent<Queen>(MakeHandle(animator), girl.Self());
    return queen;
}

} // namespace

Template FairyTemplate() {
    return {"Fairy", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Fairy", parent);
                // Her figure stands behind the trapped-friend picture, which shows the same fairy in her bubble;
                // the bubble she breaks out of and its drops go with her figure.
                GameObject& figure = FairyPart(w, o, "Figure", "fairy_free", FAIRY_SIZE, 0, false).Object();
                auto& animator = figure.AddComponent<Animator>();
                FairyPart(w, figure, "Bubble", "fairy_bubble", FAIRY_SIZE, -0.02f, true);
                for (const std::string& drop : Names("Drop", BUBBLE_DROPS))
                    FairyPart(w, figure, drop, "fx_sparkle", DROP_SIZE, -0.03f, true);
                GameObject& trapped = FairyPart(w, o, "Trapped", "fairy", FAIRY_SIZE, -0.01f, false).Object();
                AddFairyStates(animator);
                Fairy::Scene scene;
                scene.m_Animator = MakeHandle(animator);
                scene.m_Sprite = trapped.Self();
                scene.m_NoMaskShader = 0;
                o.AddComponent<Fairy>(std::move(scene));
                // Trapped from the start: a fairy beyond the goal, never registered, looks the same.
                figure.GetComponent<SpriteRenderer>()->m_SortingOrder = Fairy::TRAPPED_FIGURE_ORDER;
                return o;
            }};
}

Template BossModeTemplate(glm::vec3 at, const Handle<GameObject>& screen) {
    return {"BossMode", [at, screen](World& w, GameObject* parent) -> GameObject& {
                GameObject* on = parent ? parent : screen.Get();
                GameObject& o = w.CreateObject("BossMode", on);
                // Made at the world's origin, she stands off the screen's own place, as every mode's figures do.
                const glm::vec3 standAt = at + (on && !parent ? on->Position() * glm::vec3(1, 1, 0) : glm::vec3(0));
                // The girl she held comes out where the queen stood.
                GameObject& girl = BuildGuest(w, o, standAt);
                girl.SetActive(false);
                BuildQueen(w, o, standAt + QUEEN_LIFT, girl).SetLocalScale(glm::vec3(QUEEN_SCALE, QUEEN_SCALE, 1));
                o.AddComponent<BossMode>();
                return o;
            }};
}

Template BossHitTemplate() {
    return {
        BossMode::HIT_EFFECT_POOL, [](World& w, GameObject* parent) -> GameObject& {
            GameObject& o = w.CreateObject(BossMode::HIT_EFFECT_POOL, parent);
            SpriteRenderer& flash =
                Sprite(w, o, "Flash", "fx_sparkle", {0, 0, 0}, glm::vec2(HIT_FLASH_SIZE), HIT_ORDER);
            flash.m_Color.a = 0;
            const std::vector<std::string> stars = Names("Star", HIT_STARS);
            for (const std::string& star : stars)
                Sprite(w, o, star, "fx_star", {0, 0, -0.01f}, glm::vec2(HIT_STAR_SIZE), HIT_ORDER + 1).m_Color.a = 0;
            auto& animator = o.AddComponent<Animator>();
            std::vector<Clip> burst{PoseClip(SubtreeParts({"Flash"}), {{{.scale = {0.3f, 0.3f}, .alpha = 1}, 0},
                                                                       {{.scale = {1.2f, 1.2f}, .rotation = 45}, 0.15f},
                                                                       {{.scale = {1.4f, 1.4f}, .alpha = 0}, 0.2f}})};
            for (int i = 0; i < HIT_STARS; ++i) {
                const glm::vec2 way = Around(i, HIT_STARS);
                burst.push_back(PoseClip(SubtreeParts({stars[std::size_t(i)]}),
                                         {{{.scale = {0.4f, 0.4f}, .alpha = 1}, 0},
                                          {{.offset = way * 0.9f, .scale = {1, 1}, .rotation = 120}, 0.2f},
                                          {{.offset = way * 1.2f, .scale = {0.5f, 0.5f}, .alpha = 0}, 0.22f}}));
            }
            animator.AddState("Play", Together(std::move(burst)));
            o.AddComponent<PlayOnSpawn>();
            return o;
        }};
}

} // namespace wc
