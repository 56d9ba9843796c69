/*
 * Makes the building blocks of the screens: pictures, texts, buttons, figure rigs and whole
 * popups. Sprite is the base that Button and Popup build on, and Picture turns a bare name into
 * the path the renderers use. A popup's motion lives in its animator states, where the card and
 * the dim behind it are animated side by side and flags on the animator decide whether the dim
 * moves at all.
 */
#include "scenes/hud_parts.h"

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/pose_clip.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "screens/ui_popup.h"

#include <fmt/format.h>

namespace wc::hud {

namespace {

using namespace engine;

constexpr float DIM_ALPHA = 0.6f;
constexpr float SHOW_SECONDS = 0.22f, SETTLE_SECONDS = 0.1f, HIDE_SECONDS = 0.16f;
constexpr glm::vec4 DIM_COLOUR{0.25f, 0.06f, 0.18f, 0};

// The screen behind a popup dims as it comes and clears as it goes. A popup that takes the screen over from another
// finds the dim up already, and one that hands it over leaves its dim up for the next.
Animator::Clip FadeDim(float to, float seconds) {
    // The flags are read when the state plays, not when it is added. A held dim is left untouched,
    // and this test comes first, so it wins over a takeover, which jumps straight to the target
    // alpha.
    return [to, seconds](Animator& animator) {
        GameObject* dim = animator.Object().FindChild("Dim");
        auto* rect = dim ? dim->GetComponent<SpriteRenderer>() : nullptr;
        if (!rect || animator.GetBool(UIPopup::DIM_HELD)) return;
        if (animator.GetBool(UIPopup::DIM_TAKEN_OVER)) {
            rect->m_Color.a = to;
            return;
        }
        const Handle<SpriteRenderer> shade = MakeHandle(*rect);
        // The fade starts from the present alpha, so a popup hidden halfway through its showing
        // clears from there without a jump.
        animator.Track(animator.GetWorld().GetTweens().Value(animator.Object(), rect->m_Color.a, to, seconds,
                                                             Ease::OutQuad, [shade](float a) {
                                                                 if (SpriteRenderer* r = shade.Get()) r->m_Color.a = a;
                                                             }));
    };
}

void AddPopupStates(Animator& animator) {
    const Parts card = ChildParts({"Card"});
    // The card snaps to 0.55 in no time, overshoots to 1.05 in 0.22 seconds and settles at full
    // size 0.1 seconds later.
    animator.AddState("Show", Together({FadeDim(DIM_ALPHA, SHOW_SECONDS),
                                        PoseClip(card, {{{.scale = {0.55f, 0.55f}}, 0},
                                                        {{.scale = {1.05f, 1.05f}}, SHOW_SECONDS, Ease::OutQuad},
                                                        {{}, SETTLE_SECONDS, Ease::InOutSine}})}));
    // The card shrinks away; only the dim may stay, when the popup hands the screen over.
    animator.AddState(
        "Hide",
        Together({FadeDim(0, HIDE_SECONDS),
                  PoseClip(card, {{{.scale = {0.6f, 0.6f}}, HIDE_SECONDS, Ease::InBack}, {{.scale = {0, 0}}, 0}},
                           PlayState("PanelDisappear"))}));
    // For a dim that outlived its card: the card is kept at zero size, and its clip mainly serves
    // as a timer that moves on to "PanelDisappear" once the dim has had its 0.16 seconds to clear.
    animator.AddState(UIPopup::CLEAR_DIM,
                      Together({FadeDim(0, HIDE_SECONDS),
                                PoseClip(card, {{{.scale = {0, 0}}, HIDE_SECONDS}}, PlayState("PanelDisappear"))}));
    animator.AddState("PanelDisappear", {}); // the card is gone: the popup switches itself off
}

} // namespace

// "star_gold" becomes "pictures/star_gold.png", so callers pass the name without folder or ending.
std::string Picture(std::string_view name) {
    return fmt::format("pictures/{}.png", name);
}

SpriteRenderer& Sprite(World& world, GameObject& parent, const std::string& name, std::string_view picture,
                       glm::vec3 at, glm::vec2 size, int order) {
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.m_Picture = Picture(picture);
    sprite.m_Size = size;
    sprite.m_SortingOrder = order;
    return sprite;
}

// The two offsets cancel out: with a height of 2 the figure stands at y = 1 and the rig at -1
// within it, back at the owner's origin. Parts on the returned rig are thus placed from the feet,
// while turning or scaling "Figure" pivots about the middle.
GameObject& FigureRig(World& world, GameObject& owner, float height) {
    GameObject& figure = world.CreateObject("Figure", &owner);
    figure.SetLocalPosition({0, height / 2, 0});
    GameObject& rig = world.CreateObject("Rig", &figure);
    rig.SetLocalPosition({0, -height / 2, 0});
    return rig;
}

TextRenderer& Text(World& world, GameObject& parent, const std::string& name, const std::string& text, glm::vec3 at,
                   float height, int order, glm::vec4 color, glm::vec4 outline) {
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& label = o.AddComponent<TextRenderer>();
    label.m_Text = text;
    label.m_Height = height;
    label.m_Color = color;
    label.m_OutlineColor = outline;
    label.m_SortingOrder = order;
    return label;
}

// The touch area is as large as the picture. The returned object can take children, such as a
// label.
GameObject& Button(World& world, GameObject& parent, const std::string& name, std::string_view picture, glm::vec3 at,
                   glm::vec2 size, int order, std::function<void()> onClick) {
    GameObject& o = Sprite(world, parent, name, picture, at, size, order).Object();
    auto& control = o.AddComponent<Control>();
    control.m_Size = size;
    control.m_OnClick = std::move(onClick);
    return o;
}

// Every layer's order is an offset from `order`, so a popup with a sufficiently higher base lies
// wholly over another. The animator finds "Dim" and "Card" by name among the root's children, so
// both names and their place directly under the root must stay.
PopupShell Popup(World& world, GameObject& canvas, const std::string& name, const std::string& title, int order) {
    GameObject& root = world.CreateObject(name, &canvas);
    // The dim covers any window shape, and takes every tap that misses the card's buttons.
    SpriteRenderer& shade = Sprite(world, root, "Dim", "shade", {0, 0, 0}, SHADE_SIZE, order + DIM);
    // Alpha starts at 0, so the first fade has a clear screen to start from.
    shade.m_Color = DIM_COLOUR;
    shade.Object().AddComponent<Control>().m_Size = shade.m_Size;
    GameObject& card = Sprite(world, root, "Card", "popup_panel", {0, 0, 0}, CARD_SIZE, order + CARD).Object();
    Text(world, card, name + "Title", title, {0, CARD_SIZE.y / 2 - 0.72f, 0}, 0.72f, order + ON_CARD);
    AddPopupStates(root.AddComponent<Animator>());
    auto& popup = root.AddComponent<UIPopup>();
    // The popup starts switched off, once all its parts are in place; the caller can still add to
    // the card through the returned shell.
    root.SetActive(false);
    return {root, card, popup};
}

} // namespace wc::hud
