/*
 * Builds the login popup on a canvas of its own and returns a handle to the UISocialLogin that
 * runs it. Taps on the bands focus their text fields, while the two buttons call the component's
 * OnLogIn and OnCancel. The component is added last, because its scene needs the popup and both
 * fields, so the buttons reach it through a shared slot filled at the end.
 */
#include "scenes/social_login_popup.h"

#include "engine/drawable.h"
#include "engine/ui/control.h"
#include "engine/ui/text_field.h"
#include "scenes/hud_parts.h"
#include "screens/ui_popup.h"
#include "screens/ui_social_login.h"

#include <memory>

namespace wc {

namespace {

using namespace engine;

constexpr int CANVAS_ORDER = 700; // over the boot screen and its loading panel
constexpr int ORDER = 40;
constexpr glm::vec2 FIELD_SIZE{6.4f, 1.1f}, BUTTON_SIZE{3.3f, 1.16f};
constexpr float FIELD_TEXT = 0.46f, USER_Y = 1.3f, PASSWORD_Y = -0.5f, BUTTONS_Y = -2.8f, BUTTONS_X = 1.85f;
constexpr glm::vec4 FIELD_BACK{1, 1, 1, 0.95f}, GREEN_EDGE{0.14f, 0.48f, 0.13f, 1}, PINK_EDGE{0.62f, 0.12f, 0.27f, 1};
constexpr std::size_t USER_NAME_LIMIT = 128;

// A field: a light band with its text; a tap on the band focuses it.
Handle<TextField> Field(World& world, GameObject& card, const std::string& name, const std::string& caption, float y,
                        bool masked) {
    // The caption starts 0.1 inside the band's left edge, at x = -6.4 / 2 + 0.1 = -3.1, and 0.85
    // above its middle: the user name's lies at y 2.15.
    hud::Text(world, card, name + "Caption", caption, {-FIELD_SIZE.x / 2 + 0.1f, y + 0.85f, 0}, 0.38f,
              ORDER + hud::ON_CARD, hud::DARK_BERRY, hud::NONE)
        .m_Align = Align::Left;
    SpriteRenderer& band = hud::Sprite(world, card, name, "shade", {0, y, 0}, FIELD_SIZE, ORDER + hud::ON_CARD);
    band.m_Color = FIELD_BACK;
    TextRenderer& shown = hud::Text(world, band.Object(), name + "Text", "", {0, 0.02f, 0}, FIELD_TEXT,
                                    ORDER + hud::OVER, hud::DARK_BERRY, hud::NONE);
    // The text field, the tap control and the band share one object, which carries the plain
    // `name`; the typed text is drawn by a child that the field holds by handle.
    auto& field = band.Object().AddComponent<TextField>(MakeHandle(shown), masked);
    // Only the user name gets this limit; the masked password field keeps TextField's own.
    if (!masked) field.m_Limit = USER_NAME_LIMIT;
    const Handle<TextField> handle = MakeHandle(field);
    auto& control = band.Object().AddComponent<Control>();
    // As large as the band, so that a tap anywhere on it gives the field focus, even while its
    // text is empty.
    control.m_Size = FIELD_SIZE;
    control.m_OnClick = [handle] {
        if (TextField* f = handle.Get()) f->Focus();
    };
    return handle;
}

} // namespace

Handle<UISocialLogin> BuildSocialLoginPopup(World& world, GameObject& parent) {
    GameObject& canvas = world.CreateObject("SocialLoginCanvas", &parent);
    canvas.AddComponent<Canvas>().m_SortingOrder = CANVAS_ORDER;
    const hud::PopupShell shell = hud::Popup(world, canvas, "PanelSocialLogin", "Log in", ORDER);
    shell.popup.m_AvoidBackKey = true; // the popup's own Back is a Cancel
    GameObject& card = shell.card;
    UISocialLogin::Scene scene;
    scene.m_Popup = MakeHandle(shell.popup);
    scene.m_UserName = Field(world, card, "LoginUserName", "User name", USER_Y, false);
    scene.m_Password = Field(world, card, "LoginPassword", "Password", PASSWORD_Y, true);
    // Both button callbacks hold this slot and look the component up at the tap, so they do
    // nothing while it is empty or after the component is gone.
    auto login = std::make_shared<Handle<UISocialLogin>>();
    GameObject& submit = hud::Button(world, card, "LoginSubmit", "button_green", {-BUTTONS_X, BUTTONS_Y, 0},
                                     BUTTON_SIZE, ORDER + hud::OVER, [login] {
                                         if (UISocialLogin* l = login->Get()) l->OnLogIn();
                                     });
    hud::Text(world, submit, "LoginSubmitText", "Log in", {0, 0.05f, 0}, 0.5f, ORDER + hud::TOP, hud::WHITE,
              GREEN_EDGE);
    GameObject& cancel = hud::Button(world, card, "LoginCancel", "button_pink", {BUTTONS_X, BUTTONS_Y, 0}, BUTTON_SIZE,
                                     ORDER + hud::OVER, [login] {
                                         if (UISocialLogin* l = login->Get()) l->OnCancel();
                                     });
    hud::Text(world, cancel, "LoginCancelText", "Cancel", {0, 0.05f, 0}, 0.5f, ORDER + hud::TOP, hud::WHITE, PINK_EDGE);
    *login = MakeHandle(shell.root.AddComponent<UISocialLogin>(std::move(scene)));
    return *login;
}

} // namespace wc
