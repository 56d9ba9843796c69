/*
 * Puts together the settings panel with its quit and credits popups, the rate-us and friends
 * popups and the cog out of the shared HUD parts, and wires their taps to the popups and the
 * screen components behind them. A button is built before the component that answers it, so its
 * callback holds a shared slot whose handle is filled once the component has been added; a
 * callback that finds no component does nothing. The settings and friends components in turn
 * receive handles to the parts they work on and small functions that ask the cloud controller.
 */
#include "scenes/settings_templates.h"

#include "core/sound_manager.h"
#include "scenes/hud_parts.h"
#include "screens/ui_panel_friends.h"
#include "screens/ui_popup.h"
#include "screens/ui_rate_us.h"
#include "screens/ui_settings.h"
#include "services/varnok_controller.h"

#include <array>
#include <memory>

namespace wc::hud {

namespace {

using namespace engine;

// The settings' band of sorting orders lies with the offers'; what it opens lies over it, under the coin shop.
constexpr int PANEL_ORDER = 30, SUB_ORDER = 35;
// In the card's own coordinates, and shared by the popups here because none of them resizes the
// card that Popup gives it.
constexpr glm::vec3 CLOSE_AT{3.62f, 3.92f, 0};
constexpr float CLOSE_SIZE = 0.95f;
constexpr float TOGGLE = 2.0f, TOGGLE_ICON = 1.45f, TOGGLE_Y = 1.55f, TOGGLE_X = 1.75f;
constexpr float ROUND = 1.7f, ROUND_ICON = 1.2f, ROUND_Y = -1.35f, ROUND_X = 2.6f;
constexpr float CAPTION = 0.42f, CAPTION_GAP = 0.32f;
constexpr glm::vec2 ANSWER_BUTTON{3.3f, 1.16f}, WIDE_BUTTON{4.0f, 1.4f};
constexpr glm::vec4 GREEN_EDGE{0.14f, 0.48f, 0.13f, 1}, PINK_EDGE{0.62f, 0.12f, 0.27f, 1};
// The map's cog, in the top-right corner of the design, clear of the map's title.
constexpr glm::vec3 MAP_COG_AT{4.35f, 8.45f, 0};
constexpr float COG = 1.25f;
constexpr glm::vec3 LOGIN_AT{0, -3.4f, 0};

// Silent when there is no sound manager, so the buttons still work without one.
void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// A round cushion with an icon on its face and a caption under it; the icon is answered, for the toggles.
SpriteRenderer& IconButton(World& world, GameObject& card, const std::string& name, const char* icon,
                           const std::string& caption, glm::vec3 at, float size, float iconSize,
                           std::function<void()> onClick) {
    GameObject& button =
        Button(world, card, name, "button_round", at, glm::vec2(size), PANEL_ORDER + OVER, std::move(onClick));
    // A child of the button, so its place counts from the button's middle. Its renderer is the
    // return value, which lets a toggle change its picture later.
    SpriteRenderer& face =
        Sprite(world, button, name + "Icon", icon, {0, 0.06f, 0}, glm::vec2(iconSize), PANEL_ORDER + TOP);
    // The caption hangs from the card and not from the button, so its place is worked out from the
    // button's: a toggle at y 1.55 with size 2.0 gets its caption at 1.55 - 1.0 - 0.32 = 0.23.
    Text(world, card, name + "Text", caption, {at.x, at.y - size / 2 - CAPTION_GAP, 0}, CAPTION, PANEL_ORDER + ON_CARD,
         DARK_BERRY, NONE);
    return face;
}

// `order` is the popup's base order, to which the layers for the button and its caption are added
// here. The caption is the button's child, so it moves and hides with it. No click is added: a
// caller that wants one plays it in `onClick`.
GameObject& AnswerButton(World& world, GameObject& card, const std::string& name, const char* picture,
                         const std::string& caption, glm::vec3 at, glm::vec2 size, glm::vec4 edge, int order,
                         std::function<void()> onClick) {
    GameObject& button = Button(world, card, name, picture, at, size, order + OVER, std::move(onClick));
    Text(world, button, name + "Text", caption, {0, 0.05f, 0}, 0.56f, order + TOP, WHITE, edge);
    return button;
}

// A popup's close button: the click, and the popup hides.
void CloseButton(World& world, GameObject& card, const std::string& name, int order, const Handle<UIPopup>& popup) {
    // The popup is held by handle and looked up at the tap, so the callback does no harm if the
    // popup is gone by then.
    Button(world, card, name, "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE), order + OVER, [popup] {
        Click();
        if (UIPopup* p = popup.Get()) p->Hide();
    });
}

void Lines(World& world, GameObject& card, const std::string& name, const std::vector<std::string>& lines, float top,
           float gap, float height, int order, glm::vec4 colour = DARK_BERRY) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        Text(world, card, name + std::to_string(i + 1), lines[i], {0, top - gap * float(i), 0}, height, order + ON_CARD,
             colour, NONE);
}

// Builds the question that Home leads to. The settings panel does not exist yet when this runs, so
// `panel` is a slot that BuildSettingsPanel fills later and the answer reads at the tap. `place`
// decides the title, the lines and the answers: Yes and No in a level, a single OK on the map.
Handle<UIPopup> BuildQuitConfirm(World& world, GameObject& canvas, SettingsPlace place,
                                 const std::shared_ptr<Handle<UIPanelSetting>>& panel) {
    const bool inLevel = place == SettingsPlace::Level;
    const PopupShell shell = Popup(world, canvas, "QuitConfirm", inLevel ? "Go home?" : "Home", SUB_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    CloseButton(world, card, "QuitClose", SUB_ORDER, popup);
    Sprite(world, card, "QuitFrame", "button_round", {0, 1.55f, 0}, glm::vec2(2.7f), SUB_ORDER + ON_CARD);
    Sprite(world, card, "QuitHome", "result_home", {0, 1.65f, 0}, glm::vec2(1.9f), SUB_ORDER + OVER);
    // Yes in a level and OK on the map share this callback. It does not hide the popup itself;
    // what follows the answer is up to OnHomeConfirmed.
    const auto confirmed = [panel] {
        if (UIPanelSetting* p = panel->Get()) p->OnHomeConfirmed();
    };
    if (!inLevel) {
        // The map is home: the one answer only closes the question.
        Lines(world, card, "QuitLine", {"You are on the map,", "home already!"}, -0.45f, 0.6f, 0.46f, SUB_ORDER);
        AnswerButton(world, card, "QuitYes", "button_green", "OK", {0, -3.0f, 0}, WIDE_BUTTON, GREEN_EDGE, SUB_ORDER,
                     confirmed);
        return popup;
    }
    Lines(world, card, "QuitLine", {"Leave this level?", "It will count as lost."}, -0.45f, 0.6f, 0.46f, SUB_ORDER);
    AnswerButton(world, card, "QuitYes", "button_green", "Yes", {-1.85f, -2.95f, 0}, ANSWER_BUTTON, GREEN_EDGE,
                 SUB_ORDER, confirmed);
    // No does not involve the settings panel: it clicks and hides the question, just as the close
    // button does.
    AnswerButton(world, card, "QuitNo", "button_pink", "No", {1.85f, -2.95f, 0}, ANSWER_BUTTON, PINK_EDGE, SUB_ORDER,
                 [popup] {
                     Click();
                     if (UIPopup* p = popup.Get()) p->Hide();
                 });
    return popup;
}

// Needs no slot for the settings panel, since its close and OK buttons both do nothing but click
// and hide this popup.
Handle<UIPopup> BuildCredits(World& world, GameObject& canvas) {
    const PopupShell shell = Popup(world, canvas, "Credits", "Credits", SUB_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    CloseButton(world, card, "CreditsClose", SUB_ORDER, popup);
    Text(world, card, "CreditsTeam", "Made by the Wobblecrest team", {0, 2.55f, 0}, 0.44f, SUB_ORDER + ON_CARD, BERRY,
         NONE);
    Text(world, card, "CreditsBuilt", "Built with Debian's libraries", {0, 1.7f, 0}, 0.38f, SUB_ORDER + ON_CARD,
         DARK_BERRY, NONE);
    // The libraries the game's program links, and its typeface.
    Lines(world, card, "CreditsLibrary",
          {"SDL2, SDL2_image, SDL2_ttf", "OpenAL Soft, libsndfile, PhysicsFS", "SQLite, SQLiteCpp, GLM",
           "nlohmann-json, spdlog, fmt, CLI11"},
          1.05f, 0.52f, 0.34f, SUB_ORDER);
    Text(world, card, "CreditsFont", "Type: Comfortaa by Johan Aakerlund", {0, -1.4f, 0}, 0.34f, SUB_ORDER + ON_CARD,
         DARK_BERRY, NONE);
    AnswerButton(world, card, "CreditsOk", "button_green", "OK", {0, -3.0f, 0}, WIDE_BUTTON, GREEN_EDGE, SUB_ORDER,
                 [popup] {
                     Click();
                     if (UIPopup* p = popup.Get()) p->Hide();
                 });
    return popup;
}

} // namespace

// The order of the steps matters. The quit and credits popups come first because the scene must
// hold their handles, and the panel component is added last, when the parts it works on exist and
// the scene can be moved into it. Filling the slot with that component is what brings the buttons
// to life.
Handle<UIPopup> BuildSettingsPanel(World& world, GameObject& canvas, SettingsPlace place) {
    // The callbacks share this slot with the function, so they see the handle that is put in at
    // the end. A plain handle captured by value would stay empty for good.
    auto panel = std::make_shared<Handle<UIPanelSetting>>();
    // Turns a member function into a callback: `call(&UIPanelSetting::OnSound)` gives a function
    // that looks the panel up at the tap and runs OnSound on it, or does nothing if there is no
    // panel.
    const auto call = [panel](void (UIPanelSetting::*handler)()) {
        return [panel, handler] {
            if (UIPanelSetting* p = panel->Get()) (p->*handler)();
        };
    };
    UIPanelSetting::Scene scene;
    scene.m_QuitConfirmPopup = BuildQuitConfirm(world, canvas, place, panel);
    scene.m_CreditPopup = BuildCredits(world, canvas);

    const PopupShell shell = Popup(world, canvas, "PanelSetting", "Settings", PANEL_ORDER);
    GameObject& card = shell.card;
    // Index 0 is the off picture and index 1 the on picture, for sound and music alike; the order
    // must stay the same in both pairs.
    scene.m_SoundSprite = {Picture("icon_sound_off"), Picture("icon_sound_on")};
    scene.m_MusicSprite = {Picture("icon_music_off"), Picture("icon_music_on")};
    // Both toggles are built with their on picture, whatever the player's settings say. The
    // component gets the handles of the icons, not of the cushions, since it is the icon that
    // tells the state.
    scene.m_SoundImage =
        MakeHandle(IconButton(world, card, "SettingSound", "icon_sound_on", "Sound", {-TOGGLE_X, TOGGLE_Y, 0}, TOGGLE,
                              TOGGLE_ICON, call(&UIPanelSetting::OnSound)));
    scene.m_MusicImage =
        MakeHandle(IconButton(world, card, "SettingMusic", "icon_music_on", "Music", {TOGGLE_X, TOGGLE_Y, 0}, TOGGLE,
                              TOGGLE_ICON, call(&UIPanelSetting::OnMusic)));
    // Home, credits and rate keep one icon, so the renderer that IconButton returns is dropped.
    IconButton(world, card, "SettingHome", "result_home", "Home", {-ROUND_X, ROUND_Y, 0}, ROUND, ROUND_ICON,
               call(&UIPanelSetting::OnHome));
    IconButton(world, card, "SettingCredits", "icon_credits", "Credits", {0, ROUND_Y, 0}, ROUND, ROUND_ICON,
               call(&UIPanelSetting::OnCredit));
    IconButton(world, card, "SettingRate", "icon_rate", "Rate us", {ROUND_X, ROUND_Y, 0}, ROUND, ROUND_ICON,
               call(&UIPanelSetting::OnRateUs));
    GameObject& login = Button(world, card, "SettingLogin", "button_pink", LOGIN_AT, WIDE_BUTTON, PANEL_ORDER + OVER,
                               call(&UIPanelSetting::OnLoginFacebook));
    scene.m_LoginText = MakeHandle(
        Text(world, login, "SettingLoginText", "Log in", {0, 0.05f, 0}, 0.5f, PANEL_ORDER + TOP, WHITE, PINK_EDGE));
    // The login button starts hidden, and its text with it as its child. The panel gets handles to
    // both, along with the functions below that tell whether the social service is up and the
    // player logged in.
    login.SetActive(false);
    scene.m_LoginButton = login.Self();
    // The controller is looked up at each call and not captured, so it may be created after the
    // panel. With no controller the answer is false.
    scene.m_SocialInitialised = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->IsSocialInitialised();
    };
    scene.m_IsLoggedIn = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->IsFacebookLogined();
    };
    // With no controller the request is dropped without a word to the player.
    scene.m_LoginFacebook = [] {
        if (VarnokController* cloud = VarnokController::Instance()) cloud->LoginFacebook();
    };
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    // Closing goes through the panel's own OnClose, where the other popups here use CloseButton
    // and hide directly.
    Button(world, card, "SettingClose", "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE), PANEL_ORDER + OVER,
           call(&UIPanelSetting::OnClose));
    *panel = MakeHandle(shell.root.AddComponent<UIPanelSetting>(std::move(scene)));
    return popup;
}

// Takes two sorting orders, `order` for the cushion and `order + 1` for the cog on it. It plays no
// click of its own; AddMapSettings does that in the callback it passes.
GameObject& BuildSettingsButton(World& world, GameObject& parent, glm::vec3 at, int order,
                                std::function<void()> onClick) {
    GameObject& button =
        Button(world, parent, "ButtonSetting", "button_round", at, glm::vec2(COG), order, std::move(onClick));
    Sprite(world, button, "ButtonSettingIcon", "icon_settings", {0, 0.05f, 0}, glm::vec2(COG * 0.74f), order + 1);
    return button;
}

// The panel is built first so that the cog's callback can capture its finished handle, which makes
// a shared slot needless. The cog and its icon take orders 2 and 3, far below the panel's 30, so
// the open panel is drawn over them.
Handle<UIPopup> AddMapSettings(World& world, GameObject& canvas) {
    const Handle<UIPopup> panel = BuildSettingsPanel(world, canvas, SettingsPlace::Map);
    BuildSettingsButton(world, canvas, MAP_COG_AT, 2, [panel] {
        Click();
        if (UIPopup* p = panel.Get()) p->Show();
    });
    return panel;
}

// The close button hides the popup directly, while "Rate now" goes to a UIPanelRateUs on the
// popup's root. That component gets no scene, so it is handed no parts of the popup.
Handle<UIPopup> BuildRateUsPopup(World& world, GameObject& canvas) {
    const PopupShell shell = Popup(world, canvas, "PanelRateUs", "Rate us", PANEL_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    CloseButton(world, card, "RateClose", PANEL_ORDER, popup);
    Sprite(world, card, "RateCake", "rate_us", {0, 1.35f, 0}, glm::vec2(3.3f), PANEL_ORDER + ON_CARD);
    Lines(world, card, "RateLine", {"Enjoying Wobblecrest?", "Give us five stars!"}, -0.8f, 0.6f, 0.46f, PANEL_ORDER);
    // Empty while the button is built; the handle goes in once the component below has been added.
    auto rate = std::make_shared<Handle<UIPanelRateUs>>();
    AnswerButton(world, card, "RateNow", "button_green", "Rate now", {0, -3.0f, 0}, WIDE_BUTTON, GREEN_EDGE,
                 PANEL_ORDER, [rate] {
                     if (UIPanelRateUs* r = rate->Get()) r->RateNow();
                 });
    *rate = MakeHandle(shell.root.AddComponent<UIPanelRateUs>());
    return popup;
}

// Follows the same steps as the rate-us popup, but its component takes a scene: the invite button
// and two functions that reach the cloud controller.
Handle<UIPopup> BuildFriendsPopup(World& world, GameObject& canvas) {
    const PopupShell shell = Popup(world, canvas, "PanelFriends", "Friends", PANEL_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    CloseButton(world, card, "FriendsClose", PANEL_ORDER, popup);
    Sprite(world, card, "FriendsCake", "rate_us", {0, 1.35f, 0}, glm::vec2(3.0f), PANEL_ORDER + ON_CARD);
    Lines(world, card, "FriendsLine", {"Cakes taste better shared.", "Invite your friends!"}, -0.8f, 0.6f, 0.46f,
          PANEL_ORDER);
    auto friends = std::make_shared<Handle<UIPanelFriends>>();
    GameObject& invite = AnswerButton(world, card, "FriendsInvite", "button_green", "Invite", {0, -3.0f, 0},
                                      WIDE_BUTTON, GREEN_EDGE, PANEL_ORDER, [friends] {
                                          if (UIPanelFriends* f = friends->Get()) f->OnInvite();
                                      });
    // Hidden from the start, so the popup offers no invitation until something switches the button
    // on through the handle in the scene.
    invite.SetActive(false);
    UIPanelFriends::Scene scene;
    scene.m_InviteButton = invite.Self();
    // Asked anew at each call, like the settings panel's own question; no controller counts as not
    // initialised.
    scene.m_SocialInitialised = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->IsSocialInitialised();
    };
    scene.m_InviteFriend = [] {
        if (VarnokController* cloud = VarnokController::Instance()) cloud->InviteFriend();
    };
    *friends = MakeHandle(shell.root.AddComponent<UIPanelFriends>(std::move(scene)));
    return popup;
}

} // namespace wc::hud
