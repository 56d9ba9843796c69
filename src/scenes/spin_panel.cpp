/*
 * Builds the lucky wheel's panel and the map button for it. The panel's parts, the wheel with its
 * prizes, the pointer, the prize effect, the timer and the spin and close buttons, are made first;
 * handles to those that the UISpin works on are gathered in its scene, which is moved into the
 * component at the end. The buttons reach that component through a shared slot. One table of prize
 * pictures serves both the wheel and the effect, so a slot number means the same picture in both.
 */
#include "scenes/spin_panel.h"

#include "core/global_config.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"
#include "screens/ui_popup.h"
#include "screens/ui_spin.h"
#include "screens/ui_spin_button.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace wc::map {

namespace {

using namespace engine;
using namespace hud;

// Over the map's other panels, under the coin shop that it opens.
constexpr int SPIN_ORDER = 45;
constexpr glm::vec2 CARD{8.4f, 11.6f};
constexpr float TITLE_BELOW_TOP = 0.72f;
constexpr glm::vec3 CLOSE_AT{3.62f, 5.45f, 0};
constexpr float CLOSE_SIZE = 0.95f;
constexpr float WHEEL_Y = 1.0f, WHEEL = 5.8f, HUB = 1.25f;
constexpr float PRIZE_RADIUS = 1.78f, PRIZE_ICON = 1.05f;
constexpr glm::vec2 POINTER{0.78f, 0.98f};
// Worked out: the rim's top is at 1.0 + 2.9 = 3.9, and the pointer is placed 0.42 below it, at
// 3.48.
constexpr float POINTER_Y = WHEEL_Y + WHEEL / 2 - 0.42f; // its tip over the rim, into the slots
constexpr float RAYS = 5.0f, PRIZE_SCALE = 1.9f, PRIZE_POP = 2.3f;
constexpr float TIMER_Y = -2.6f, TIMER_TEXT = 0.36f;
constexpr glm::vec3 SPIN_AT{0, -4.2f, 0};
constexpr glm::vec2 SPIN_BUTTON{4.4f, 1.5f};
constexpr float MARK_X = -1.5f, LABEL_X = 0.35f;
constexpr glm::vec4 GREEN_EDGE{0.14f, 0.48f, 0.13f, 1};
constexpr float PRESS_SCALE = 0.9f, PRESS_SECONDS = 0.07f, RELEASE_SECONDS = 0.16f;
constexpr float POP_SECONDS = 0.35f, RAYS_TURN = 40;
// The map's button.
constexpr float MAP_BUTTON = 1.55f, MAP_ICON = 1.2f, BADGE = 0.56f;
constexpr glm::vec3 BADGE_AT{0.56f, 0.56f, 0};
// The map button takes the orders from 2 to 5: cushion, icon, badge, then the texts.
constexpr int MAP_ORDER = 2;

// The prize pictures, slot by slot: the boosters' own icons and the coin prizes.
constexpr std::array<const char*, UISpin::SLOTS> PRIZE_PICTURES = {"booster_hammer", "spin_coins_10", "booster_row",
                                                                   "booster_column", "spin_coins_15", "booster_color"};

// A tapped button dips and springs back.
void Press(GameObject& button) {
    // The spring back starts only when the dip has finished. The button is looked up again then,
    // since it may have been destroyed in the meantime.
    Tweens& tweens = button.GetWorld().GetTweens();
    const Handle<GameObject> self = button.Self();
    tweens.Scale(button, {PRESS_SCALE, PRESS_SCALE, 1}, PRESS_SECONDS, Ease::OutQuad).OnComplete([self] {
        if (GameObject* o = self.Get()) o->GetWorld().GetTweens().Scale(*o, {1, 1, 1}, RELEASE_SECONDS, Ease::OutBack);
    });
}

// A button that dips when tapped and then does `onClick`.
GameObject& PressButton(World& world, GameObject& parent, const std::string& name, std::string_view picture,
                        glm::vec3 at, glm::vec2 size, int order, std::function<void()> onClick) {
    // The callback needs the button that Button has yet to return, so it gets a slot that is
    // filled right after.
    auto slot = std::make_shared<Handle<GameObject>>();
    GameObject& button = Button(world, parent, name, picture, at, size, order, [slot, onClick = std::move(onClick)] {
        // The dip starts before `onClick` runs, so it does not depend on what the callback does to
        // the button.
        if (GameObject* o = slot->Get()) Press(*o);
        onClick();
    });
    *slot = button.Self();
    return button;
}

// Where slot `slot`'s middle lies on the wheel, clockwise from the top, and how its picture turns to face outwards.
glm::vec3 SlotPlace(int slot) {
    // The half step aims at the slot's middle, not its edge. As the angle runs clockwise from the
    // top, sine gives x and cosine gives y: with slots of 60 degrees, slot 0 lies at 30 degrees,
    // at about (0.89, 1.54).
    const float clockwise = (float(slot) + 0.5f) * UISpin::SLOT_DEGREES;
    const float radians = clockwise * std::numbers::pi_v<float> / 180;
    return {PRIZE_RADIUS * std::sin(radians), PRIZE_RADIUS * std::cos(radians), 0};
}

// The wheel and the prize pictures on its slots, which turn with it.
GameObject& BuildWheel(World& world, GameObject& card, int order) {
    // The prizes are children of the wheel, so turning the wheel's object carries them round.
    SpriteRenderer& wheel = Sprite(world, card, "Wheel", "spin_wheel", {0, WHEEL_Y, 0}, glm::vec2(WHEEL), order);
    for (int slot = 0; slot < UISpin::SLOTS; ++slot) {
        SpriteRenderer& prize =
            Sprite(world, wheel.Object(), "Slot" + std::to_string(slot), PRIZE_PICTURES[std::size_t(slot)],
                   SlotPlace(slot), glm::vec2(PRIZE_ICON), order + 1);
        // Negative because the slots run clockwise: with slots of 60 degrees, slot 1's picture is
        // turned by -90 and its top points outwards.
        prize.Object().SetLocalRotation(-(float(slot) + 0.5f) * UISpin::SLOT_DEGREES);
    }
    return wheel.Object();
}

// The burst behind the prize that the wheel stopped on: the rays turn slowly while the prize pops up.
GameObject& BuildEffect(World& world, GameObject& card, int order, SpriteRenderer*& prize) {
    // Hands the prize's renderer back through `prize`, as the caller needs it to show whichever
    // picture was won; PRIZE_PICTURES[0] is just a placeholder.
    GameObject& effect = world.CreateObject("SpinEffect", &card);
    effect.SetLocalPosition({0, WHEEL_Y, 0});
    Sprite(world, effect, "SpinRays", "spin_rays", {0, 0, 0}, glm::vec2(RAYS), order);
    prize = &Sprite(world, effect, "SpinPrize", PRIZE_PICTURES[0], {0, 0, 0}, glm::vec2(PRIZE_ICON), order + 1);
    prize->m_NativeSize = true;
    auto& animator = effect.AddComponent<Animator>();
    // Two clips run together. The prize grows from nothing to 2.3 in 0.35 s and settles at 1.9 in
    // another 0.35 s. The rays fade in and turn 10 degrees in the first 0.35 s, then turn on to 40
    // for the rest of PRIZE_SECONDS, which must therefore be longer than POP_SECONDS.
    animator.AddState(
        UISpin::PRIZE_STATE,
        Together(
            {PoseClip(ChildParts({"SpinPrize"}), {{{.scale = {0, 0}}, 0},
                                                  {{.scale = glm::vec2(PRIZE_POP)}, POP_SECONDS, Ease::OutQuad},
                                                  {{.scale = glm::vec2(PRIZE_SCALE)}, POP_SECONDS, Ease::InOutSine}}),
             PoseClip(ChildParts({"SpinRays"}),
                      {{{.scale = {0.3f, 0.3f}, .alpha = 0}, 0},
                       {{.scale = {1, 1}, .rotation = -RAYS_TURN / 4}, POP_SECONDS},
                       {{.rotation = -RAYS_TURN}, UISpin::PRIZE_SECONDS - POP_SECONDS, Ease::Linear}})}));
    effect.SetActive(false);
    return effect;
}

} // namespace

Handle<UIPopup> BuildSpinPanel(World& world, GameObject& canvas, Handle<UIPopup> shop) {
    const PopupShell shell = Popup(world, canvas, "PanelSpin", "Lucky Wheel", SPIN_ORDER);
    GameObject& card = shell.card;
    // This card is larger than the one Popup makes, so the title has to be moved as well, to 11.6
    // / 2 - 0.72 = 5.08. It is found by its name, and stays where it was if no child has that
    // name.
    card.GetComponent<SpriteRenderer>()->m_Size = CARD;
    if (GameObject* title = card.FindChild("PanelSpinTitle"))
        title->SetLocalPosition({0, CARD.y / 2 - TITLE_BELOW_TOP, 0});
    auto wheelSlot = std::make_shared<Handle<UISpin>>();

    UISpin::Scene scene;
    scene.m_Spin = BuildWheel(world, card, SPIN_ORDER + ON_CARD).Self();
    SpriteRenderer& pointer =
        Sprite(world, card, "SpinPointer", "spin_pointer", {0, POINTER_Y, 0}, POINTER, SPIN_ORDER + OVER);
    // The pivot lies near the pointer's tip, so POINTER_Y places the tip and not the picture's
    // middle.
    pointer.m_Pivot = {0.5f, 0.05f};
    Sprite(world, card, "SpinHub", "spin_hub", {0, WHEEL_Y, 0}, glm::vec2(HUB), SPIN_ORDER + OVER);
    SpriteRenderer* prize = nullptr;
    scene.m_EffectObject = BuildEffect(world, card, SPIN_ORDER + OVER, prize).Self();
    scene.m_EffectImage = MakeHandle(*prize);
    // Same table and same index as on the wheel, so the effect can show the very picture the wheel
    // stopped on.
    for (int slot = 0; slot < UISpin::SLOTS; ++slot)
        scene.m_ListSprite[std::size_t(slot)] = Picture(PRIZE_PICTURES[std::size_t(slot)]);

    TextRenderer& timer =
        Text(world, card, "SpinTimer", "", {0, TIMER_Y, 0}, TIMER_TEXT, SPIN_ORDER + ON_CARD, DARK_BERRY, NONE);
    timer.Object().AddComponent<UIFreeSpinTimer>(MakeHandle(timer));

    GameObject& spin =
        PressButton(world, card, "SpinButton", "button_green", SPIN_AT, SPIN_BUTTON, SPIN_ORDER + OVER, [wheelSlot] {
            if (UISpin* wheel = wheelSlot->Get()) wheel->Spin();
        });
    scene.m_TextSpin = MakeHandle(Text(world, spin, "SpinText", UISpin::SPIN_LABEL, {LABEL_X, 0.05f, 0}, 0.6f,
                                       SPIN_ORDER + TOP, WHITE, GREEN_EDGE));
    // The video mark and the coin mark take nearly the same place on the button and are both built
    // showing; the component holds a handle to each, so it can show the one that applies.
    scene.m_ImageVideo =
        Sprite(world, spin, "SpinVideo", "spin_video", {MARK_X, 0.04f, 0}, glm::vec2(0.9f), SPIN_ORDER + TOP)
            .Object()
            .Self();
    GameObject& coinMark =
        Sprite(world, spin, "SpinCoin", "coin", {MARK_X - 0.12f, 0.06f, 0}, glm::vec2(0.72f), SPIN_ORDER + TOP)
            .Object();
    // The price is a child of the coin, so hiding the coin hides the price too.
    Text(world, coinMark, "SpinPrice", std::to_string(GlobalConfig::SPIN), {0.62f, -0.03f, 0}, 0.46f, SPIN_ORDER + TOP,
         WHITE, GREEN_EDGE);
    scene.m_ImageCoin = coinMark.Self();
    // Relies on Button having put a Control on the object it returns; the same holds for the close
    // button.
    scene.m_ButtonSpin = MakeHandle(*spin.GetComponent<Control>());
    GameObject& close = PressButton(world, card, "SpinClose", "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE),
                                    SPIN_ORDER + OVER, [wheelSlot] {
                                        if (UISpin* wheel = wheelSlot->Get()) wheel->OnClose();
                                    });
    scene.m_ButtonClose = MakeHandle(*close.GetComponent<Control>());
    scene.m_PanelShop = std::move(shop);
    *wheelSlot = MakeHandle(shell.root.AddComponent<UISpin>(std::move(scene)));
    // The caller gets the popup, to show the panel with, and not the UISpin.
    return MakeHandle(shell.popup);
}

// The badge's "1" is a child of the badge and hides with it. UIButtonSpin gets handles to the
// badge and the icon, while the tap is left wholly to `onClick`.
void BuildSpinButton(World& world, GameObject& canvas, glm::vec3 at, std::function<void()> onClick) {
    GameObject& button = PressButton(world, canvas, "MapButtonSpin", "button_round", at, glm::vec2(MAP_BUTTON),
                                     MAP_ORDER, std::move(onClick));
    SpriteRenderer& face =
        Sprite(world, button, "SpinIcon", "spin_icon", {0, 0.05f, 0}, glm::vec2(MAP_ICON), MAP_ORDER + 1);
    GameObject& badge =
        Sprite(world, button, "SpinBadge", "badge_count", BADGE_AT, glm::vec2(BADGE), MAP_ORDER + 2).Object();
    Text(world, badge, "SpinBadgeText", "1", {0, 0.02f, 0}, 0.36f, MAP_ORDER + 3, WHITE, NONE);
    Text(world, button, "SpinCaption", "Spin", {0, -MAP_BUTTON / 2 - 0.08f, 0}, 0.4f, MAP_ORDER + 3, WHITE, BERRY);
    button.AddComponent<UIButtonSpin>(badge.Self(), face.Object().Self());
}

} // namespace wc::map
