/*
 * Builds the daily gift panel, a card with seven day cells and a claim button, and the map button
 * tied to it. BuildCell makes one day with its glow, gift, amount and tick, and AddCellStates
 * gives it the animation of a claim, which finds its parts by the names BuildCell gave them.
 * BuildDailyGift then gathers the seven cells, their pictures and their amounts by day index, adds
 * UIDailyGift last and returns the popup handle that BuildDailyGiftButton takes.
 */
#include "scenes/map_daily_gift.h"

#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/pose_clip.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"
#include "scenes/map_menu_button.h"
#include "screens/style_text.h"
#include "screens/ui_daily_gift.h"
#include "screens/ui_panel_result.h"
#include "screens/ui_popup.h"

#include <fmt/format.h>
#include <memory>

namespace wc::map {

namespace {

using namespace engine;
using hud::Picture;

constexpr int GIFT_ORDER = 40; // under the coin shop, which may lead here
constexpr glm::vec3 CLOSE_AT{3.62f, 3.92f, 0};
constexpr float CLOSE_SIZE = 0.95f;
// Cells 1.8 wide at a step of 1.92 leave a gap of 0.12 in a row. The rows lie 2.57 apart, which
// leaves 0.17 between cells 2.4 high.
constexpr glm::vec2 CELL{1.8f, 2.4f};
constexpr float CELL_STEP = 1.92f;
constexpr float TOP_ROW_Y = 1.72f, BOTTOM_ROW_Y = -0.85f;
constexpr int TOP_ROW_DAYS = 4;
constexpr float SINGLE_GIFT_SCALE = 1.12f; // a single booster shows a little larger than a pile
constexpr glm::vec3 DAY_AT{0, 0.86f, 0}, ICON_AT{0, 0.08f, 0}, AMOUNT_AT{0, -0.84f, 0}, TICK_AT{0.58f, -0.5f, 0};
constexpr glm::vec2 CLAIM_BUTTON{4.0f, 1.4f};
constexpr glm::vec3 CLAIM_AT{0, -3.15f, 0};
constexpr glm::vec4 GREEN_EDGE{0.14f, 0.48f, 0.13f, 1};
constexpr glm::vec3 BUTTON_AT{-4.35f, 6.75f, 0};
constexpr float POP_SECONDS = 0.18f, SETTLE_SECONDS = 0.22f;
constexpr float JUMP = 0.3f, JUMP_SCALE = 1.3f;

// The seven gifts: boosters 1 to 4 on the odd days, coins on the even ones, the week's best on day 7.
const std::array<const char*, UIDailyGift::CYCLE_DAYS> GIFT_PICTURES = {
    "booster_hammer", "gift_coins", "booster_row", "gift_coins", "booster_column", "gift_coins", "booster_color"};
// Runs parallel to GIFT_PICTURES, index 0 being day 1: day 4 is index 3, 30 coins, and day 7 is
// index 6, two of booster_color. A change to one array needs the matching change in the other.
constexpr std::array<int, UIDailyGift::CYCLE_DAYS> GIFT_AMOUNTS = {1, 20, 1, 30, 1, 50, 2};

// Centres a row of four above a row of three. Index 0 lands at x -1.5 * 1.92 = -2.88 and index 3
// at 2.88; index 4 starts the lower row at -1.92 and index 6 ends it at 1.92. The 1.5 and the 1
// are half of each row's steps, so they must change along with TOP_ROW_DAYS or CYCLE_DAYS.
glm::vec3 CellPlace(int index) {
    if (index < TOP_ROW_DAYS) return {(float(index) - 1.5f) * CELL_STEP, TOP_ROW_Y, 0};
    return {(float(index - TOP_ROW_DAYS) - 1) * CELL_STEP, BOTTOM_ROW_Y, 0};
}

// The claimed day: the tick pops in and the gift jumps for joy.
void AddCellStates(Animator& animator) {
    animator.AddState(UIDailyGiftItem::IDLE_STATE, {});
    // The offsets are whole positions within the cell, not shifts from rest, so they reuse the
    // constants BuildCell places the parts with: the gift rises from y 0.08 to 0.38 and comes
    // back. The spark's time is the sum of both constants, 0.18 + 0.22 = 0.40, so it follows a
    // change to either. "Tick", "Pop" and "Spark" must match the child names in BuildCell.
    animator.AddState(
        UIDailyGiftItem::CLAIMED_STATE,
        Together({PoseClip(ChildParts({"Tick"}),
                           {{{.offset = {TICK_AT.x, TICK_AT.y}, .scale = {0, 0}}, 0},
                            {{.offset = {TICK_AT.x, TICK_AT.y}, .scale = {1.3f, 1.3f}}, POP_SECONDS, Ease::OutBack},
                            {{.offset = {TICK_AT.x, TICK_AT.y}}, SETTLE_SECONDS}}),
                  PoseClip(ChildParts({"Pop"}),
                           {{{.offset = {ICON_AT.x, ICON_AT.y + JUMP}, .scale = {JUMP_SCALE, JUMP_SCALE}},
                             POP_SECONDS,
                             Ease::OutQuad},
                            {{.offset = {ICON_AT.x, ICON_AT.y}}, SETTLE_SECONDS, Ease::OutBack}}),
                  PoseClip(ChildParts({"Spark"}),
                           {{{.offset = {ICON_AT.x, ICON_AT.y}, .scale = {0.4f, 0.4f}, .alpha = 1}, 0},
                            {{.offset = {ICON_AT.x, ICON_AT.y}, .scale = {1.6f, 1.6f}, .alpha = 0},
                             POP_SECONDS + SETTLE_SECONDS}})}));
}

Handle<UIDailyGiftItem> BuildCell(World& world, GameObject& card, int index) {
    const int day = index + 1;
    GameObject& cell = hud::Sprite(world, card, fmt::format("GiftDay{}", day), "gift_day", CellPlace(index), CELL,
                                   GIFT_ORDER + hud::ON_CARD)
                           .Object();
    // At 1.12 times the cell the glow reaches 1.008 to each side of the centre, just short of the
    // next cell's edge at 1.92 - 0.9 = 1.02. A larger factor would run under or over the
    // neighbours.
    GameObject& glow =
        hud::Sprite(world, cell, "Highlight", "gift_day_glow", {0, 0, 0}, CELL * 1.12f, GIFT_ORDER + hud::OVER)
            .Object();
    glow.SetActive(false);
    hud::Text(world, cell, "DayText", fmt::format("Day {}", day), DAY_AT, 0.34f, GIFT_ORDER + hud::OVER, hud::BERRY,
              hud::NONE);
    // The gift stands on a holder of its own, which jumps when the day is claimed while the gift keeps its scale.
    GameObject& pop = world.CreateObject("Pop", &cell);
    pop.SetLocalPosition(ICON_AT);
    SpriteRenderer& icon =
        hud::Sprite(world, pop, "Icon", GIFT_PICTURES[std::size_t(index)], {0, 0, 0}, {1, 1}, GIFT_ORDER + hud::OVER);
    icon.m_NativeSize = true;
    icon.Object().SetLocalScale({SINGLE_GIFT_SCALE, SINGLE_GIFT_SCALE, 1});
    SpriteRenderer& spark =
        hud::Sprite(world, cell, "Spark", "fx_sparkle", ICON_AT, {1.8f, 1.8f}, GIFT_ORDER + hud::TOP);
    // The spark stays active but clear, and the claimed state's first key raises its alpha to 1.
    // Left opaque, it would cover the gift before any claim.
    spark.m_Color.a = 0;
    GameObject& amount = world.CreateObject("Amount", &cell);
    amount.SetLocalPosition(AMOUNT_AT);
    auto& style = amount.AddComponent<StyleText>();
    style.m_TextColor = hud::DARK_BERRY;
    hud::Text(world, amount, StyleText::CONTENT_NAME, "", {0, 0, 0}, 0.42f, GIFT_ORDER + hud::OVER, hud::DARK_BERRY,
              hud::NONE);
    GameObject& tick =
        hud::Sprite(world, cell, "Tick", "mode_tick", TICK_AT, glm::vec2(0.62f), GIFT_ORDER + hud::TOP).Object();
    tick.SetActive(false);
    auto& animator = cell.AddComponent<Animator>();
    AddCellStates(animator);
    UIDailyGiftItem::Scene scene;
    scene.m_Day = day;
    scene.m_BG = glow.Self();
    scene.m_Icon = MakeHandle(icon);
    scene.m_TextQuanlity = MakeHandle(style);
    scene.m_Tick = tick.Self();
    scene.m_Animator = MakeHandle(animator);
    return MakeHandle(cell.AddComponent<UIDailyGiftItem>(std::move(scene)));
}

} // namespace

Handle<UIPopup> BuildDailyGift(World& world, GameObject& canvas) {
    const hud::PopupShell shell = hud::Popup(world, canvas, "PanelDailyGift", "Daily gift", GIFT_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    BouncyButton(world, card, "DailyGiftClose", "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE), GIFT_ORDER + hud::OVER,
                 [popup] {
                     if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
                     if (UIPopup* p = popup.Get()) p->Hide();
                 });
    UIDailyGift::Scene scene;
    for (int i = 0; i < UIDailyGift::CYCLE_DAYS; ++i) {
        // One index ties the cell, its picture and its amount together, so the three arrays must
        // stay in day order.
        scene.m_ListItem[std::size_t(i)] = BuildCell(world, card, i);
        scene.m_ListSprite[std::size_t(i)] = Picture(GIFT_PICTURES[std::size_t(i)]);
    }
    scene.m_ListQuanlity = GIFT_AMOUNTS;
    // The claim button is made before UIDailyGift, which in turn needs the button's own parts. The
    // shared handle breaks that circle: the handler holds it while empty, and it is filled when
    // the component is added.
    auto gift = std::make_shared<Handle<UIDailyGift>>();
    GameObject& claim = BouncyButton(world, card, "ButtonClaim", "button_green", CLAIM_AT, CLAIM_BUTTON,
                                     GIFT_ORDER + hud::OVER, [gift] {
                                         if (UIDailyGift* g = gift->Get()) g->Claim();
                                     });
    scene.m_ClaimText = MakeHandle(hud::Text(world, claim, "ButtonClaimText", UIDailyGift::CLAIM_TEXT, {0, 0.05f, 0},
                                             0.6f, GIFT_ORDER + hud::TOP, hud::WHITE, GREEN_EDGE));
    // Both lookups are dereferenced at once, so they rely on BouncyButton putting a Control and a
    // SpriteRenderer on the very object it returns.
    scene.m_ButtomClaim = MakeHandle(*claim.GetComponent<Control>());
    scene.m_ClaimFace = MakeHandle(*claim.GetComponent<SpriteRenderer>());
    scene.m_Store = UIPanelResult::Settings();
    *gift = MakeHandle(shell.root.AddComponent<UIDailyGift>(std::move(scene)));
    return popup;
}

GameObject& BuildDailyGiftButton(World& world, GameObject& canvas, const Handle<UIPopup>& panel,
                                 std::function<void()> onClick) {
    const MenuButtonParts parts =
        MenuButton(world, canvas, "ButtonDailyGift", "map_gift", "Gift", BUTTON_AT, std::move(onClick));
    // The popup handle is passed on as it is, while the challenge button is given the panel's
    // object.
    parts.button.AddComponent<UIButtonDailyGift>(parts.badge.Self(), panel);
    return parts.button;
}

} // namespace wc::map
