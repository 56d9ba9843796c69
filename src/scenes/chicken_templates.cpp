#include "scenes/chicken_templates.h"

#include "board/chicken.h"
#include "board/tile.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/world.h"
#include "goals/chicken_mode.h"
#include "scenes/hud_parts.h"

#include <array>
#include <string>

namespace wc {

namespace {

using namespace engine;
using Clip = Animator::Clip;
using hud::Picture;

// --- the hen on the board ---
constexpr float HEN_SIZE = 1.1f; // as a piece's own picture
constexpr int OVER_PIECES = 1;   // she walks over the pieces she passes
// How far she leans into the way she heads, by "Direction" (none, left, up, right, down), in degrees.
constexpr std::array<float, 5> LEAN{0, 12, 0, -12, 0};
constexpr float WADDLE = 7;  // degrees from side to side as she goes
constexpr float HOP = 0.12f; // the lift of each step
constexpr float WADDLE_SECONDS = 0.1f;

// --- the big hen beside the order box ---
// She stands right of the box, her feet above the board's top row, where the guest stands in the other modes.
constexpr glm::vec3 BIG_HEN_AT{3.35f, 4.75f, -1}; // her feet on the score bar's level, clear of the board
constexpr float BIG_HEN_SIZE = 2.2f;

// She waddles along, leaning into her way, step after step until another state cuts in.
Clip Waddle() {
    return [](Animator& animator) {
        const int way = int(animator.GetFloat("Direction"));
        const float lean = way >= 0 && way < int(LEAN.size()) ? LEAN[std::size_t(way)] : 0;
        PoseClip(ChildParts({"Body"}),
                 {
                     {{.offset = {0, HOP}, .scale = {0.95f, 1.06f}, .rotation = lean + WADDLE}, WADDLE_SECONDS},
                     {{.scale = {1.06f, 0.94f}, .rotation = lean - WADDLE}, WADDLE_SECONDS, Ease::InQuad},
                 },
                 PlayState("Run"))(animator);
    };
}

void AddHenStates(Animator& animator) {
    animator.AddState("Run", Waddle());
    // At her door she hops up and slips inside, smaller and smaller.
    animator.AddState("Finish",
                      PoseClip(ChildParts({"Body"}),
                               {
                                   {{.offset = {0, 0.3f}, .scale = {0.9f, 1.1f}}, 0.15f, Ease::OutQuad},
                                   {{.offset = {0, -0.05f}, .scale = {0.2f, 0.2f}, .alpha = 0}, 0.3f, Ease::InQuad},
                               }));
}

// --- the big hen ---

// One of her faces shows: "Hen" at rest, "HenHappy" cheering, "HenSad" after a loss.
Clip ShowFace(const char* face) {
    std::vector<Clip> parts;
    for (const char* each : {"Hen", "HenHappy", "HenSad"})
        parts.push_back(PoseClip(ChildParts({each}), {{{.alpha = std::string_view(each) == face ? 1.0f : 0.0f}, 0}}));
    return Together(std::move(parts));
}

void AddBigHenStates(Animator& animator) {
    animator.AddState("idle", Together({ShowFace("Hen"), PoseClip(ChildParts({""}), {{{}, 0.2f, Ease::InOutSine}})}));
    // She pops up as the level opens.
    animator.AddState("Appear", Together({ShowFace("Hen"), PoseClip(ChildParts({""}),
                                                                    {{{.scale = {0.3f, 0.3f}}, 0},
                                                                     {{.scale = {1.05f, 1.05f}}, 0.3f, Ease::OutBack},
                                                                     {{}, 0.15f}},
                                                                    PlayState("idle"))}));
    // A chick is home: two jumps of joy; once the level is won she stays delighted.
    animator.AddState("Win",
                      Together({ShowFace("HenHappy"),
                                PoseClip(ChildParts({""}),
                                         {{{.offset = {0, 0.35f}, .scale = {0.95f, 1.05f}}, 0.18f, Ease::OutQuad},
                                          {{.scale = {1.08f, 0.92f}}, 0.16f, Ease::InQuad},
                                          {{.offset = {0, 0.25f}, .rotation = 6}, 0.16f, Ease::OutQuad},
                                          {{}, 0.16f, Ease::InQuad}},
                                         [](Animator& a) {
                                             if (!a.GetBool("IsWin")) a.Play("idle");
                                         })}));
    // The level is lost: she sinks down, sad, and stays so.
    animator.AddState(
        "Lose",
        Together({ShowFace("HenSad"),
                  PoseClip(ChildParts({""}), {{{.scale = {1.06f, 0.9f}, .rotation = -4}, 0.5f, Ease::InOutSine}})}));
    animator.SetEntryState("Appear");
}

SpriteRenderer& Face(World& world, GameObject& figure, const char* name, const char* picture, bool shown) {
    // Her feet stand on the figure's origin, so that she jumps and squashes from the ground.
    SpriteRenderer& face = hud::Sprite(world, figure, name, picture, {0, BIG_HEN_SIZE / 2, 0}, glm::vec2(BIG_HEN_SIZE));
    if (!shown) face.m_Color.a = 0;
    return face;
}

} // namespace

void AddGrassStates(Animator& animator) {
    animator.AddState("grassAppear",
                      PoseClip(ChildParts({"CellImage"}), {{{.scale = {0.4f, 0.4f}}, 0},
                                                           {{.scale = {1.08f, 1.08f}}, 0.18f, Ease::OutBack},
                                                           {{}, 0.08f, Ease::InOutSine}}));
}

Template ChickenTemplate() {
    return {"Chicken", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Chicken", parent);
                GameObject& body = w.CreateObject("Body", &o);
                auto& picture = body.AddComponent<SpriteRenderer>();
                picture.m_Picture = Picture("chicken");
                picture.m_Size = glm::vec2(HEN_SIZE);
                picture.m_Mask = Tile::BOARD_MASK;
                picture.m_SortingOrder = OVER_PIECES;
                auto& animator = o.AddComponent<Animator>();
                AddHenStates(animator);
                o.AddComponent<Chicken>().m_Animator = MakeHandle(animator);
                return o;
            }};
}

Template ChickenModeTemplate(const Handle<GameObject>& screen) {
    return {"ChickenMode", [screen](World& w, GameObject* parent) -> GameObject& {
                GameObject* on = parent ? parent : screen.Get();
                GameObject& o = w.CreateObject("ChickenMode", on);
                GameObject& hen = w.CreateObject("BigChicken", &o);
                // Made at the world's origin, she stands off the screen's own place, as every mode's figures do.
                hen.SetLocalPosition(BIG_HEN_AT + (on && !parent ? on->Position() * glm::vec3(1, 1, 0) : glm::vec3(0)));
                GameObject& figure = w.CreateObject("Figure", &hen);
                Face(w, figure, "Hen", "chicken", true);
                Face(w, figure, "HenHappy", "result_chick_won", false);
                Face(w, figure, "HenSad", "result_chick_lost", false);
                auto& animator = figure.AddComponent<Animator>();
                AddBigHenStates(animator);
                o.AddComponent<ChickenMode>(MakeHandle(animator));
                return o;
            }};
}

} // namespace wc
