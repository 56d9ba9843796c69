#include "scenes/mode_templates.h"

#include "board/effects/cookie.h"
#include "board/flyer.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/tween.h"
#include "goals/boss_mode.h"
#include "goals/cookie_mode.h"
#include "goals/fish_mode.h"
#include "goals/goal_types.h"
#include "goals/guest.h"
#include "goals/guest_mode.h"
#include "goals/order_box.h"
#include "scenes/boss_templates.h"
#include "scenes/cheshire_templates.h"
#include "scenes/chicken_templates.h"
#include "scenes/hud_parts.h"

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

// --- where things stand: world units, beside the moves box in the top-left corner ---
constexpr glm::vec3 ORDER_BOX_AT{-0.55f, 7.0f, -1};
constexpr glm::vec2 ORDER_BOX_SIZE{4.2f, 2.3f};
constexpr float SLOT_SPACING = 1.3f;
constexpr int SLOTS = 3;
constexpr float SLOT_Y = 0.12f;
// The guest stands right of the box, her feet (the bottom of her picture) above the board's top row.
constexpr glm::vec3 GUEST_AT{3.35f, 4.2f, -1};
constexpr glm::vec2 GUEST_FRAME{3.2f, 4.4f}; // every part of her is drawn in a frame of this size
// The points of her frame that her parts turn about, as shares of the frame from its bottom left.
constexpr glm::vec2 NECK{0.5f, 0.391f};
constexpr glm::vec2 LEFT_SHOULDER{0.3375f, 0.318f};
constexpr glm::vec2 RIGHT_SHOULDER{0.6625f, 0.318f};
constexpr glm::vec3 DISH_AT = ORDER_BOX_AT + glm::vec3(0, -0.1f, -0.05f); // under the cookie, over its count
constexpr glm::vec2 DISH_SIZE{1.5f, 0.5f};

// --- the order widget ---
constexpr glm::vec3 ORDER_IMAGE_AT{0, 0.2f, -0.01f};
constexpr float ORDER_IMAGE_SIZE = 0.95f;
constexpr glm::vec3 ORDER_NUMBER_AT{0, -0.6f, -0.02f};
constexpr float ORDER_NUMBER_HEIGHT = 0.5f;
constexpr float TICK_SIZE = 0.58f;
constexpr float SPARKLE_SIZE = 1.3f;
constexpr glm::vec4 NUMBER_COLOUR{0.62f, 0.17f, 0.36f, 1};
constexpr glm::vec4 NUMBER_OUTLINE{1, 1, 1, 1};

constexpr float COOKIE_SIZE = 0.9f;
constexpr int FLYING_ORDER = 10; // a flying cookie draws over the board, like a flying piece

// The picture of every order kind.
const std::vector<std::pair<int, std::string>>& OrderPictures() {
    static const std::vector<std::pair<int, std::string>> pictures = {
        {0, "piece_0"},
        {1, "piece_1"},
        {2, "piece_2"},
        {3, "piece_3"},
        {4, "piece_4"},
        {5, "piece_5"},
        {int(OrderType::CHOCOLATE), "chocolate"},
        {int(OrderType::CREAMCAKE_3), "creamcake_1"}, // the whole cake, as the board shows it
        {int(OrderType::GREEN_JELLY), "green_jelly"},
        {int(OrderType::GIFT_BOX), "gift_box"},
        {int(OrderType::FISH), "mode_fish_free"},
        {int(OrderType::COOKIE), "mode_cookie"},
        {int(OrderType::BOSS), "fairy"},
        {int(OrderType::CHICKEN), "chicken_fly"}, // the chicks fly home to it
    };
    return pictures;
}

// The sparkle over an order's picture as a piece arrives: it swells and fades once.
class OrderSparkle : public Component {
public:
    static constexpr float SECONDS = 0.6f;
    void OnEnable() override { GetWorld().StartRoutine(Object(), Twinkle()); }

private:
    Routine Twinkle() {
        GameObject& o = Object();
        auto* sprite = o.GetComponent<SpriteRenderer>();
        if (!sprite) co_return;
        o.SetLocalScale({0.5f, 0.5f, 1});
        o.SetLocalRotation(0);
        sprite->m_Color.a = 1;
        Tweens& tweens = GetWorld().GetTweens();
        tweens.Scale(o, {1.3f, 1.3f, 1}, SECONDS, Ease::OutQuad);
        tweens.Rotate(o, 90, SECONDS, Ease::OutQuad);
        const Handle<SpriteRenderer> fade = MakeHandle(*sprite);
        tweens.Value(o, 1, 0, SECONDS, Ease::InQuad, [fade](float a) {
            if (SpriteRenderer* s = fade.Get()) s->m_Color.a = a;
        });
        co_await WaitSeconds{SECONDS};
    }
};

// A done order: its count gives way to a tick that pops in, and the picture gives a little hop.
void AddOrderStates(Animator& animator) {
    const Clip hideNumber = [](Animator& a) {
        if (GameObject* number = a.Object().FindInSubtree("Number"))
            if (auto* text = number->GetComponent<TextRenderer>()) text->m_Color.a = 0;
    };
    animator.AddState(UIOrder::DONE_STATE,
                      Together({hideNumber,
                                PoseClip(SubtreeParts({"Tick"}), {{{.scale = {0.2f, 0.2f}}, 0},
                                                                  {{.scale = {1.25f, 1.25f}}, 0.18f, Ease::OutQuad},
                                                                  {{}, 0.12f, Ease::InOutSine}}),
                                PoseClip(SubtreeParts({"ImageJoint"}), {{{.offset = {0, 0.16f}}, 0.12f, Ease::OutQuad},
                                                                        {{}, 0.2f, Ease::OutBounce}})}));
}

Template OrderTemplate() {
    return {"UIOrder", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("UIOrder", parent);
                // The picture hops from a joint, so that its own place stays the fly-to point.
                GameObject& joint = w.CreateObject("ImageJoint", &o);
                SpriteRenderer& image =
                    Sprite(w, joint, "Image", "piece_0", ORDER_IMAGE_AT, glm::vec2(ORDER_IMAGE_SIZE));
                GameObject& numberObject = w.CreateObject("Number", &o);
                numberObject.SetLocalPosition(ORDER_NUMBER_AT);
                auto& number = numberObject.AddComponent<TextRenderer>();
                number.m_Height = ORDER_NUMBER_HEIGHT;
                number.m_Color = NUMBER_COLOUR;
                number.m_OutlineColor = NUMBER_OUTLINE;
                GameObject& tickJoint = w.CreateObject("TickJoint", &o);
                tickJoint.SetLocalPosition(ORDER_NUMBER_AT + glm::vec3(0, 0.02f, -0.01f));
                GameObject& tick = Sprite(w, tickJoint, "Tick", "mode_tick", {0, 0, 0}, glm::vec2(TICK_SIZE)).Object();
                SpriteRenderer& sparkle = Sprite(w, o, "Sparkle", "fx_sparkle",
                                                 ORDER_IMAGE_AT + glm::vec3(0, 0, -0.02f), glm::vec2(SPARKLE_SIZE));
                sparkle.Object().AddComponent<OrderSparkle>();
                AddOrderStates(o.AddComponent<Animator>());
                UIOrder::Scene scene;
                scene.m_OrderImage = MakeHandle(image);
                scene.m_NumberText = MakeHandle(number);
                scene.m_TickIcon = tick.Self();
                scene.m_StarEffectObject = sparkle.Object().Self();
                for (const auto& [id, picture] : OrderPictures()) {
                    scene.m_SpriteID.push_back(id);
                    scene.m_SpriteList.push_back(Picture(picture));
                }
                o.AddComponent<UIOrder>(std::move(scene));
                return o;
            }};
}

void BuildOrderBox(World& world, GameObject* screen) {
    GameObject& box = world.CreateObject("OrderBox", screen);
    box.SetLocalPosition(ORDER_BOX_AT);
    Sprite(world, box, "Card", "mode_order_box", {0, 0, 0}, ORDER_BOX_SIZE);
    UIOrderBox::Scene scene;
    for (int i = 0; i < SLOTS; ++i) {
        GameObject& slot = world.CreateObject(fmt::format("Slot{}", i), &box);
        slot.SetLocalPosition({(float(i) - float(SLOTS - 1) / 2) * SLOT_SPACING, SLOT_Y, -0.1f});
        scene.m_OrderSlot.push_back(slot.Self());
    }
    GameObject& big = world.CreateObject("BigSlot", &box);
    big.SetLocalPosition({0, SLOT_Y, -0.1f});
    scene.m_BigSlot = big.Self();
    scene.m_UIOrderTemplate = OrderTemplate();
    scene.m_SlotSpacing = SLOT_SPACING;
    box.AddComponent<UIOrderBox>(std::move(scene));
}

// --- the guest ---

struct Face {
    bool eyesOpen = true;
    const char* mouth = "Mouth"; // "Mouth", "MouthOpen" or "MouthSad"
};

// Her face at once: open or shut eyes and one mouth.
Clip ShowFace(Face face) {
    std::vector<Clip> parts;
    const auto show = [&parts](const char* part, bool on) {
        parts.push_back(PoseClip(SubtreeParts({part}), {{{.alpha = on ? 1.0f : 0.0f}, 0}}));
    };
    show("Eyes", face.eyesOpen);
    show("EyesShut", !face.eyesOpen);
    for (const char* mouth : {"Mouth", "MouthOpen", "MouthSad"})
        show(mouth, std::string_view(mouth) == face.mouth);
    return Together(std::move(parts));
}

// Her body parts back to rest.
Clip Rest(float seconds) {
    return PoseClip(SubtreeParts({"Head", "ArmL", "ArmR", "Body", "Figure"}), {{{}, seconds, Ease::InOutSine}});
}

void AddGuestStates(Animator& animator) {
    const Clip idle = PlayState("idle");
    // At rest and smiling; nothing moves, so an idle girl costs nothing.
    animator.AddState("idle", Together({ShowFace({}), Rest(0.25f)}));
    // She nods off: eyes shut, head sinking to one side, shoulders down.
    animator.AddState("sleep", Together({ShowFace({false, "Mouth"}),
                                         PoseClip(SubtreeParts({"Head"}),
                                                  {{{.offset = {0, -0.06f}, .rotation = 9}, 0.8f, Ease::InOutSine}}),
                                         PoseClip(SubtreeParts({"ArmL", "ArmR"}), {{{}, 0.4f}})}));
    animator.MapTrigger("Sleep", "sleep");
    // A wave of her right hand.
    animator.AddState("Idle2",
                      Together({ShowFace({true, "MouthOpen"}), PoseClip(SubtreeParts({"ArmR"}),
                                                                        {{{.rotation = 150}, 0.25f},
                                                                         {{.rotation = 125}, 0.18f, Ease::InOutSine},
                                                                         {{.rotation = 150}, 0.18f, Ease::InOutSine},
                                                                         {{.rotation = 125}, 0.18f, Ease::InOutSine},
                                                                         {{}, 0.3f, Ease::InOutSine}},
                                                                        idle)}));
    // She tilts her head one way and the other, and blinks.
    animator.AddState(
        "Idle3",
        Together({ShowFace({}),
                  PoseClip(SubtreeParts({"Head"}),
                           {{{.rotation = -8}, 0.3f, Ease::InOutSine},
                            {{.rotation = 8}, 0.5f, Ease::InOutSine},
                            {{}, 0.3f, Ease::InOutSine}},
                           idle),
                  PoseClip(SubtreeParts({"EyesShut"}),
                           {{{.alpha = 0}, 0.45f}, {{.alpha = 1}, 0}, {{.alpha = 1}, 0.12f}, {{.alpha = 0}, 0}}),
                  PoseClip(SubtreeParts({"Eyes"}),
                           {{{.alpha = 1}, 0.45f}, {{.alpha = 0}, 0}, {{.alpha = 0}, 0.12f}, {{.alpha = 1}, 0}})}));
    // She pops up.
    animator.AddState("Appear", Together({ShowFace({}), PoseClip(SubtreeParts({"Figure"}),
                                                                 {{{.scale = {0.3f, 0.3f}}, 0},
                                                                  {{.scale = {1.05f, 1.05f}}, 0.3f, Ease::OutBack},
                                                                  {{}, 0.15f}},
                                                                 idle)}));
    // She eats: hand to her mouth, three bites with her eyes shut, a happy nod.
    std::vector<Key> chew, chewOpen;
    for (int bite = 0; bite < 3; ++bite) {
        chew.push_back({{.alpha = 0}, 0});
        chew.push_back({{.alpha = 0}, 0.12f});
        chew.push_back({{.alpha = 1}, 0});
        chew.push_back({{.alpha = 1}, 0.12f});
        chewOpen.push_back({{.alpha = 1}, 0});
        chewOpen.push_back({{.alpha = 1}, 0.12f});
        chewOpen.push_back({{.alpha = 0}, 0});
        chewOpen.push_back({{.alpha = 0}, 0.12f});
    }
    animator.AddState(
        "Feed", Together({ShowFace({false, "Mouth"}), PoseClip(SubtreeParts({"Mouth"}), chew),
                          PoseClip(SubtreeParts({"MouthOpen"}), chewOpen),
                          PoseClip(SubtreeParts({"ArmL"}),
                                   {{{.rotation = 128}, 0.2f}, {{.rotation = 128}, 0.5f}, {{}, 0.3f, Ease::InOutSine}}),
                          PoseClip(SubtreeParts({"Head"}),
                                   {{{.offset = {0, -0.05f}}, 0.12f},
                                    {{}, 0.12f},
                                    {{.offset = {0, -0.05f}}, 0.12f},
                                    {{}, 0.12f},
                                    {{.offset = {0, -0.05f}}, 0.12f},
                                    {{}, 0.12f},
                                    {{.rotation = 5}, 0.15f},
                                    {{}, 0.15f}},
                                   idle)}));
    // She cheers: both arms up, a jump and another, and she stays delighted.
    animator.AddState("Win",
                      Together({ShowFace({false, "MouthOpen"}),
                                PoseClip(SubtreeParts({"ArmL"}), {{{.rotation = -150}, 0.2f, Ease::OutBack}}),
                                PoseClip(SubtreeParts({"ArmR"}), {{{.rotation = 150}, 0.2f, Ease::OutBack}}),
                                PoseClip(SubtreeParts({"Figure"}), {{{.offset = {0, 0.3f}}, 0.18f, Ease::OutQuad},
                                                                    {{}, 0.18f, Ease::InQuad},
                                                                    {{.offset = {0, 0.22f}}, 0.16f, Ease::OutQuad},
                                                                    {{}, 0.16f, Ease::InQuad}})}));
    // She sulks: head down, a pout, arms hanging in.
    animator.AddState("Lose", Together({ShowFace({true, "MouthSad"}),
                                        PoseClip(SubtreeParts({"Head"}),
                                                 {{{.offset = {0, -0.1f}, .rotation = -6}, 0.5f, Ease::InOutSine}}),
                                        PoseClip(SubtreeParts({"ArmL"}), {{{.rotation = 12}, 0.4f}}),
                                        PoseClip(SubtreeParts({"ArmR"}), {{{.rotation = -12}, 0.4f}})}));
    // A gasp with her hands at her cheeks and a shiver.
    animator.AddState(
        "Fear",
        Together(
            {ShowFace({true, "MouthOpen"}),
             PoseClip(SubtreeParts({"ArmL"}), {{{.rotation = 145}, 0.15f}, {{.rotation = 145}, 0.7f}, {{}, 0.25f}}),
             PoseClip(SubtreeParts({"ArmR"}), {{{.rotation = -145}, 0.15f}, {{.rotation = -145}, 0.7f}, {{}, 0.25f}}),
             PoseClip(SubtreeParts({"Head"}),
                      {{{.offset = {-0.05f, 0}}, 0.07f},
                       {{.offset = {0.05f, 0}}, 0.14f},
                       {{.offset = {-0.05f, 0}}, 0.14f},
                       {{.offset = {0.05f, 0}}, 0.14f},
                       {{}, 0.07f},
                       {{}, 0.55f}},
                      idle)}));
    // A bought continue: a hop of relief.
    animator.AddState(
        "Rebuy",
        Together({ShowFace({false, "MouthOpen"}), Rest(0.15f),
                  PoseClip(SubtreeParts({"Figure"}),
                           {{{.offset = {0, 0.25f}}, 0.18f, Ease::OutQuad}, {{}, 0.2f, Ease::InQuad}}, idle)}));
    // Her order served, she shrinks away.
    animator.AddState(
        "Finish", Together({ShowFace({false, "MouthOpen"}), PoseClip(SubtreeParts({"Figure"}),
                                                                     {{{.scale = {1.1f, 1.1f}}, 0.15f},
                                                                      {{.scale = {0.01f, 0.01f}}, 0.3f, Ease::InBack}},
                                                                     PlayState("Ended"))}));
    animator.AddState("Ended", {});
    animator.SetEntryState("Appear"); // she pops up as the level opens
}

// A part of her, turning about the point `pivot` of her frame, which stands at `joint` (from her feet).
SpriteRenderer& GuestPart(World& world, GameObject& parent, const char* name, const char* picture, glm::vec2 pivot,
                          glm::vec3 at = {0, 0, 0}) {
    GameObject& joint = world.CreateObject(fmt::format("{}Joint", name), &parent);
    joint.SetLocalPosition(at);
    SpriteRenderer& part = Sprite(world, joint, name, picture, {0, 0, 0}, GUEST_FRAME);
    part.m_Pivot = pivot;
    part.SetEnabled(false); // shown from her second frame
    return part;
}

glm::vec3 FromFeet(glm::vec2 pivot, float depth) {
    return {(pivot.x - 0.5f) * GUEST_FRAME.x, pivot.y * GUEST_FRAME.y, depth};
}

Template CookieTemplate() {
    return {"Cookie", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Cookie", parent);
                Sprite(w, o, "Image", "mode_cookie", {0, 0, 0}, glm::vec2(COOKIE_SIZE), FLYING_ORDER);
                o.AddComponent<Cookie>();
                o.AddComponent<Flyer>();
                return o;
            }};
}

template <class Mode, class... Args>
Template ModeTemplate(const char* name, const Handle<GameObject>& screen, bool dish, const Args&... args) {
    return {name, [name, screen, dish, args...](World& w, GameObject* parent) -> GameObject& {
                GameObject* on = parent ? parent : screen.Get();
                GameObject& o = w.CreateObject(name, on);
                // The goal keeper puts a new mode at the world's origin: its figures stand off the screen's own place,
                // so that they keep to the screen wherever the camera stands.
                const glm::vec3 screenAt = on && !parent ? on->Position() * glm::vec3(1, 1, 0) : glm::vec3(0);
                // The dish lies in the order box's big slot, under the cookie that counts down there.
                if (dish) Sprite(w, o, "Dish", "mode_dish", DISH_AT + screenAt, DISH_SIZE);
                BuildGuest(w, o, GUEST_AT + screenAt);
                o.AddComponent<Mode>(args...);
                return o;
            }};
}

// A freed fish by its shape (`FishSize`): 1 by 1, two cells, n by n, six cells.
std::array<std::string, 4> FreedFish() {
    return {Picture("mode_fish_free"), Picture("mode_fish_free_2x1"), Picture("mode_fish_free_2x2"),
            Picture("mode_fish_free_3x2")};
}

} // namespace

GameObject& BuildGuest(World& world, GameObject& parent, glm::vec3 at) {
    GameObject& girl = world.CreateObject("Guest", &parent);
    girl.SetLocalPosition(at);
    GameObject& figure = world.CreateObject("Figure", &girl);
    GameObject& body = world.CreateObject("BodyRoot", &figure);
    SpriteRenderer& dress = Sprite(world, body, "Body", "mode_girl_body", {0, 0, 0}, GUEST_FRAME);
    dress.m_Pivot = {0.5f, 0};
    dress.SetEnabled(false);
    GuestPart(world, figure, "ArmL", "mode_girl_arm_l", LEFT_SHOULDER, FromFeet(LEFT_SHOULDER, -0.01f));
    GuestPart(world, figure, "ArmR", "mode_girl_arm_r", RIGHT_SHOULDER, FromFeet(RIGHT_SHOULDER, -0.01f));
    GameObject& head = GuestPart(world, figure, "Head", "mode_girl_head", NECK, FromFeet(NECK, -0.02f)).Object();
    for (const auto& [name, picture] :
         {std::pair{"Hat", "mode_girl_hat"}, std::pair{"Eyes", "mode_girl_eyes"},
          std::pair{"EyesShut", "mode_girl_eyes_shut"}, std::pair{"Mouth", "mode_girl_mouth"},
          std::pair{"MouthOpen", "mode_girl_mouth_open"}, std::pair{"MouthSad", "mode_girl_mouth_sad"}}) {
        SpriteRenderer& part = Sprite(world, head, name, picture, {0, 0, -0.01f}, GUEST_FRAME);
        part.m_Pivot = NECK;
        part.SetEnabled(false);
        // Until her animator poses her face, the open eyes and the smile show.
        const std::string_view shown = name;
        if (shown != "Hat" && shown != "Eyes" && shown != "Mouth") part.m_Color.a = 0;
    }
    AddGuestStates(figure.AddComponent<Animator>());
    girl.AddComponent<Guest>();
    return girl;
}

void AddModeScene(World& world, MissionManager::Scene& goals, std::map<std::string, Template, std::less<>>& pooled,
                  GameObject* screen) {
    BuildOrderBox(world, screen);
    BuildCheshireMode(world, goals, screen);
    const Handle<GameObject> on = screen ? screen->Self() : Handle<GameObject>{};
    goals.m_GameModeTemplate[std::size_t(LevelTargetType::ORDER)] = ModeTemplate<GuestMode>("GuestMode", on, false);
    goals.m_GameModeTemplate[std::size_t(LevelTargetType::ICE_CREAM)] =
        ModeTemplate<FishMode>("FishMode", on, false, FreedFish());
    goals.m_GameModeTemplate[std::size_t(LevelTargetType::COOKIE)] = ModeTemplate<CookieMode>("CookieMode", on, true);
    goals.m_GameModeTemplate[std::size_t(LevelTargetType::BOSS)] = BossModeTemplate(GUEST_AT, on);
    goals.m_GameModeTemplate[std::size_t(LevelTargetType::CHICKEN_RUN)] = ChickenModeTemplate(on);
    pooled.emplace("Cookie", CookieTemplate());
    pooled.emplace(BossMode::HIT_EFFECT_POOL, BossHitTemplate());
}

} // namespace wc
