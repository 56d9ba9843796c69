/*
 * Builds the results popup on its own canvas, with a won and a lost face laid over the same card,
 * and supplies the function that passes it a level's outcome. The title, goal picture and score
 * lines sit on the card itself and serve both faces; what differs hangs under "Win" or "Lose", so
 * that a face can be switched as a whole. Handles to the changeable parts are gathered in a scene
 * struct, which is moved into the panel component last. The buttons are built before that
 * component and reach it through a shared slot.
 */
#include "scenes/hud_results.h"

#include "scenes/hud_parts.h"
#include "screens/style_text.h"
#include "screens/ui_panel_result.h"
#include "screens/ui_popup.h"

#include <array>
#include <fmt/format.h>
#include <memory>

namespace wc::hud {

namespace {

using namespace engine;

constexpr int ORDER = 40; // over the offers, under the coin shop: nothing opens from it
constexpr glm::vec4 GREEN_EDGE{0.14f, 0.48f, 0.13f, 1}, PINK_EDGE{0.62f, 0.12f, 0.27f, 1};
// On the won face the row runs from -3.65 to -2.35 for Home, -1.9 to 0.8 for Replay and 0.95 to
// 3.65 for Next, so little room is left between the last two. The lost face has no Next, and its
// wide Replay takes -1.4 to 2.6.
constexpr glm::vec2 WIDE_BUTTON{4.0f, 1.4f}, BUTTON{2.7f, 1.16f};
constexpr float HOME_SIZE = 1.3f;
constexpr float BUTTON_Y = -3.0f;
constexpr float STAR_Y = -0.2f, STAR_SIZE = 1.05f, STAR_GAP = 1.35f;
constexpr float CAPTION = 0.52f;

// A button with a caption that a panel can change: the caption is a `StyleText` named "StyleText".
GameObject& CaptionButton(World& world, GameObject& parent, const std::string& name, std::string_view picture,
                          glm::vec3 at, glm::vec2 size, const std::string& caption, glm::vec4 edge,
                          std::function<void()> onClick) {
    GameObject& button = Button(world, parent, name, picture, at, size, ORDER + OVER, std::move(onClick));
    GameObject& label = world.CreateObject("StyleText", &button);
    label.SetLocalPosition({0, 0.05f, 0});
    auto& style = label.AddComponent<StyleText>();
    // The caption goes into the style as well as into the text below, so the two agree from the
    // start.
    style.m_Text = caption;
    style.m_TextColor = WHITE;
    Text(world, label, StyleText::CONTENT_NAME, caption, {0, 0, 0}, CAPTION, ORDER + TOP, WHITE, edge);
    return button;
}

GameObject& HomeButton(World& world, GameObject& face, const std::string& name, glm::vec3 at,
                       std::function<void()> onClick) {
    GameObject& button =
        Button(world, face, name, "button_round", at, glm::vec2(HOME_SIZE), ORDER + OVER, std::move(onClick));
    // The icon is a child of the button, at 0.72 of its size (about 0.94), so the round picture
    // stays visible around it.
    Sprite(world, button, name + "Icon", "result_home", {0, 0.06f, 0}, glm::vec2(HOME_SIZE * 0.72f), ORDER + TOP);
    return button;
}

} // namespace

Handle<GameObject> BuildResultsPanel(World& world) {
    // A canvas of its own, so that the panel draws over the display's bars while it is open.
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().m_SortingOrder = UIPopup::PLAY_SCENE_SORTING_ORDER;
    // The shell's title is left empty because the panel needs one it can change; that title is
    // built below as a StyleText.
    const PopupShell shell = Popup(world, canvas, "PanelResult", "", ORDER);
    shell.popup.m_AvoidBackKey = true;
    GameObject& card = shell.card;
    UIPanelResult::Scene scene;

    GameObject& title = world.CreateObject("LevelText", &card);
    // Counted down from the card's top edge: 4.5 - 0.72 = 3.78, so the title follows if the card's
    // height changes.
    title.SetLocalPosition({0, CARD_SIZE.y / 2 - 0.72f, 0});
    auto& titleStyle = title.AddComponent<StyleText>();
    titleStyle.m_TextColor = WHITE;
    Text(world, title, StyleText::CONTENT_NAME, "", {0, 0, 0}, 0.72f, ORDER + ON_CARD);
    scene.m_LevelText = MakeHandle(titleStyle);

    // The goal's own picture, at its own size: beaming on the won face, sad on the lost one. By goal: the cupcake of
    // the orders, the fish, the cookie, the fairies' teacup and the chick. The won face reads its table from
    // m_LoseSprite and the lost face from m_WinSprite.
    scene.m_ModeImage =
        MakeHandle(Sprite(world, card, "ModeImage", "result_won", {0, 1.5f, 0}, glm::vec2(2.56f), ORDER + ON_CARD));
    // Indexed by mode, so the order matters: the empty prefix gives "result_won", and "fish_"
    // gives "result_fish_won". The array's length comes from MODE_COUNT; if that grows without a
    // new prefix here, the added entries are null pointers, which fmt cannot format as text.
    constexpr std::array<const char*, UIPanelResult::MODE_COUNT> GOALS{"", "fish_", "cookie_", "teacup_", "chick_"};
    for (std::size_t mode = 0; mode < GOALS.size(); ++mode) {
        scene.m_LoseSprite[mode] = Picture(fmt::format("result_{}won", GOALS[mode]));
        scene.m_WinSprite[mode] = Picture(fmt::format("result_{}lost", GOALS[mode]));
    }
    // Both score lines hang on the card, not on a face, so switching faces does not hide them.
    scene.m_ScoreText =
        MakeHandle(Text(world, card, "ScoreText", "", {0, -1.15f, 0}, 0.46f, ORDER + ON_CARD, DARK_BERRY, NONE));
    scene.m_BestScoreText =
        MakeHandle(Text(world, card, "BestScoreText", "", {0, -1.8f, 0}, 0.4f, ORDER + ON_CARD, BERRY, NONE));

    auto panel = std::make_shared<Handle<UIPanelResult>>();
    // These three callbacks copy the pointer to the slot, not the handle inside it, so they see
    // the panel once it is stored at the end. Until then a tap would find null and do nothing.
    // Both faces use the same home and replay callbacks.
    const auto next = [panel] {
        if (UIPanelResult* p = panel->Get()) p->OnNext();
    };
    const auto home = [panel] {
        if (UIPanelResult* p = panel->Get()) p->OnHome();
    };
    const auto replay = [panel] {
        if (UIPanelResult* p = panel->Get()) p->OnReplay();
    };

    GameObject& won = world.CreateObject("Win", &card);
    Text(world, won, "WinLine", "Level complete!", {0, 2.95f, 0}, 0.5f, ORDER + OVER, BERRY, NONE);
    GameObject& bar = world.CreateObject("StarBar", &won);
    bar.SetLocalPosition({0, STAR_Y, 0});
    for (int i = 0; i < UIPanelResult::STAR_COUNT; ++i) {
        // Centres the row on the bar: i = 0, 1, 2 gives x = -1.35, 0 and 1.35. The 1 is the middle
        // index of three stars, so another STAR_COUNT needs another offset.
        const float x = (float(i) - 1) * STAR_GAP;
        const float lift = i == 1 ? 0.25f : 0; // the middle star stands a little higher
        Sprite(world, bar, "StarSlot" + std::to_string(i + 1), "star_empty", {x, lift, 0}, glm::vec2(STAR_SIZE),
               ORDER + ON_CARD);
        // The size is divided by STAR_SCALE, so a star brought up to that scale measures STAR_SIZE
        // again and exactly covers its empty slot.
        GameObject& star = Sprite(world, bar, "Star" + std::to_string(i + 1), "star_gold", {x, lift, 0},
                                  glm::vec2(STAR_SIZE / UIPanelResult::STAR_SCALE), ORDER + OVER)
                               .Object();
        // Starts at nothing, so just the empty slot shows until the star is scaled up through its
        // handle in m_Stars.
        star.SetLocalScale({0, 0, 1});
        scene.m_Stars[std::size_t(i)] = star.Self();
    }
    scene.m_StarBar = bar.Self();
    GameObject& reward = world.CreateObject("Reward", &won);
    reward.SetLocalPosition({2.75f, 1.9f, 0});
    Sprite(world, reward, "RewardCoin", "coin", {0, 0, 0}, glm::vec2(1.1f), ORDER + OVER);
    scene.m_RewardText =
        MakeHandle(Text(world, reward, "RewardText", "", {0, -0.8f, 0}, 0.55f, ORDER + TOP, BERRY, WHITE));
    // Off by default: the badge appears only if it is switched on through m_Reward.
    reward.SetActive(false);
    scene.m_Reward = reward.Self();
    HomeButton(world, won, "ButtonHomeWon", {-3.0f, BUTTON_Y, 0}, home);
    CaptionButton(world, won, "ButtonReplayWon", "button_pink", {-0.55f, BUTTON_Y, 0}, BUTTON, "Replay", PINK_EDGE,
                  replay);
    CaptionButton(world, won, "ButtonNext", "button_green", {2.3f, BUTTON_Y, 0}, BUTTON, "Next", GREEN_EDGE, next);
    scene.m_WinObject = won.Self();

    GameObject& lost = world.CreateObject("Lose", &card);
    Text(world, lost, "LoseLine", "Level failed", {0, 2.95f, 0}, 0.5f, ORDER + OVER, BERRY, NONE);
    Text(world, lost, "LoseCheer", "Don't give up!", {0, -0.85f, 0}, 0.5f, ORDER + ON_CARD, DARK_BERRY, NONE);
    HomeButton(world, lost, "ButtonHome", {-3.0f, BUTTON_Y, 0}, home);
    CaptionButton(world, lost, "ButtonReplay", "button_green", {0.6f, BUTTON_Y, 0}, WIDE_BUTTON, "Replay", GREEN_EDGE,
                  replay);
    // The won face is left on and this one off, so the two never show together as built.
    lost.SetActive(false);
    scene.m_LoseObject = lost.Self();

    *panel = MakeHandle(shell.root.AddComponent<UIPanelResult>(std::move(scene)));
    return shell.root.Self();
}

// The handle is copied, so this has to be called with the one that BuildResultsPanel answered. The
// component is looked up at each call, and an outcome is dropped without a word if the object or
// its UIPanelResult is not there.
std::function<void(int, bool, int, int)> ResultsOf(const Handle<GameObject>& panel) {
    return [panel](int mode, bool win, int score, int star) {
        if (GameObject* o = panel.Get())
            if (auto* results = o->GetComponent<UIPanelResult>()) results->SetResult(mode, win, score, star);
    };
}

} // namespace wc::hud
