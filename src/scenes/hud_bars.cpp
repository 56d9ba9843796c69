/*
 * Builds the score bar and the booster bar as trees of world objects under the canvas and returns
 * handles to the components that drive them. Positions are local to the parent, so moving a bar's
 * root moves all of it, and the order constants decide what covers what. Afterwards the parts
 * react to events: a star's sparkle plays when its object is switched on, and a booster's click
 * reaches the display through a shared handle that may still be empty while the bar is built.
 */
#include "scenes/hud_bars.h"

#include "engine/animator.h"
#include "engine/pose_clip.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"
#include "screens/layout_rect.h"
#include "screens/ui_booster.h"
#include "screens/ui_ingame.h"
#include "screens/ui_score_bar.h"
#include "screens/ui_score_text.h"

#include <fmt/format.h>

namespace wc::hud {

namespace {

using namespace engine;

// --- the score bar ---
constexpr glm::vec3 SCORE_BAR_AT{-2.05f, 5.0f, 0};
constexpr glm::vec2 TRACK_SIZE{6.4f, 0.72f};
// The fill starts at -3.06 and at its full width of 6.12 ends at 3.06, which leaves 0.14 of the
// 6.4 wide track free at either end. The cap is half the fill's height.
constexpr float FILL_LEFT = -3.06f, FILL_HEIGHT = 0.42f, FILL_CAP = 0.21f, FILL_CAP_UV = 21.f / 256;
// The fill's width at score 0 and at each star's threshold; the stars stand at those widths.
constexpr std::array<float, 4> STAR_WIDTHS = {0, 2.1f, 4.05f, 6.12f};
constexpr float STAR_SIZE = 0.8f, STAR_LIFT = 0.08f;
constexpr glm::vec3 SCORE_TEXT_AT{-3.0f, -0.74f, 0};
constexpr float SCORE_TEXT_HEIGHT = 0.56f;
constexpr int TRACK_ORDER = 2, FILL_ORDER = 3, STAR_ORDER = 4, GOLD_ORDER = 5, SPARK_ORDER = 6;

// --- the booster bar ---
constexpr std::array<float, 4> BOOSTER_X = {-2.7f, -0.9f, 0.9f, 2.7f};
constexpr std::array<const char*, 4> BOOSTER_ICONS = {"booster_hammer", "booster_row", "booster_column",
                                                      "booster_color"};
constexpr float ICON_SIZE = 0.86f, GLOW_SIZE = 1.9f, BADGE_SIZE = 0.56f, BADGE_TEXT = 0.34f;
constexpr glm::vec3 BADGE_AT{0.5f, -0.45f, 0};
constexpr int GLOW_ORDER = 4, FACE_ORDER = 5, ICON_ORDER = 6, BADGE_ORDER = 7, BADGE_TEXT_ORDER = 8;

// A star's sparkle: it bursts out and fades once, then hides again.
class StarSparkle : public Component {
public:
    static constexpr float SECONDS = 0.5f;
    // Switching the object on is the trigger, so a star that is switched on again later sparkles
    // again.
    void OnEnable() override { GetWorld().StartRoutine(Object(), Burst()); }

private:
    Routine Burst() {
        GameObject& o = Object();
        auto* sprite = o.GetComponent<SpriteRenderer>();
        // An earlier burst leaves the sprite enlarged and transparent, so scale and alpha are set
        // back before the tweens start.
        o.SetLocalScale({0.5f, 0.5f, 1});
        if (sprite) sprite->m_Color.a = 1;
        Tweens& tweens = GetWorld().GetTweens();
        tweens.Scale(o, {2.2f, 2.2f, 1}, SECONDS, Ease::OutQuad);
        // The fade goes through a handle, so a step that comes after the sprite is gone does
        // nothing.
        const Handle<SpriteRenderer> fade = sprite ? MakeHandle(*sprite) : Handle<SpriteRenderer>{};
        tweens.Value(o, 1, 0, SECONDS, Ease::InQuad, [fade](float a) {
            if (SpriteRenderer* s = fade.Get()) s->m_Color.a = a;
        });
        // Waits exactly as long as the two tweens run. Switching off any earlier would cut the
        // burst short, and without it the next switch-on would not count as one.
        co_await WaitSeconds{SECONDS};
        o.SetActive(false);
    }
};

// Face and glow are siblings, so each needs its own clip: selected, both rise by 0.16 while the
// glow fades in; idle, the face returns to its rest pose and the glow fades out.
void AddBoosterStates(Animator& animator) {
    const Parts face = ChildParts({"Face"}), glow = ChildParts({"Glow"});
    animator.AddState(
        "btnBoostSelfi",
        Together({PoseClip(face, {{{.offset = {0, 0.16f}, .scale = {1.12f, 1.12f}}, 0.2f, Ease::OutBack}}),
                  PoseClip(glow, {{{.offset = {0, 0.16f}}, 0.2f, Ease::OutQuad}})}));
    animator.AddState("btnBoostIdle", Together({PoseClip(face, {{{}, 0.15f, Ease::OutQuad}}),
                                                PoseClip(glow, {{{.alpha = 0}, 0.15f, Ease::OutQuad}})}));
}

} // namespace

Handle<UIScoreBar> BuildScoreBar(World& world, GameObject& canvas) {
    GameObject& bar = world.CreateObject("ScoreBar", &canvas);
    bar.SetLocalPosition(SCORE_BAR_AT);
    Sprite(world, bar, "Track", "score_bar_track", {0, 0, 0}, TRACK_SIZE, TRACK_ORDER);
    GameObject& fill = world.CreateObject("Fill", &bar);
    fill.SetLocalPosition({FILL_LEFT, 0, 0});
    auto& mesh = fill.AddComponent<MeshRenderer>();
    mesh.m_Picture = Picture("score_bar_fill");
    mesh.m_SortingOrder = FILL_ORDER;
    // The width starts at 0 and the pivot is the left middle, so the fill grows to the right from
    // FILL_LEFT.
    auto& layout = fill.AddComponent<LayoutRect>(glm::vec2{0, FILL_HEIGHT}, glm::vec2{0, 0.5f});
    layout.m_CapWidth = FILL_CAP;
    layout.m_CapUv = FILL_CAP_UV;

    UIScoreBar::Scene scene;
    // These are fill widths, not angles, whatever the field's name says.
    scene.m_StarRot = STAR_WIDTHS;
    scene.m_MidImage = MakeHandle(layout);
    // Entry 0 of STAR_WIDTHS is the empty bar, hence i + 1. The first star stands at -3.06 + 2.1 =
    // -0.96 and the last at 3.06, where the full fill ends.
    for (std::size_t i = 0; i < 3; ++i) {
        const glm::vec3 at{FILL_LEFT + STAR_WIDTHS[i + 1], STAR_LIFT, 0};
        // The empty star stays in place; the gold one has the same spot and size but a higher
        // order, so showing it covers the slot.
        Sprite(world, bar, fmt::format("StarSlot{}", i + 1), "star_empty", at, glm::vec2(STAR_SIZE), STAR_ORDER);
        GameObject& gold =
            Sprite(world, bar, fmt::format("Star{}", i + 1), "star_gold", at, glm::vec2(STAR_SIZE), GOLD_ORDER)
                .Object();
        gold.SetActive(false);
        GameObject& spark =
            Sprite(world, bar, fmt::format("StarSparkle{}", i + 1), "fx_sparkle", at, glm::vec2(STAR_SIZE), SPARK_ORDER)
                .Object();
        spark.AddComponent<StarSparkle>();
        spark.SetActive(false);
        scene.m_StarList[i] = gold.Self();
        scene.m_StarEffect[i] = spark.Self();
    }
    TextRenderer& number = Text(world, bar, "ScoreText", "0", SCORE_TEXT_AT, SCORE_TEXT_HEIGHT, TRACK_ORDER);
    // Left aligned, so the number grows to the right as digits are added and its start stays put.
    number.m_Align = Align::Left;
    auto& counter = number.Object().AddComponent<UIScoreText>(MakeHandle(number));
    scene.m_ScoreText = MakeHandle(counter);
    return MakeHandle(bar.AddComponent<UIScoreBar>(std::move(scene)));
}

// Button i gets the id i + 1, so ids run from 1 to 4, and the returned array is in the same order:
// id 1 is at index 0.
std::array<Handle<UIBooster>, 4> BuildBoosterBar(World& world, GameObject& canvas,
                                                 const std::shared_ptr<Handle<UIIngame>>& hud) {
    GameObject& bar = world.CreateObject("BoosterBar", &canvas);
    bar.SetLocalPosition({0, BOOSTER_BAR_Y, 0});
    std::array<Handle<UIBooster>, 4> buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int id = int(i) + 1;
        GameObject& button = world.CreateObject(fmt::format("Booster{}", id), &bar);
        button.SetLocalPosition({BOOSTER_X[i], 0, 0});
        SpriteRenderer& glow =
            Sprite(world, button, "Glow", "booster_glow", {0, 0, 0}, glm::vec2(GLOW_SIZE), GLOW_ORDER);
        glow.m_Color.a = 0;
        GameObject& face =
            Sprite(world, button, "Face", "button_round", {0, 0, 0}, glm::vec2(BOOSTER_SIZE), FACE_ORDER).Object();
        // Icon and badge are children of the face, so they rise and scale with it when the booster
        // is selected.
        Sprite(world, face, "Icon", BOOSTER_ICONS[i], {0, 0.07f, 0}, glm::vec2(ICON_SIZE), ICON_ORDER);
        GameObject& badge = world.CreateObject("Image1", &face);
        badge.SetLocalPosition(BADGE_AT);
        // Count and plus sign share one spot. Each label sits on its disc's own object, so
        // switching that object off hides both disc and sign.
        for (const auto& [name, picture, sign] :
             {std::tuple{"Text", "badge_count", "0"}, std::tuple{"TextPlus", "badge_plus", "+"}}) {
            SpriteRenderer& disc = Sprite(world, badge, name, picture, {0, 0, 0}, glm::vec2(BADGE_SIZE), BADGE_ORDER);
            TextRenderer& label = disc.Object().AddComponent<TextRenderer>();
            label.m_Text = sign;
            label.m_Height = BADGE_TEXT;
            label.m_Color = WHITE;
            label.m_OutlineColor = BERRY;
            label.m_SortingOrder = BADGE_TEXT_ORDER;
        }
        AddBoosterStates(button.AddComponent<Animator>());
        auto& control = button.AddComponent<Control>();
        control.m_Size = glm::vec2(BOOSTER_SIZE);
        // The lambda keeps the shared pointer and reads the handle at click time, not now; a click
        // before the display exists, or after it is gone, does nothing.
        control.m_OnClick = [hud, id] {
            if (UIIngame* display = hud->Get()) display->OnBoosterSelect(id);
        };
        buttons[i] = MakeHandle(button.AddComponent<UIBooster>());
    }
    return buttons;
}

} // namespace wc::hud
