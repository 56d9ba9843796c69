/*
 * Builds two kinds of tappable button on top of `hud::Button`, both of which start their motion
 * first and run the caller's callback second. The plain one squashes as a whole through the
 * world's tweens; the menu one plays animator states that move its face child alone. Each builder
 * gives `hud::Button` an empty callback and sets the control's `m_OnClick` afterwards, because
 * that callback needs a handle to something that exists only once the button is built. Motion goes
 * through handles, so a button destroyed meanwhile is skipped.
 */
#include "scenes/map_menu_button.h"

#include "engine/animator.h"
#include "engine/pose_clip.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"

#include <vector>

namespace wc::map {

namespace {

using namespace engine;

constexpr float SQUASH = 0.86f, SQUASH_SECONDS = 0.06f, SPRING_SECONDS = 0.16f;
constexpr float MENU_BUTTON = 1.5f, MENU_FACE = 1.2f, BADGE = 0.56f;
constexpr glm::vec3 BADGE_AT{0.55f, 0.55f, 0}, CAPTION_AT{0, -0.95f, 0};
constexpr float CAPTION_HEIGHT = 0.34f;
constexpr int MENU_ORDER = 2;
constexpr float ROCK_DEGREES = 9, ROCK_SECONDS = 0.11f;
constexpr int ROCKS = 3;
constexpr const char* FACE = "Face";
constexpr glm::vec4 CAPTION_EDGE{0.62f, 0.12f, 0.27f, 1};

// The spring back starts when the first tween completes, so the two scalings run in turn: 0.06 s
// down, then 0.16 s up. The button may be gone by then, hence the lookup through its handle.
void Squash(GameObject& button) {
    Tweens& tweens = button.GetWorld().GetTweens();
    const Handle<GameObject> self = button.Self();
    tweens.Scale(button, {SQUASH, SQUASH, 1}, SQUASH_SECONDS, Ease::OutQuad).OnComplete([self, &tweens] {
        if (GameObject* o = self.Get()) tweens.Scale(*o, {1, 1, 1}, SPRING_SECONDS, Ease::OutBack);
    });
}

// After a tap the button goes back to rocking while its badge still shows.
Animator::Clip Settle(const Handle<GameObject>& badge) {
    // The badge is looked at when the returned clip runs, not when the state is added, so a badge
    // the tap's callback has just hidden already counts. A destroyed badge counts as hidden.
    return [badge](Animator& animator) {
        const GameObject* b = badge.Get();
        animator.Play(b && b->ActiveSelf() ? "Waiting" : "Idle");
    };
}

} // namespace

GameObject& BouncyButton(World& world, GameObject& parent, const std::string& name, std::string_view picture,
                         glm::vec3 at, glm::vec2 size, int order, std::function<void()> onClick) {
    GameObject& button = hud::Button(world, parent, name, picture, at, size, order, {});
    button.GetComponent<Control>()->m_OnClick = [self = button.Self(), onClick = std::move(onClick)] {
        if (GameObject* o = self.Get()) Squash(*o);
        if (onClick) onClick();
    };
    return button;
}

MenuButtonParts MenuButton(World& world, GameObject& canvas, const std::string& name, std::string_view picture,
                           const std::string& caption, glm::vec3 at, std::function<void()> onClick) {
    GameObject& button = hud::Button(world, canvas, name, "button_round", at, glm::vec2(MENU_BUTTON), MENU_ORDER, {});
    hud::Sprite(world, button, FACE, picture, {0, 0.06f, 0}, glm::vec2(MENU_FACE), MENU_ORDER + 1);
    hud::Text(world, button, name + "Caption", caption, CAPTION_AT, CAPTION_HEIGHT, MENU_ORDER + 1, hud::WHITE,
              CAPTION_EDGE);
    GameObject& badge =
        hud::Sprite(world, button, name + "Badge", "badge_count", BADGE_AT, glm::vec2(BADGE), MENU_ORDER + 2).Object();
    hud::Text(world, badge, name + "BadgeMark", "!", {0, 0.02f, 0}, 0.38f, MENU_ORDER + 3, hud::WHITE, hud::NONE);
    badge.SetActive(false);

    auto& animator = button.AddComponent<Animator>();
    const Parts face = ChildParts({FACE});
    // Equals the offset the face sprite was placed at, so entering "Idle" does not shift the
    // picture.
    const Pose rest{.offset = {0, 0.06f}};
    animator.AddState("Idle", PoseClip(face, {{rest, 0.1f}}));
    Pose left = rest, right = rest;
    left.rotation = ROCK_DEGREES;
    right.rotation = -ROCK_DEGREES;
    // A few rocks to catch the eye, then it rests with its badge up: a map left alone moves nothing.
    std::vector<Key> rocks;
    // The first swing covers 9 degrees from rest, the later ones 18 from side to side, so they get
    // twice the time and the pace stays even: 0.11 + 5 * 0.22 + 0.11 = 1.32 s in all.
    for (int i = 0; i < ROCKS; ++i) {
        rocks.push_back({left, i == 0 ? ROCK_SECONDS : 2 * ROCK_SECONDS, Ease::InOutSine});
        rocks.push_back({right, 2 * ROCK_SECONDS, Ease::InOutSine});
    }
    rocks.push_back({rest, ROCK_SECONDS, Ease::InOutSine});
    animator.AddState("Waiting", PoseClip(face, std::move(rocks)));
    Pose squashed = rest;
    squashed.scale = {SQUASH, SQUASH};
    animator.AddState("Press", PoseClip(face, {{squashed, SQUASH_SECONDS}, {rest, SPRING_SECONDS, Ease::OutBack}},
                                        Settle(badge.Self())));
    animator.SetEntryState("Idle");
    button.GetComponent<Control>()->m_OnClick = [self = MakeHandle(animator), onClick = std::move(onClick)] {
        if (Animator* a = self.Get()) a->Play("Press");
        if (onClick) onClick();
    };
    return {button, badge};
}

} // namespace wc::map
