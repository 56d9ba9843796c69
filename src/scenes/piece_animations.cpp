#include "scenes/piece_animations.h"

#include "board/tile.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/scalar_constants.hpp>
#include <string>
#include <vector>

namespace wc {

namespace {

using engine::Animator;
using engine::ChildParts;
using engine::Ease;
using engine::GameObject;
using engine::Key;
using engine::PoseClip;
using engine::Together;
using Keys = std::vector<Key>;

constexpr int JELLY_DROPS = 3;

// What a piece's states move: its picture and its attachment, whichever it has.
std::vector<GameObject*> PieceParts(Animator& animator) {
    std::vector<GameObject*> parts;
    if (GameObject* image = animator.Object().FindChild("TileImage")) parts.push_back(image);
    if (const Tile* tile = animator.Object().GetComponent<Tile>())
        if (GameObject* attachment = tile->Attachment()) parts.push_back(attachment);
    return parts;
}

Animator::Clip Piece(Keys keys, Animator::Clip then = {}) {
    return PoseClip(PieceParts, std::move(keys), std::move(then));
}

// A nudge towards the neighbour the piece would swap with: the hint shows its pair this way, and a refused swap bumps
// its two pieces against each other so. The piece leans a quarter of a cell that way, squashed along it, pulls back a
// little, leans again and springs back to rest, all within the half second after which a swap may slide it.
constexpr float NUDGE = 0.3f, SECOND_NUDGE = 0.22f, PULL_BACK = 0.04f; // world units, a cell being 1.168
constexpr float SQUASH = 0.1f, SWELL = 0.08f;                          // shares of the piece's size
Animator::Clip Miss(glm::vec2 way) {
    const glm::vec2 along = glm::abs(way);
    const glm::vec2 across = glm::vec2(1) - along;
    const glm::vec2 leaning = glm::vec2(1) - along * SQUASH + across * SWELL;
    const glm::vec2 rebound = glm::vec2(1) + along * (SQUASH / 2) - across * (SWELL / 2);
    return Piece({
        {{.offset = way * NUDGE, .scale = leaning}, 0.12f, Ease::OutQuad},
        {{.offset = way * -PULL_BACK, .scale = rebound}, 0.1f, Ease::InOutSine},
        {{.offset = way * SECOND_NUDGE, .scale = leaning}, 0.1f, Ease::OutQuad},
        {{}, 0.16f, Ease::OutBack},
    });
}

// The Cheshire's dance: a hop with a turn of the head, again while "SelfieLoop" holds.
Animator::Clip Selfie() {
    return Piece(
        {
            {{.offset = {0, 0.14f}, .scale = {0.94f, 1.08f}, .rotation = 8}, 0.11f, Ease::OutQuad},
            {{.offset = {0, 0}, .scale = {1.1f, 0.9f}, .rotation = -6}, 0.1f, Ease::InQuad},
            {{}, 0.14f, Ease::OutBack},
        },
        [](Animator& animator) {
            if (animator.GetBool("SelfieLoop")) animator.Play("Selfie");
        });
}

// One short-lived part of a view: it jumps to `from` and goes through `keys`; the keys end it hidden at rest.
Animator::Clip Flying(const std::string& part, engine::Pose from, Keys keys) {
    keys.insert(keys.begin(), Key{from, 0});
    keys.push_back({{.alpha = 0}, 0});
    return PoseClip(ChildParts({part}), std::move(keys));
}

void SetPicture(GameObject& view, const char* part, const std::string& picture) {
    if (GameObject* child = view.FindChild(part))
        if (auto* sprite = child->GetComponent<engine::SpriteRenderer>()) sprite->m_Picture = picture;
}

// A cream cake shown whole or cut down, at rest.
Animator::Clip ShowCake(std::string picture) {
    return [picture = std::move(picture)](Animator& animator) {
        SetPicture(animator.Object(), "Cake", picture);
        if (GameObject* cake = animator.Object().FindChild("Cake")) engine::SetPose(*cake, {});
    };
}

// A hit on a cream cake: it shows its next picture and squashes, while the knocked-off tier spins away.
Animator::Clip KnockTier(std::string next, std::string tier, engine::Pose tierStart) {
    const Animator::Clip squash =
        PoseClip(ChildParts({"Cake"}), {
                                           {{.offset = {0, -0.05f}, .scale = {1.14f, 0.84f}}, 0.06f, Ease::OutQuad},
                                           {{.scale = {0.95f, 1.06f}}, 0.09f, Ease::InOutSine},
                                           {{}, 0.14f, Ease::OutBack},
                                       });
    const glm::vec2 start = tierStart.offset;
    const glm::vec2 size = tierStart.scale;
    const Animator::Clip fly = Flying(
        "Tier", tierStart,
        {
            {{.offset = start + glm::vec2(0.5f, 0.75f), .scale = size * 0.95f, .rotation = -50}, 0.22f, Ease::OutQuad},
            {{.offset = start + glm::vec2(0.85f, 0.45f), .scale = size * 0.7f, .rotation = -110, .alpha = 0},
             0.26f,
             Ease::InQuad},
        });
    return [next = std::move(next), tier = std::move(tier), squash, fly](Animator& animator) {
        SetPicture(animator.Object(), "Cake", next);
        SetPicture(animator.Object(), "Tier", tier);
        squash(animator);
        fly(animator);
    };
}

} // namespace

void AddPieceStates(Animator& animator) {
    animator.AddState("reset", Piece({{{}, 0}}));
    animator.AddState("MissUp", Miss({0, 1}));
    animator.AddState("MissDown", Miss({0, -1}));
    animator.AddState("MissLeft", Miss({-1, 0}));
    animator.AddState("MissRight", Miss({1, 0}));
    // A special piece pops out of the cakes that made it.
    animator.AddState("ComboAppear", Piece({
                                         {{.scale = {0.35f, 0.35f}}, 0},
                                         {{.scale = {1.25f, 1.25f}}, 0.14f, Ease::OutQuad},
                                         {{.scale = {0.93f, 0.93f}}, 0.08f, Ease::InOutSine},
                                         {{}, 0.1f, Ease::OutBack},
                                     }));
    // A wrapped piece between its blasts trembles, a little swollen.
    animator.AddState("ExplosionWaiting", Piece({
                                              {{.scale = {1.1f, 1.1f}, .rotation = 9}, 0.05f, Ease::OutQuad},
                                              {{.scale = {1.1f, 1.1f}, .rotation = -9}, 0.06f, Ease::InOutSine},
                                              {{.scale = {1.08f, 1.08f}, .rotation = 7}, 0.06f, Ease::InOutSine},
                                              {{.scale = {1.06f, 1.06f}, .rotation = -6}, 0.06f, Ease::InOutSine},
                                              {{.scale = {1.03f, 1.03f}, .rotation = 3}, 0.05f, Ease::InOutSine},
                                              {{}, 0.06f, Ease::OutQuad},
                                          }));
    // Swells, then shrinks away with a twist: gone well within the half second the explosion waits.
    animator.AddState("Explosion", Piece({
                                       {{.scale = {1.22f, 1.22f}}, 0.08f, Ease::OutQuad},
                                       {{.scale = {0.02f, 0.02f}, .rotation = 35, .alpha = 0}, 0.22f, Ease::InBack},
                                   }));
    animator.AddState("Selfie", Selfie());
    // A random-colour cell: the piece spins down to a dot, takes its new colour there and springs back.
    animator.AddState("Random", Piece({
                                    {{.scale = {0.15f, 0.15f}, .rotation = -120}, 0.2f, Ease::InQuad},
                                    {{.scale = {1.12f, 1.12f}}, 0.2f, Ease::OutQuad},
                                    {{}, 0.1f, Ease::InOutSine},
                                }));
    // A butterfly lands: the piece jumps up to meet it.
    animator.AddState("comboNote", Piece({
                                       {{.offset = {0, 0.25f}, .scale = {1.12f, 1.12f}}, 0.12f, Ease::OutQuad},
                                       {{.scale = {1.1f, 0.9f}}, 0.1f, Ease::InQuad},
                                       {{}, 0.12f, Ease::OutBack},
                                   }));
    // A landing: squashed onto the cell, then a little bounce.
    animator.AddState("endMove", Piece({
                                     {{.offset = {0, -0.06f}, .scale = {1.13f, 0.85f}}, 0.06f, Ease::OutQuad},
                                     {{.offset = {0, 0.03f}, .scale = {0.95f, 1.06f}}, 0.08f, Ease::InOutSine},
                                     {{}, 0.1f, Ease::OutBack},
                                 }));
    // Jam takes the cell: it wells up from a dab in the middle, overflows a little and settles.
    animator.AddState("jamGrow", Piece({
                                     {{.scale = {0.2f, 0.2f}, .alpha = 0.4f}, 0},
                                     {{.scale = {1.15f, 1.08f}}, 0.22f, Ease::OutQuad},
                                     {{.scale = {0.95f, 1.02f}}, 0.1f, Ease::InOutSine},
                                     {{}, 0.12f, Ease::OutBack},
                                 }));
    // The chickens are home: the house swells and rocks.
    animator.AddState("houseFinish", Piece({
                                         {{.scale = {1.2f, 1.2f}}, 0.15f, Ease::OutBack},
                                         {{.scale = {1.15f, 1.15f}, .rotation = 8}, 0.08f, Ease::InOutSine},
                                         {{.scale = {1.1f, 1.1f}, .rotation = -8}, 0.1f, Ease::InOutSine},
                                         {{}, 0.15f, Ease::OutQuad},
                                     }));
}

void AddJellySplashStates(Animator& animator) {
    std::vector<Animator::Clip> burst{
        PoseClip(ChildParts({"Fountain"}), {
                                               {{.scale = {1.16f, 0.8f}}, 0.07f},
                                               {{.scale = {0.9f, 1.16f}}, 0.1f, Ease::InOutSine},
                                               {{}, 0.16f, Ease::OutBack},
                                           })};
    const glm::vec2 ends[JELLY_DROPS] = {{-0.45f, 0.7f}, {0.05f, 0.95f}, {0.5f, 0.65f}};
    for (int i = 0; i < JELLY_DROPS; ++i) {
        const glm::vec2 end = ends[i];
        burst.push_back(
            Flying("Drop" + std::to_string(i), {.offset = {0, 0.15f}, .scale = {0.5f, 0.5f}},
                   {
                       {{.offset = end, .scale = {0.9f, 0.9f}, .rotation = end.x * -40}, 0.28f, Ease::OutQuad},
                       {{.offset = end + glm::vec2(end.x * 0.2f, -0.3f), .scale = {0.7f, 0.7f}, .alpha = 0},
                        0.2f,
                        Ease::InQuad},
                   }));
    }
    animator.AddState("ExplosionFX", Together(std::move(burst)));
}

void AddSpiderStates(Animator& animator) {
    const engine::Parts body = ChildParts({"Body"});
    animator.AddState("NetShot",
                      Together({
                          PoseClip(body,
                                   {
                                       {{.offset = {0, 0.1f}, .scale = {0.88f, 1.12f}}, 0.08f},
                                       {{.scale = {1.08f, 0.94f}}, 0.08f, Ease::InOutSine},
                                       {{}, 0.14f, Ease::OutBack},
                                   }),
                          Flying("Web", {.scale = {0.2f, 0.2f}, .alpha = 0.85f},
                                 {
                                     {{.scale = {1.35f, 1.35f}, .rotation = 20, .alpha = 0.85f}, 0.22f, Ease::OutBack},
                                     {{.scale = {1.45f, 1.45f}, .rotation = 25, .alpha = 0}, 0.3f, Ease::InQuad},
                                 }),
                      }));
    // Drops in on its thread where its jam has spread.
    animator.AddState("Appear", PoseClip(body, {
                                                   {{.offset = {0, 0.7f}, .scale = {0.3f, 0.3f}, .alpha = 0}, 0},
                                                   {{.offset = {0, -0.05f}, .scale = {1.08f, 0.92f}}, 0.22f},
                                                   {{}, 0.14f, Ease::OutBack},
                                               }));
    animator.AddState("Hit", PoseClip(body, {
                                                {{.scale = {1.2f, 0.8f}}, 0.06f},
                                                {{.scale = {0.94f, 1.06f}, .rotation = 12}, 0.06f, Ease::InOutSine},
                                                {{.rotation = -10}, 0.07f, Ease::InOutSine},
                                                {{.rotation = 5}, 0.06f, Ease::InOutSine},
                                                {{}, 0.1f, Ease::OutBack},
                                            }));
}

void AddCreamCakeStates(Animator& animator, const CreamCakePictures& pictures) {
    for (int cake = 1; cake <= 3; ++cake)
        animator.AddState(std::to_string(cake), ShowCake(pictures.cakes[std::size_t(cake - 1)]));
    // Where the top tier stands on the whole cake and on the cake of two tiers, and how wide it is.
    animator.AddState("12",
                      KnockTier(pictures.cakes[1], pictures.tier, {.offset = {0, 0.14f}, .scale = {0.72f, 0.72f}}));
    animator.AddState("23", KnockTier(pictures.cakes[2], pictures.tier, {.offset = {0, -0.06f}, .scale = {1, 1}}));
}

void AddSparkleBurstStates(Animator& animator, int sparks) {
    std::vector<Animator::Clip> ring;
    for (int i = 0; i < sparks; ++i) {
        const float turn = 2 * glm::pi<float>() * float(i) / float(sparks);
        const glm::vec2 way{std::cos(turn), std::sin(turn)};
        ring.push_back(Flying(
            "Spark" + std::to_string(i), {.scale = {0.3f, 0.3f}},
            {
                {{.offset = way * 0.55f, .scale = {0.8f, 0.8f}, .rotation = 90}, 0.2f},
                {{.offset = way * 0.75f, .scale = {0.4f, 0.4f}, .rotation = 150, .alpha = 0}, 0.22f, Ease::InQuad},
            }));
    }
    animator.AddState("Play", Together(std::move(ring)));
    animator.SetEntryState("Play");
}

} // namespace wc
