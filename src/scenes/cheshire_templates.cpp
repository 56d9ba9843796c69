/*
 * Builds the cat, her order card and the puff effect, and gives each its animation states.
 * BuildCheshireMode makes the card and then the cat, gathers their handles in one scene struct,
 * moves it into the mode's component and hands the goals a handle to the mode. Clips find what
 * they move by object name, so the names given at building and those in the clips must agree. The
 * cat's states lead to one another through functions run at the end of a clip: a breath picks the
 * next idle by a status number, and other states return to it, doze off or end.
 */
#include "scenes/cheshire_templates.h"

#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "goals/cheshire.h"
#include "goals/cheshire_mode.h"
#include "goals/cheshire_order.h"
#include "scenes/hud_parts.h"
#include "scenes/life_time.h"

#include <array>
#include <fmt/format.h>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wc {

namespace {

using namespace engine;
using Clip = Animator::Clip;
using hud::Picture;
using hud::Sprite;

// --- where things stand, on the screen: the card lies over the level's own order box, the cat sits at its right ---
constexpr glm::vec3 PANEL_AT{-0.55f, 7.0f, -1.5f};
constexpr glm::vec2 PANEL_SIZE{4.3f, 2.4f};
// Just wider than a dish (0.92), which leaves a gap of 0.03 between neighbours.
constexpr float IMAGE_SPACING = 0.95f;
constexpr float IMAGE_Y = 0.32f;
constexpr float IMAGE_SIZE = 0.82f;
constexpr glm::vec2 DISH_SIZE{0.92f, 0.36f};
// Works out at 0.02: a dish spans -0.16 to 0.20 and a picture starts at -0.09, so each picture
// overlaps its dish and IMAGE_ORDER has to be the higher of the two.
constexpr float DISH_Y = IMAGE_Y - 0.3f;
constexpr glm::vec3 QUANTITY_AT{0, -0.62f, -0.03f};
constexpr float QUANTITY_HEIGHT = 0.62f;
constexpr glm::vec3 CAT_AT{2.3f, 5.72f, -1.6f}; // her feet
// Every part of her is drawn in one frame of this size; her parts turn about these shares of it.
constexpr glm::vec2 CAT_FRAME{2.4f, 2.8f};
constexpr glm::vec2 NECK{0.5f, 0.436f};
// The tail swings about this point; away from the root of the drawn tail it would seem to come
// loose from her body.
constexpr glm::vec2 TAIL_BASE{0.69f, 0.1f};
// Over the order box and the girl, under the pieces flying to the card.
constexpr int CARD_ORDER = 6, DISH_ORDER = 7, IMAGE_ORDER = 8, NUMBER_ORDER = 9;
// Her frame starts at x 2.3 - 1.2 = 1.1 and the card runs to -0.55 + 2.15 = 1.6, so they overlap.
// Order 7 puts her over the card's box (6) and under its pictures (8) and count (9). Her parts
// share this one order, and their depths sort them among themselves.
constexpr int CAT_ORDER = 7;

constexpr glm::vec4 NUMBER_COLOUR{0.42f, 0.16f, 0.6f, 1};
constexpr glm::vec4 NUMBER_OUTLINE{1, 1, 1, 1};

// --- the landing puff ---
constexpr float PUFF_SIZE = 1.8f;
constexpr float PUFF_SECONDS = 0.9f;
constexpr int PUFF_ORDER = 12;

// These names are matched against the objects BuildCat makes under her head; a new face needs its
// name here as well, or ShowOne will not hide it.
const std::vector<std::string> EYES{"Eyes", "EyesShut"};
const std::vector<std::string> MOUTHS{"Grin", "GrinWide"};
// The mouths are left out, so a clip over these parts leaves the grin as Face set it.
const std::vector<std::string> FUR{"Body", "Head", "Tail", "Eyes"}; // what fades when she vanishes

// One picture at once: of `pictures`, `shown` is opaque and the others are hidden.
Clip ShowOne(const std::vector<std::string>& pictures, std::string_view shown) {
    std::vector<Clip> parts;
    parts.reserve(pictures.size());
    // The hidden pictures get a clip too, since the state before may have left one of them opaque.
    // Zero seconds makes the change at once, without a blend. A `shown` that is not in the list
    // hides them all.
    for (const std::string& name : pictures)
        parts.push_back(PoseClip(SubtreeParts({name}), {{{.alpha = name == shown ? 1.0f : 0.0f}, 0}}));
    return Together(std::move(parts));
}

Clip Face(std::string_view eyes, std::string_view mouth) {
    return Together({ShowOne(EYES, eyes), ShowOne(MOUTHS, mouth)});
}

// After her breath, the idle her status asks for: 1 another breath, 2 a swish of her tail, 3 her vanishing act.
Clip NextIdle() {
    // Runs when the breath ends, so a status set at some point during the breath still decides
    // what follows it.
    return [](Animator& a) {
        // Status n plays entry n - 1. If the count grows, add a name here too: a shorter list
        // still compiles and leaves null names at the end.
        static constexpr std::array<const char*, Cheshire::IDLE_STATUS_COUNT> IDLES{"idle", "IdleTail", "IdleFade"};
        const int status = a.GetInteger(Cheshire::IDLE_STATUS);
        // Status 3 gives index 2, "IdleFade"; a status out of range, such as 0, falls back to
        // index 0 and she simply breathes again.
        a.Play(IDLES[std::size_t(status >= 1 && status <= Cheshire::IDLE_STATUS_COUNT ? status - 1 : 0)]);
    };
}

// Her vanishing act ends with her dozing off, through her own operation, as any of her animations may.
Clip DozeOff() {
    return [](Animator& a) {
        // The Animator sits on her figure and Cheshire on the root above it, hence the search
        // through the parents.
        if (auto* cat = a.Object().GetComponentInParent<Cheshire>()) cat->SetSleepTrigger();
    };
}

void AddCatStates(Animator& animator) {
    // Holds only the state's name and no animator, so it can be made before "idle" is added and
    // shared by several states.
    const Clip idle = PlayState("idle");
    // Whatever state came before, the first 0.2 seconds bring the fur back to full alpha and the
    // head and tail back to rest. The breath lasts 1.8 seconds, and its end calls NextIdle, which
    // keeps her idling without outside help.
    animator.AddState(
        "idle", Together({Face("Eyes", "Grin"), PoseClip(SubtreeParts(FUR), {{{}, 0.2f}}),
                          PoseClip(SubtreeParts({"Head"}), {{{}, 0.2f}}),
                          PoseClip(SubtreeParts({"Figure"}),
                                   {{{.scale = {1.02f, 0.98f}}, 0.9f, Ease::InOutSine}, {{}, 0.9f, Ease::InOutSine}},
                                   NextIdle())}));
    animator.AddState(
        "IdleTail",
        Together({Face("Eyes", "Grin"),
                  PoseClip(SubtreeParts({"Tail"}), {{{.rotation = 16}, 0.25f, Ease::InOutSine},
                                                    {{.rotation = -10}, 0.3f, Ease::InOutSine},
                                                    {{.rotation = 12}, 0.3f, Ease::InOutSine},
                                                    {{}, 0.25f, Ease::InOutSine}}),
                  PoseClip(SubtreeParts({"Head"}),
                           {{{.rotation = 7}, 0.4f, Ease::InOutSine}, {{}, 0.5f, Ease::InOutSine}}, idle)}));
    // All of her fades but her grin, and comes back sleepy.
    animator.AddState("IdleFade", Together({Face("Eyes", "Grin"), PoseClip(SubtreeParts(FUR),
                                                                           {{{.alpha = 0.12f}, 0.6f, Ease::InOutSine},
                                                                            {{.alpha = 0.12f}, 0.8f},
                                                                            {{}, 0.6f, Ease::InOutSine}},
                                                                           DozeOff())}));
    // No clip here leads on to another state, so she sleeps until something else plays one.
    animator.AddState("Sleep",
                      Together({Face("EyesShut", "Grin"),
                                PoseClip(SubtreeParts({"Head"}),
                                         {{{.offset = {0, -0.06f}, .rotation = -8}, 0.8f, Ease::InOutSine}})}));
    // She eats: a wide-mouthed gulp, a squash and a stretch.
    animator.AddState("Idle2", Together({Face("EyesShut", "GrinWide"),
                                         PoseClip(SubtreeParts({"Head"}), {{{.rotation = 5}, 0.1f}, {{}, 0.2f}}),
                                         PoseClip(SubtreeParts({"Figure"}),
                                                  {{{.scale = {1.08f, 0.92f}}, 0.1f, Ease::OutQuad},
                                                   {{.offset = {0, 0.12f}, .scale = {0.95f, 1.06f}}, 0.12f},
                                                   {{}, 0.16f, Ease::OutBounce}},
                                                  idle)}));
    // Her grin shows first, and the rest of her comes round it.
    animator.AddState("Appear",
                      Together({Face("Eyes", "Grin"),
                                PoseClip(SubtreeParts(FUR), {{{.alpha = 0}, 0}, {{.alpha = 0}, 0.3f}, {{}, 0.35f}}),
                                PoseClip(SubtreeParts({"Grin"}), {{{.alpha = 0}, 0}, {{}, 0.3f}}),
                                PoseClip(SubtreeParts({"Figure"}),
                                         {{{.scale = {0.7f, 0.7f}}, 0},
                                          {{.scale = {0.7f, 0.7f}}, 0.3f},
                                          {{.scale = {1.08f, 1.08f}}, 0.22f, Ease::OutQuad},
                                          {{}, 0.15f, Ease::InOutSine}},
                                         idle)}));
    // Full: a jump for joy, then she fades away, her grin last.
    animator.AddState(
        "Finish", Together({Face("EyesShut", "GrinWide"),
                            PoseClip(SubtreeParts({"Figure"}), {{{.offset = {0, 0.35f}, .scale = {0.95f, 1.06f}}, 0.2f},
                                                                {{}, 0.18f, Ease::OutBounce}}),
                            PoseClip(SubtreeParts(FUR), {{{}, 0.45f}, {{.alpha = 0}, 0.45f}}),
                            PoseClip(SubtreeParts({"GrinWide", "Grin"}), {{{.alpha = 1}, 0.7f}, {{.alpha = 0}, 0.4f}},
                                     PlayState(Cheshire::ENDED_STATE))}));
    // Disappointed: ears and tail down.
    animator.AddState(
        "Fail", Together({Face("EyesShut", "Grin"), PoseClip(SubtreeParts({"Head"}), {{{.offset = {0, -0.1f}}, 0.3f}}),
                          PoseClip(SubtreeParts({"Tail"}), {{{.rotation = -25}, 0.3f}})}));
    // Moves nothing, so she stays as "Finish" left her. It is entered when the grin's clip is
    // over, 0.7 + 0.4 = 1.1 seconds after "Finish" begins.
    animator.AddState(Cheshire::ENDED_STATE, {});
}

// Hangs a part on a joint of its own. The joint holds the part's place in the frame, while clips
// name the picture below it, so their offsets and turns start from zero whichever part it is.
SpriteRenderer& CatPart(World& world, GameObject& parent, const char* name, const char* picture, glm::vec2 pivot,
                        float depth) {
    GameObject& joint = world.CreateObject(fmt::format("{}Joint", name), &parent);
    // The joint stands at the pivot's point measured from her feet, and the picture is pinned
    // there by the same share, so the full frames still line up. TAIL_BASE gives x (0.69 - 0.5) *
    // 2.4 = 0.456 and y 0.1 * 2.8 = 0.28.
    joint.SetLocalPosition({(pivot.x - 0.5f) * CAT_FRAME.x, pivot.y * CAT_FRAME.y, depth});
    SpriteRenderer& part = Sprite(world, joint, name, picture, {0, 0, 0}, CAT_FRAME, CAT_ORDER);
    part.m_Pivot = pivot;
    part.SetEnabled(false); // shown from her second frame
    return part;
}

GameObject& BuildCat(World& world, GameObject& parent) {
    GameObject& cat = world.CreateObject("Cheshire", &parent);
    cat.SetLocalPosition(CAT_AT);
    // Her figure squashes about her middle; the rig puts her feet back at her origin.
    GameObject& rig = hud::FigureRig(world, cat, CAT_FRAME.y);
    // The Animator goes on this outer object, which has the rig and all her parts below it, so
    // that SubtreeParts can reach them by name.
    GameObject& figure = *rig.Parent();
    CatPart(world, rig, "Tail", "cheshire_cat_tail", TAIL_BASE, 0.02f);
    CatPart(world, rig, "Body", "cheshire_cat_body", {0.5f, 0}, 0);
    // The face is parented to the head's picture and not to its joint, because only the picture
    // turns in the clips.
    GameObject& head = CatPart(world, rig, "Head", "cheshire_cat_head", NECK, -0.02f).Object();
    for (const auto& [name, picture] :
         {std::pair{"Eyes", "cheshire_cat_eyes"}, std::pair{"EyesShut", "cheshire_cat_eyes_shut"},
          std::pair{"Grin", "cheshire_cat_grin"}, std::pair{"GrinWide", "cheshire_cat_grin_wide"}}) {
        SpriteRenderer& part = Sprite(world, head, name, picture, {0, 0, -0.01f}, CAT_FRAME, CAT_ORDER);
        // The head's origin is the neck point, so the same pivot lays the face's frame exactly
        // over the head's.
        part.m_Pivot = NECK;
        // Two things hide a face picture: this flag, off at first for all her parts, and the
        // alpha, with which ShowOne picks one face. Both must allow it before it shows.
        part.SetEnabled(false);
        // `name` is a plain character pointer, and comparing it directly would compare addresses
        // instead of text.
        const std::string_view shown = name;
        // The faces left opaque are those of "idle", her entry state.
        if (shown != "Eyes" && shown != "Grin") part.m_Color.a = 0;
    }
    auto& animator = figure.AddComponent<Animator>();
    AddCatStates(animator);
    animator.SetEntryState("idle");
    cat.AddComponent<Cheshire>();
    return cat;
}

// The clips scale the "Card" child and leave the panel alone, so dishes, pictures, count and
// target grow and shrink together. "DisAppear" leaves the card at 0.01 of its size; "Appear" opens
// with a zero-second key, so it starts right from there too. States are played by their text, so
// the spellings here must match the callers'.
void AddOrderStates(Animator& animator) {
    const Parts card = SubtreeParts({"Card"});
    animator.AddState("Appear", PoseClip(card, {{{.scale = {0.3f, 0.3f}}, 0},
                                                {{.scale = {1.08f, 1.08f}}, 0.22f, Ease::OutQuad},
                                                {{}, 0.14f, Ease::InOutSine}}));
    animator.AddState("DisAppear", PoseClip(card, {{{.scale = {1.08f, 1.08f}}, 0.12f},
                                                   {{.scale = {0.01f, 0.01f}}, 0.3f, Ease::InBack}}));
    animator.AddState("Hightlight", PoseClip(card, {{{.scale = {1.05f, 1.05f}}, 0.08f}, {{}, 0.14f, Ease::OutQuad}}));
}

// The card: the four colours over their dishes, the count, and the point the pieces fly to.
GameObject& BuildOrder(World& world, GameObject& parent, CheshireMode::Scene& mode) {
    GameObject& panel = world.CreateObject("CheshireOrder", &parent);
    panel.SetLocalPosition(PANEL_AT);
    GameObject& card = world.CreateObject("Card", &panel);
    Sprite(world, card, "Box", "cheshire_order_box", {0, 0, 0}, PANEL_SIZE, CARD_ORDER);
    GameObject& dishes = world.CreateObject("Dishes", &card);
    CheshireOrder::Scene scene;
    for (int i = 0; i < CheshireOrder::COLOURS; ++i) {
        // Centres the row on the card: four colours give -1.425, -0.475, 0.475 and 1.425. The
        // division has to be in floats, as 3 / 2 in integers would be 1 and shift the row
        // sideways.
        const float x = (float(i) - float(CheshireOrder::COLOURS - 1) / 2) * IMAGE_SPACING;
        Sprite(world, dishes, fmt::format("Dish{}", i), "mode_dish", {x, DISH_Y, -0.01f}, DISH_SIZE, DISH_ORDER);
        scene.m_OrderImage[std::size_t(i)] =
            MakeHandle(Sprite(world, card, fmt::format("Image{}", i), "piece_0", {x, IMAGE_Y, -0.02f},
                              glm::vec2(IMAGE_SIZE), IMAGE_ORDER));
    }
    // Entry c is the picture piece_c, so the index and the number in the name must stay in step.
    // The images above all start on piece_0, whatever their slot.
    for (int c = 0; c < CheshireOrder::SPRITES; ++c)
        scene.m_SpriteList[std::size_t(c)] = Picture(fmt::format("piece_{}", c));
    // The count has a joint and an Animator of its own, so it can pulse while the card plays a
    // different state. The label stands at the joint's origin.
    GameObject& numberJoint = world.CreateObject("QuantityJoint", &card);
    numberJoint.SetLocalPosition(QUANTITY_AT);
    hud::Text(world, numberJoint, CheshireOrder::QUANTITY_LABEL, "", {0, 0, 0}, QUANTITY_HEIGHT, NUMBER_ORDER,
              NUMBER_COLOUR, NUMBER_OUTLINE);
    auto& numberAnimator = numberJoint.AddComponent<Animator>();
    numberAnimator.AddState("Hightlight", PoseClip(ChildParts({CheshireOrder::QUANTITY_LABEL}),
                                                   {{{.scale = {1.45f, 1.45f}}, 0.08f}, {{}, 0.2f, Ease::OutBack}}));
    scene.m_QuantityAnimator = MakeHandle(numberAnimator);
    GameObject& target = world.CreateObject("OrderTarget", &card);
    // The middle of the row of pictures, not of one picture: from the mode's object it lies at x
    // -0.55, y 7.0 + 0.32 = 7.32. As a child of the card it follows the card's scale.
    target.SetLocalPosition({0, IMAGE_Y, 0});
    AddOrderStates(panel.AddComponent<Animator>());
    // The scene is moved away here, so its handles must be filled in before this line.
    auto& order = panel.AddComponent<CheshireOrder>(std::move(scene));
    // These handles go into the caller's scene, which BuildCheshireMode has yet to move into the
    // mode.
    mode.m_Order = MakeHandle(order);
    mode.m_OrdersTaget = target.Self();
    mode.m_Dishes = dishes.Self();
    // Inactive by itself, apart from the mode's object: switching the mode on does not yet show
    // the card.
    panel.SetActive(false);
    return panel;
}

} // namespace

// The card and the cat come before the mode's component, because its scene has to hold their
// handles when it is moved in.
void BuildCheshireMode(World& world, MissionManager::Scene& goals, GameObject* screen) {
    GameObject& o = world.CreateObject("CheshireMode", screen);
    CheshireMode::Scene scene;
    BuildOrder(world, o, scene);
    scene.m_Cheshire = MakeHandle(*BuildCat(world, o).GetComponent<Cheshire>());
    auto& mode = o.AddComponent<CheshireMode>(std::move(scene));
    // The goals see the mode only through its CheshireGoal side.
    goals.m_CheshireMode = mode.HandleOf<CheshireGoal>(&mode);
    o.SetActive(false);
}

// A one-shot effect that needs no outside call to play: the puff swells and fades by 0.8 seconds,
// the sparks fly out and are gone by 0.6, and the grin lingers to 0.85.
Template CheshireExplosionTemplate() {
    return {"FxCheshireExplosion", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("FxCheshireExplosion", parent);
                SpriteRenderer& puff =
                    Sprite(w, o, "Puff", "fx_cheshire_puff", {0, 0, 0}, glm::vec2(PUFF_SIZE), PUFF_ORDER);
                // Puff, grin and sparks start transparent and stay unseen until the first keys of
                // "Play" set their alpha.
                puff.m_Color.a = 0;
                SpriteRenderer& grin =
                    Sprite(w, o, "Grin", "cheshire_cat_grin", {0, 0.5f, -0.01f}, CAT_FRAME * 0.8f, PUFF_ORDER + 1);
                grin.m_Color.a = 0;
                // The loop that makes the spark clips finds these by the same names, so both loops
                // must run to the same count.
                for (int i = 0; i < 5; ++i)
                    Sprite(w, o, fmt::format("Spark{}", i), "fx_sparkle", {0, 0, -0.02f}, glm::vec2(0.45f),
                           PUFF_ORDER + 2)
                        .m_Color.a = 0;
                auto& animator = o.AddComponent<Animator>();
                std::vector<Clip> play{
                    PoseClip(SubtreeParts({"Puff"}), {{{.scale = {0.3f, 0.3f}, .alpha = 1}, 0},
                                                      {{.scale = {1.2f, 1.2f}, .rotation = 20}, 0.3f},
                                                      {{.scale = {1.6f, 1.6f}, .rotation = 30, .alpha = 0}, 0.5f}}),
                    PoseClip(SubtreeParts({"Grin"}), {{{.offset = {0, -0.2f}, .alpha = 0}, 0},
                                                      {{.offset = {0, -0.2f}, .alpha = 1}, 0.25f},
                                                      {{.offset = {0, -0.1f}, .alpha = 1}, 0.3f},
                                                      {{.offset = {0, 0}, .alpha = 0}, 0.3f}})};
                for (int i = 0; i < 5; ++i) {
                    // Five sparks stand 72 degrees apart, the first pointing right. Spark 1 heads
                    // along about (0.31, 0.95) and fades out 1.2 units along it, near (0.37,
                    // 1.14).
                    const float turn = 6.2832f * float(i) / 5;
                    const glm::vec2 way{std::cos(turn), std::sin(turn)};
                    play.push_back(PoseClip(SubtreeParts({fmt::format("Spark{}", i)}),
                                            {{{.scale = {0.4f, 0.4f}, .alpha = 1}, 0},
                                             {{.offset = way * 0.9f, .rotation = 90}, 0.3f},
                                             {{.offset = way * 1.2f, .scale = {0.3f, 0.3f}, .alpha = 0}, 0.3f}}));
                }
                animator.AddState("Play", Together(std::move(play)));
                // As the entry state it starts by itself, so no component has to play it.
                animator.SetEntryState("Play");
                o.AddComponent<LifeTime>(PUFF_SECONDS);
                return o;
            }};
}

} // namespace wc
