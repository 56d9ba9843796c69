/*
 * Builds the daily challenge in code: a popup card with a cake, two lines of text, a reward cell
 * and a Play button, and apart from it the map button that belongs to the panel. The panel's
 * children are made first, their handles are gathered in Scene structs, and those are moved into
 * the components that work on them, so UIChallengeItem exists before UIChallenge refers to it.
 * BuildChallengeButton takes the popup handle that BuildChallengePanel returns, so the panel has
 * to be built first.
 */
#include "scenes/map_challenge.h"

#include "core/sound_manager.h"
#include "scenes/hud_parts.h"
#include "scenes/map_menu_button.h"
#include "screens/style_text.h"
#include "screens/ui_challenge.h"
#include "screens/ui_panel_result.h"
#include "screens/ui_popup.h"

#include <memory>

namespace wc::map {

namespace {

using namespace engine;
using hud::Picture;

// The base for the whole panel: its sprites, texts and buttons add a hud offset to this number, so
// changing it moves them together and keeps their order among themselves.
constexpr int CHALLENGE_ORDER = 40; // under the coin shop
constexpr glm::vec3 CLOSE_AT{3.62f, 3.92f, 0};
constexpr float CLOSE_SIZE = 0.95f;
constexpr glm::vec2 PLAY_BUTTON{4.0f, 1.4f};
constexpr glm::vec3 PLAY_AT{0, -3.15f, 0};
constexpr glm::vec4 GREEN_EDGE{0.14f, 0.48f, 0.13f, 1};
constexpr glm::vec3 REWARD_AT{0, -1.5f, 0};
constexpr glm::vec2 REWARD_CARD{4.4f, 1.7f};
constexpr float REWARD_ICON_SCALE = 0.9f;
// Shares its x with the gift button of the daily gift and stands 2.1 lower, 4.65 against 6.75.
constexpr glm::vec3 BUTTON_AT{-4.35f, 4.65f, 0};

} // namespace

Handle<UIPopup> BuildChallengePanel(World& world, GameObject& canvas, std::function<std::string()> reward) {
    const hud::PopupShell shell = hud::Popup(world, canvas, "PanelChallenge", "Daily challenge", CHALLENGE_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    BouncyButton(world, card, "ChallengeClose", "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE),
                 CHALLENGE_ORDER + hud::OVER, [popup] {
                     if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
                     if (UIPopup* p = popup.Get()) p->Hide();
                 });
    hud::Sprite(world, card, "ChallengeCake", "challenge_cake", {0, 1.75f, 0}, glm::vec2(2.7f),
                CHALLENGE_ORDER + hud::ON_CARD);
    const char* lines[] = {"Beat today's special level", "for a sweet reward!"};
    // The lines step down by 0.55: the first stands at y 0.05, the second at -0.5.
    for (int i = 0; i < 2; ++i)
        hud::Text(world, card, "ChallengeLine" + std::to_string(i + 1), lines[i], {0, 0.05f - 0.55f * float(i), 0},
                  0.42f, CHALLENGE_ORDER + hud::ON_CARD, hud::DARK_BERRY, hud::NONE);

    // The reward: its picture on a cushion, and the amount (or "Earned") beside it.
    GameObject& cell = hud::Sprite(world, card, "ChallengeReward", "gift_day_wide", REWARD_AT, REWARD_CARD,
                                   CHALLENGE_ORDER + hud::ON_CARD)
                           .Object();
    SpriteRenderer& icon =
        hud::Sprite(world, cell, "RewardIcon", "gift_coins", {-0.95f, 0, 0}, {1, 1}, CHALLENGE_ORDER + hud::OVER);
    icon.m_NativeSize = true;
    icon.Object().SetLocalScale({REWARD_ICON_SCALE, REWARD_ICON_SCALE, 1});
    GameObject& amount = world.CreateObject("RewardAmount", &cell);
    amount.SetLocalPosition({0.95f, 0, 0});
    auto& style = amount.AddComponent<StyleText>();
    style.m_TextColor = hud::DARK_BERRY;
    hud::Text(world, amount, StyleText::CONTENT_NAME, "", {0, 0, 0}, 0.56f, CHALLENGE_ORDER + hud::OVER,
              hud::DARK_BERRY, hud::NONE);
    // The tick lies 0.6 to the right of the icon's centre and 0.45 below it, one layer higher, so
    // it overlaps the picture's corner.
    GameObject& tick = hud::Sprite(world, cell, "RewardTick", "mode_tick", {-0.35f, -0.45f, 0}, glm::vec2(0.6f),
                                   CHALLENGE_ORDER + hud::TOP)
                           .Object();
    tick.SetActive(false);
    UIChallengeItem::Scene itemScene;
    itemScene.m_Icon = MakeHandle(icon);
    itemScene.m_TextQuanlity = MakeHandle(style);
    itemScene.m_Tick = tick.Self();
    // A picture is known by its position alone: coins at 0, then hammer, row, column and color at
    // 1 to 4, the same booster numbers as in the daily gift. Reordering the list would show the
    // wrong reward.
    itemScene.m_ListSprite = {Picture("gift_coins"), Picture("booster_hammer"), Picture("booster_row"),
                              Picture("booster_column"), Picture("booster_color")};
    auto& item = cell.AddComponent<UIChallengeItem>(std::move(itemScene));

    UIChallenge::Scene scene;
    scene.m_Item = MakeHandle(item);
    scene.m_Store = UIPanelResult::Settings();
    scene.m_ChallengeReward = std::move(reward);
    // The Play button must exist before UIChallenge does, so its handler shares this empty handle,
    // which is filled once the component is added. Capturing a plain Handle by value would leave
    // the handler with the empty copy for good.
    auto challenge = std::make_shared<Handle<UIChallenge>>();
    GameObject& play = BouncyButton(world, card, "ButtonPlayChallenge", "button_green", PLAY_AT, PLAY_BUTTON,
                                    CHALLENGE_ORDER + hud::OVER, [challenge] {
                                        if (UIChallenge* c = challenge->Get()) c->PlayChallenge();
                                    });
    hud::Text(world, play, "ButtonPlayChallengeText", "Play", {0, 0.05f, 0}, 0.62f, CHALLENGE_ORDER + hud::TOP,
              hud::WHITE, GREEN_EDGE);
    *challenge = MakeHandle(shell.root.AddComponent<UIChallenge>(std::move(scene)));
    return popup;
}

ChallengeButton BuildChallengeButton(World& world, GameObject& canvas, const Handle<UIPopup>& panel,
                                     std::function<void()> onClick) {
    const MenuButtonParts parts =
        MenuButton(world, canvas, "ButtonChallenge", "map_challenge", "Challenge", BUTTON_AT, std::move(onClick));
    UIPopup* popup = panel.Get();
    // The button gets the panel's object rather than its popup component; if the popup is gone, it
    // gets an empty handle.
    parts.button.AddComponent<UIButtonChallenge>(parts.badge.Self(),
                                                 popup ? popup->Object().Self() : Handle<GameObject>{});
    parts.button.SetActive(false);
    return {parts.button, parts.badge};
}

} // namespace wc::map
