#include "scenes/hazard_templates.h"

#include "board/gift_box.h"
#include "board/tile.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/world.h"
#include "goals/butterfly.h"
#include "scenes/hud_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace wc {

namespace {

using namespace engine;
using Clip = Animator::Clip;
using hud::Picture;

constexpr float PIECE_SIZE = 1.1f; // as a piece's own picture
constexpr int OVER_PIECES = 1;     // a hopping box passes over the piece it trades places with
constexpr int STARS_ORDER = 2;

// --- the gift box ---
// How the box leans into its hop, by "Blend" (0 up, 1 left, 2 down, 3 right), in degrees, and how high it leaps.
constexpr std::array<float, 4> HOP_LEAN{0, 14, 0, -14};
constexpr std::array<float, 4> HOP_LIFT{0.42f, 0.3f, 0.22f, 0.3f};
constexpr glm::vec2 STARS_AT{0, 0.46f}; // over the box's lid

// --- the butterfly ---
constexpr float BUTTERFLY_SIZE = 1.15f; // resting on its cell, a little over a piece
constexpr float FLYING_SIZE = 1.35f;    // up in the air, nearer the player
constexpr float FLAP_SECONDS = 0.09f;   // half a beat of the wings
constexpr float FLAPPED = 0.25f;        // a wing's width with the wings up
constexpr float MAX_LEAN = 28;          // degrees it leans into a sideways flight
constexpr float LEAN_PER_SPEED = 9;     // degrees of lean for one unit a second sideways
constexpr int FLYING_ORDER = 12;        // over everything on the board

SpriteRenderer& Part(World& world, GameObject& parent, const std::string& name, const std::string& picture, float size,
                     int sortingOrder, int mask = Tile::BOARD_MASK) {
    GameObject& part = world.CreateObject(name, &parent);
    auto& sprite = part.AddComponent<SpriteRenderer>();
    sprite.m_Picture = picture;
    sprite.m_Size = glm::vec2(size);
    sprite.m_Mask = mask;
    sprite.m_SortingOrder = sortingOrder;
    return sprite;
}

// The box at rest, dazed or not as its "IsStunning" says (a hit ends this way too).
void Rest(Animator& animator) {
    animator.Play(animator.GetBool("IsStunning") ? "Stun" : "Idle");
}

Clip Hop() {
    return [](Animator& animator) {
        const int way = std::clamp(int(animator.GetFloat("Blend")), 0, int(HOP_LEAN.size()) - 1);
        const float lean = HOP_LEAN[std::size_t(way)];
        const float lift = HOP_LIFT[std::size_t(way)];
        // Crouch, leap leaning the way it goes, land with a squash and stand: half a second, as long as the hop.
        PoseClip(ChildParts({"Box"}),
                 {
                     {{.offset = {0, -0.04f}, .scale = {1.12f, 0.84f}}, 0.07f, Ease::OutQuad},
                     {{.offset = {0, lift}, .scale = {0.9f, 1.12f}, .rotation = lean}, 0.18f, Ease::OutQuad},
                     {{.offset = {0, 0.02f}, .scale = {1.02f, 0.98f}, .rotation = lean / 2}, 0.12f, Ease::InQuad},
                     {{.scale = {1.14f, 0.86f}}, 0.06f, Ease::OutQuad},
                     {{}, 0.07f, Ease::OutBack},
                 },
                 Rest)(animator);
    };
}

void AddGiftBoxStates(Animator& animator) {
    animator.AddState("Idle", Together({PoseClip(ChildParts({"Box"}), {{{}, 0.15f, Ease::OutQuad}}),
                                        PoseClip(ChildParts({"Dizzy"}), {{{.offset = STARS_AT, .alpha = 0}, 0.2f}})}));
    animator.AddState("Run",
                      Together({Hop(), PoseClip(ChildParts({"Dizzy"}), {{{.offset = STARS_AT, .alpha = 0}, 0}})}));
    // Dazed: the stars pop up and sway over the lid, the box tips and wobbles, then both hold still until it comes
    // to.
    animator.AddState(
        "Stun",
        Together({PoseClip(ChildParts({"Dizzy"}),
                           {
                               {{.offset = STARS_AT, .scale = {0.4f, 0.4f}, .alpha = 0}, 0},
                               {{.offset = STARS_AT, .scale = {1.05f, 1.05f}}, 0.2f, Ease::OutBack},
                               {{.offset = STARS_AT + glm::vec2(0.1f, 0), .rotation = -10}, 0.25f, Ease::InOutSine},
                               {{.offset = STARS_AT + glm::vec2(-0.1f, 0), .rotation = 10}, 0.3f, Ease::InOutSine},
                               {{.offset = STARS_AT + glm::vec2(0.06f, 0), .rotation = -6}, 0.3f, Ease::InOutSine},
                               {{.offset = STARS_AT, .scale = {0.95f, 0.95f}}, 0.25f, Ease::InOutSine},
                           }),
                  PoseClip(ChildParts({"Box"}), {
                                                    {{.rotation = 9}, 0.2f, Ease::OutQuad},
                                                    {{.rotation = -7}, 0.3f, Ease::InOutSine},
                                                    {{.rotation = 5}, 0.3f, Ease::InOutSine},
                                                    {{.scale = {1.03f, 0.95f}, .rotation = -4}, 0.3f, Ease::InOutSine},
                                                })}));
    // A hit: the box jolts flat, springs up and shakes; then it rests as its stun says.
    animator.AddState("Hit", PoseClip(ChildParts({"Box"}),
                                      {
                                          {{.scale = {1.22f, 0.74f}}, 0.06f, Ease::OutQuad},
                                          {{.offset = {0, 0.12f}, .scale = {0.88f, 1.14f}, .rotation = 10}, 0.1f},
                                          {{.rotation = -9}, 0.08f, Ease::InOutSine},
                                          {{.rotation = 5}, 0.07f, Ease::InOutSine},
                                          {{}, 0.08f, Ease::OutQuad},
                                      },
                                      Rest));
    animator.SetEntryState("Idle");
}

// A butterfly figure: two wings about its body, on `parent`.
void Figure(World& world, GameObject& parent, float size, int sortingOrder, int mask) {
    Part(world, parent, "WingL", Picture("butterfly_wing_left"), size, sortingOrder, mask);
    Part(world, parent, "WingR", Picture("butterfly_wing_right"), size, sortingOrder, mask);
    Part(world, parent, "Body", Picture("butterfly_body"), size, sortingOrder + 1, mask);
}

// One beat of the wings, with a little bob of the whole butterfly, over and over until it is gone.
void AddFlapStates(Animator& animator) {
    const auto wing = [](const char* name) {
        return PoseClip(SubtreeParts({name}),
                        {{{.scale = {FLAPPED, 0.92f}}, FLAP_SECONDS, Ease::InQuad}, {{}, FLAP_SECONDS, Ease::OutQuad}});
    };
    animator.AddState("Flap", Together({wing("WingL"), wing("WingR"),
                                        PoseClip(SubtreeParts({"Bob"}),
                                                 {{{.offset = {0, 0.06f}}, FLAP_SECONDS, Ease::OutQuad},
                                                  {{.offset = {0, -0.02f}}, FLAP_SECONDS, Ease::InQuad}},
                                                 PlayState("Flap"))}));
    animator.SetEntryState("Flap");
}

// Leans the figure into the way it flies, as a butterfly banks, and lets it come upright when it stops.
class Bank : public Component {
public:
    Bank() : Component(Tick::LateUpdate) {}
    void LateUpdate(float deltaTime) override {
        const glm::vec3 now = Object().Position();
        if (deltaTime > 0 && m_Seen) {
            const float sideways = (now.x - m_Last.x) / deltaTime;
            const float lean = std::clamp(-sideways * LEAN_PER_SPEED, -MAX_LEAN, MAX_LEAN);
            if (GameObject* figure = Object().FindChild("Figure"))
                figure->SetLocalRotation(figure->LocalRotation() + (lean - figure->LocalRotation()) * 0.2f);
        }
        m_Last = now;
        m_Seen = true;
    }

private:
    glm::vec3 m_Last{0};
    bool m_Seen = false;
};

} // namespace

Template GiftBoxTemplate() {
    return {"GiftBox", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("GiftBox", parent);
                Part(w, o, "Box", Picture("gift_box"), PIECE_SIZE, OVER_PIECES);
                SpriteRenderer& stars = Part(w, o, "Dizzy", Picture("gift_box_dizzy"), 0.95f, STARS_ORDER);
                stars.Object().SetLocalPosition({STARS_AT.x, STARS_AT.y, 0});
                stars.m_Color.a = 0;
                auto& animator = o.AddComponent<Animator>();
                AddGiftBoxStates(animator);
                o.AddComponent<GiftBox>().m_Animator = MakeHandle(animator);
                return o;
            }};
}

Template ButterFlyPieceTemplate() {
    return {"Butterfly", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Butterfly", parent);
                GameObject& figure = w.CreateObject("Figure", &o);
                Figure(w, figure, BUTTERFLY_SIZE, 0, Tile::BOARD_MASK);
                return o;
            }};
}

Template ButterFlyTemplate() {
    return {"ButterFly", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("ButterFly", parent);
                GameObject& figure = w.CreateObject("Figure", &o);
                Figure(w, w.CreateObject("Bob", &figure), FLYING_SIZE, FLYING_ORDER,
                       0); // it flies free of the board's edge
                AddFlapStates(o.AddComponent<Animator>());
                o.AddComponent<Bank>();
                o.AddComponent<ButterFly>();
                return o;
            }};
}

} // namespace wc
