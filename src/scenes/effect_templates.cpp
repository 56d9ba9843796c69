/*
 * Builds the board's short-lived effects in code: a template pairs a name with a function that,
 * once run in a world, makes one game object with its sprite children and the components that
 * drive them. Part makes the sprites hidden, and Flash and AddCrumbs turn keyed poses into clips
 * that find those sprites by child name, so the names in a template and in its clips must agree.
 * Where an animated effect ends in the Ended state, its longest clip leads there, so that no other
 * part is cut short. The thunder and the bonus star get no animator and are left to their
 * components. The candy bag's front is added to an object that already exists, and the score
 * number hides its slots by switching them off instead of by alpha.
 */
#include "scenes/effect_templates.h"

#include "board/board.h"
#include "board/effects/bonus_star.h"
#include "board/effects/boost_fx.h"
#include "board/effects/candy_bag.h"
#include "board/effects/cheering_text.h"
#include "board/effects/effect_end.h"
#include "board/effects/explosion.h"
#include "board/effects/fx_ice_break.h"
#include "board/effects/score_text.h"
#include "board/effects/thunder_effect.h"
#include "board/tile.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "scenes/hud_parts.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <glm/ext/scalar_constants.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

namespace {

using namespace engine;
using Keys = std::vector<Key>;

// Over the pieces (at 0) and their labels (3) while they play; the praise over everything on the board.
constexpr int BURST_ORDER = 10;
constexpr int BOLT_ORDER = 11;
constexpr int BOLT_END_ORDER = 12;
constexpr int STAR_ORDER = 22; // over the end-of-level ribbon (20) that shows while the stars fly
constexpr int PRAISE_ORDER = 14;
constexpr int SHOWER_ORDER = -5; // behind the board: decoration never covers a piece

// The pictures a component swaps in as it plays, loaded before it first shows.
template <class List> void WarmAll(World& world, const List& pictures) {
    // Works for the vectors and the fixed arrays of names alike; an empty list warms nothing.
    for (const std::string& picture : pictures)
        world.WarmPicture(picture);
}

// Sizes are in world units, a hundred design pixels to one, and hold at scale 1. The clips scale
// from there: the burst of a single piece ends at 1.15 * 1.25, about 1.44 units wide.
constexpr float BURST_SIZE = 1.15f;
constexpr float CRUMB_SIZE = 0.26f;
// Both the template, which makes Crumb0 to Crumb5, and the clips that move them count with this
// constant. A clip for a crumb that was never made would have no part to move. The shards, sparks
// and sweets keep the same rule with their own counts.
constexpr int CRUMBS = 6;
constexpr glm::vec2 STREAK_SIZE{10.6f, 0.9f}; // a whole row of nine cells and a little more
constexpr float BLAST_SIZE = 3.6f;            // three cells and their seams
constexpr glm::vec2 BOLT_SIZE{3.5f, 0.96f};   // 350 by 96 design pixels
constexpr float BOLT_END_SIZE = 0.8f;
constexpr float ICE_FLASH_SIZE = 1.3f;
constexpr float ICE_SHARD_SIZE = 0.36f;
constexpr int ICE_SHARDS = 5;
constexpr float BOOST_SIZE = 1.5f;
constexpr float SPARK_SIZE = 0.4f;
constexpr int BOOST_SPARKS = 6;
constexpr float BONUS_STAR_SIZE = 0.8f;
constexpr glm::vec2 PRAISE_SIZE{2.2f, 0.77f}; // the praise board scales it by two
constexpr float SHOWER_STAR_SIZE = 0.6f;
constexpr int CANDY_CRUMBS = 5;

// The piece colours the bursts' crumbs and streaks are tinted with: blue, orange, purple, green, red, yellow.
constexpr std::array<glm::vec4, Explosion::SKIN_COUNT> PIECE_TINTS = {
    glm::vec4{0.35f, 0.72f, 1.0f, 1}, {1.0f, 0.66f, 0.28f, 1}, {0.72f, 0.47f, 1.0f, 1},
    {0.45f, 0.84f, 0.3f, 1},          {1.0f, 0.35f, 0.45f, 1}, {1.0f, 0.86f, 0.25f, 1}};

using hud::Picture;

// Makes one sprite as a child of the effect, at the parent's origin unless the caller moves it.
// The name is what the clips look the part up by. The sprite is returned so that a caller can set
// what differs, such as a mask, a place or an alpha above zero.
SpriteRenderer& Part(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                     glm::vec2 size, int order) {
    GameObject& part = world.CreateObject(name, &parent);
    auto& sprite = part.AddComponent<SpriteRenderer>();
    sprite.m_Picture = picture;
    sprite.m_Size = size;
    sprite.m_SortingOrder = order;
    sprite.m_Color.a = 0; // hidden until its effect plays
    return sprite;
}

// A part of an effect: jumps to `from`, goes through `keys` and ends hidden at rest.
Animator::Clip Flash(const std::string& part, Pose from, Keys keys, Animator::Clip then = {}) {
    // A key of zero seconds sets the pose at once, so a part reused from the pool starts from the
    // same place on each play, wherever its last one left it.
    keys.insert(keys.begin(), Key{from, 0});
    // Only alpha is named, so offset, scale and rotation fall back to the defaults of Pose. A
    // crumb that ended its flight far out, shrunk and turned is thereby back at its origin for the
    // next play.
    keys.push_back({{.alpha = 0}, 0});
    return PoseClip(ChildParts({part}), std::move(keys), std::move(then));
}

// The direction of spoke i out of count, as a point on the unit circle; turn is in radians. With a
// count of 4 and no turn, i = 1 gives a quarter circle, which is (0, 1), straight up. The count
// must not be zero, as it divides.
glm::vec2 Around(int i, int count, float turn = 0) {
    const float a = 2 * glm::pi<float>() * float(i) / float(count) + turn;
    return {std::cos(a), std::sin(a)};
}

// Crumbs thrown out in a ring of `reach` units, over `seconds`; the last one ends the effect.
void AddCrumbs(std::vector<Animator::Clip>& clips, const std::string& prefix, int count, float reach, float seconds,
               const Animator::Clip& then) {
    // The follow-up hangs on the last crumb alone, so it runs once and not once per crumb. With a
    // count of zero no clip would carry it, and the effect would never reach its end.
    for (int i = 0; i < count; ++i) {
        // The turn of 0.3 radians tilts the ring, so that no crumb of the six flies exactly level.
        const glm::vec2 way = Around(i, count, 0.3f);
        // The two stretches share out the whole time, 0.55 + 0.45 = 1: of 0.32 seconds, 0.176 go
        // to flying out and 0.144 to fading. In the second the crumb drifts on to 1.2 times the
        // reach and sinks by 0.2 units, which makes it look as if it falls.
        clips.push_back(Flash(prefix + std::to_string(i), {.scale = {0.6f, 0.6f}},
                              {
                                  {{.offset = way * reach, .scale = {1, 1}, .rotation = 120}, seconds * 0.55f},
                                  {{.offset = way * reach * 1.2f + glm::vec2(0, -0.2f),
                                    .scale = {0.5f, 0.5f},
                                    .rotation = 200,
                                    .alpha = 0},
                                   seconds * 0.45f,
                                   Ease::InQuad},
                              },
                              i == count - 1 ? then : Animator::Clip{}));
    }
}

// An empty state for the clips to arrive in. It has nothing to play, as Flash has hidden its part
// by then; an effect whose clips lead to PlayState(ENDED_STATE) needs it added.
void AddEnded(Animator& animator) {
    animator.AddState(ENDED_STATE, [](Animator&) {});
}

// --- the pooled effects ---

Template ThunderTemplate() {
    return {"ThunderCloud", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("ThunderCloud", parent);
                Part(w, o, "Line", Picture("fx_bolt_0"), BOLT_SIZE, BOLT_ORDER);
                SpriteRenderer& start =
                    Part(w, o, "Start", Picture("fx_bolt_end"), glm::vec2(BOLT_END_SIZE), BOLT_END_ORDER);
                SpriteRenderer& end =
                    Part(w, o, "End", Picture("fx_bolt_end"), glm::vec2(BOLT_END_SIZE), BOLT_END_ORDER);
                // Half the line's length to either side, 3.5 / 2 = 1.75 units, puts the two ends
                // on the tips of the line.
                start.Object().SetLocalPosition({-BOLT_SIZE.x / 2, 0, 0});
                end.Object().SetLocalPosition({BOLT_SIZE.x / 2, 0, 0});
                auto& bolt = o.AddComponent<ThunderEffect>();
                // No clips are set up here, so showing the hidden parts and changing between these
                // three pictures is the component's work. The first one is the picture the line
                // already has.
                bolt.m_SpriteList = {Picture("fx_bolt_0"), Picture("fx_bolt_1"), Picture("fx_bolt_2")};
                WarmAll(w, bolt.m_SpriteList);
                return o;
            }};
}

// Three states share one set of parts. Each moves only the parts it names, and the others stay
// hidden, either from Part or from the closing key of an earlier Flash. The clip that leads to the
// end must be the longest of its state: in the sweep the streak takes 0.1 + 0.26 = 0.36 seconds
// and its burst 0.26.
void AddExplosionStates(Animator& animator) {
    const Animator::Clip ended = PlayState(ENDED_STATE);
    // A piece pops: a ring of its icing swells out of it and fades while crumbs fly off.
    std::vector<Animator::Clip> single{Flash("Burst", {.scale = {0.6f, 0.6f}, .alpha = 0.9f},
                                             {
                                                 {{.scale = {1.05f, 1.05f}, .alpha = 0.75f}, 0.08f},
                                                 {{.scale = {1.25f, 1.25f}, .alpha = 0}, 0.16f, Ease::OutQuad},
                                             })};
    // The crumbs take 0.32 seconds and the ring 0.08 + 0.16 = 0.24, so the ring has faded before
    // the last crumb ends the effect. Make the crumbs last longer if the ring does.
    AddCrumbs(single, "Crumb", CRUMBS, 0.62f, 0.32f, ended);
    animator.AddState("Explosion1", Together(std::move(single)));
    // Two wrapped pieces: a ring of candy fire as wide as three cells.
    std::vector<Animator::Clip> big{
        Flash("Blast", {.scale = {0.25f, 0.25f}},
              {
                  {{.scale = {1, 1}, .rotation = 15}, 0.12f},
                  {{.scale = {1.2f, 1.2f}, .rotation = 25, .alpha = 0}, 0.22f, Ease::OutQuad},
              })};
    // The same six crumbs as for a single piece, thrown further: out to 1.6 units and then on to
    // 1.92. Their 0.36 seconds just outlast the blast's 0.34.
    AddCrumbs(big, "Crumb", CRUMBS, 1.6f, 0.36f, ended);
    animator.AddState("Explosion2", Together(std::move(big)));
    // A sweep: the streak shoots out both ways from the striped piece, then thins away.
    animator.AddState("explosionLong", Together({
                                           Flash("Streak", {.scale = {0.05f, 1.3f}},
                                                 {
                                                     {{.scale = {1, 1}}, 0.1f},
                                                     {{.scale = {1, 0.15f}, .alpha = 0}, 0.26f, Ease::InQuad},
                                                 },
                                                 ended),
                                           Flash("Burst", {.scale = {0.5f, 0.5f}},
                                                 {
                                                     {{.scale = {1.2f, 1.2f}, .alpha = 0.9f}, 0.1f},
                                                     {{.scale = {1.4f, 1.4f}, .alpha = 0}, 0.16f, Ease::OutQuad},
                                                 }),
                                       }));
    AddEnded(animator);
}

Template ExplosionTemplate() {
    return {"SingleExplosion", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("SingleExplosion", parent);
                SpriteRenderer& streak = Part(w, o, "Streak", Picture("fx_streak"), STREAK_SIZE, BURST_ORDER);
                streak.m_Mask = Tile::BOARD_MASK; // a sweep ends at the board's edge
                Part(w, o, "Blast", Picture("fx_big_blast"), glm::vec2(BLAST_SIZE), BURST_ORDER);
                Part(w, o, "Burst", Picture("fx_burst_0"), glm::vec2(BURST_SIZE), BURST_ORDER);
                for (int i = 0; i < CRUMBS; ++i)
                    Part(w, o, fmt::format("Crumb{}", i), Picture("fx_crumb"), glm::vec2(CRUMB_SIZE), BURST_ORDER);
                AddExplosionStates(o.AddComponent<Animator>());
                auto& explosion = o.AddComponent<Explosion>();
                // Picture and tint share one index: skin 0 is fx_burst_0 with the blue tint, skin
                // 5 is fx_burst_5 with the yellow one. Change the order of either and the other
                // must follow.
                for (int c = 0; c < Explosion::SKIN_COUNT; ++c)
                    explosion.m_SkinName[std::size_t(c)] = Picture(fmt::format("fx_burst_{}", c));
                explosion.m_SkinTint = PIECE_TINTS;
                WarmAll(w, explosion.m_SkinName);
                return o;
            }};
}

// An ice cube's hit: a frosty ring and shards of ice; the burst's size grows with its level, and any kind but the
// ice cube's (2) throws white shards. The first tenth of a second holds still, as the burst stays hidden then.
void AddIceBreakStates(Animator& animator) {
    // The clips are built when the state is entered, not when the template runs, because they
    // depend on the animator's Level and Type. Both integers must therefore be set before the
    // state is played.
    animator.AddState("Explode", [](Animator& a) {
        const int level = a.GetInteger("Level");
        const bool icy = a.GetInteger("Type") == 2;
        // Level 1 throws the shards 0.7 units out and level 3 a whole unit. The ring does not grow
        // with the level.
        const float reach = 0.55f + 0.15f * float(level);
        // Frames are turned into seconds at 60 to the second. The ring and the shards wait equally
        // long, so they start to move together.
        const float hold = float(FxIceBreak::HIDDEN_FRAMES) / 60;
        std::vector<Animator::Clip> clips{Flash("Flash", {.scale = {0.5f, 0.5f}},
                                                {
                                                    {{.scale = {0.5f, 0.5f}}, hold},
                                                    {{.scale = {1.15f, 1.15f}, .alpha = 0.7f}, 0.12f},
                                                    {{.scale = {1.35f, 1.35f}, .alpha = 0}, 0.2f, Ease::OutQuad},
                                                })};
        // After the wait a shard moves for 0.16 + 0.2 = 0.36 seconds and the ring for 0.12 + 0.2 =
        // 0.32, so the last shard may end the effect.
        for (int i = 0; i < ICE_SHARDS; ++i) {
            const glm::vec2 way = Around(i, ICE_SHARDS, 0.5f);
            const std::string name = "Shard" + std::to_string(i);
            // The colour is set on each play and in both cases, since a pooled object may have
            // served another kind before. Its alpha is 0, so the shard stays hidden until its
            // clip's first key shows it. A shard that is not found is passed over.
            if (GameObject* shard = a.Object().FindChild(name))
                if (auto* sprite = shard->GetComponent<SpriteRenderer>())
                    sprite->m_Color = icy ? glm::vec4(1, 1, 1, 0) : glm::vec4(0.95f, 0.95f, 0.98f, 0);
            // At level 1 a shard flies 0.7 units out, then on to 1.15 times that, about 0.8, while
            // it drops by 0.35 and fades.
            clips.push_back(Flash(name, {.scale = {0.7f, 0.7f}},
                                  {
                                      {{.scale = {0.7f, 0.7f}}, hold},
                                      {{.offset = way * reach, .scale = {1, 1}, .rotation = 90}, 0.16f},
                                      {{.offset = way * reach * 1.15f + glm::vec2(0, -0.35f),
                                        .scale = {0.6f, 0.6f},
                                        .rotation = 160,
                                        .alpha = 0},
                                       0.2f,
                                       Ease::InQuad},
                                  },
                                  i == ICE_SHARDS - 1 ? PlayState(ENDED_STATE) : Animator::Clip{}));
        }
        // Together only joins the clips into one; calling the result with this animator is what
        // starts them.
        Together(std::move(clips))(a);
    });
    AddEnded(animator);
}

Template IceBreakTemplate() {
    return {"FxIceBreak", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("FxIceBreak", parent);
                Part(w, o, "Flash", Picture("fx_ice_flash"), glm::vec2(ICE_FLASH_SIZE), BURST_ORDER);
                for (int i = 0; i < ICE_SHARDS; ++i)
                    Part(w, o, fmt::format("Shard{}", i), Picture("fx_ice_shard"), glm::vec2(ICE_SHARD_SIZE),
                         BURST_ORDER);
                auto& animator = o.AddComponent<Animator>();
                AddIceBreakStates(animator);
                // The component drives the animator through this handle, so the animator has to be
                // added first.
                o.AddComponent<FxIceBreak>().m_Animator = MakeHandle(animator);
                return o;
            }};
}

Template BoostTemplate() {
    return {"BoostFX", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("BoostFX", parent);
                Part(w, o, "Ring", Picture("fx_boost"), glm::vec2(BOOST_SIZE), BURST_ORDER);
                for (int i = 0; i < BOOST_SPARKS; ++i)
                    Part(w, o, fmt::format("Spark{}", i), Picture("fx_sparkle"), glm::vec2(SPARK_SIZE), BURST_ORDER);
                auto& animator = o.AddComponent<Animator>();
                // The hammer lands: a starry ring snaps open and sparks shoot out.
                std::vector<Animator::Clip> clips{
                    Flash("Ring", {.scale = {0.3f, 0.3f}},
                          {
                              {{.scale = {1.15f, 1.15f}, .rotation = 20}, 0.14f, Ease::OutBack},
                              {{.scale = {1.4f, 1.4f}, .rotation = 30, .alpha = 0}, 0.2f, Ease::OutQuad},
                          })};
                // The sparks' 0.4 seconds outlast the ring's 0.14 + 0.2 = 0.34, so the last spark
                // can safely end the effect for both.
                AddCrumbs(clips, "Spark", BOOST_SPARKS, 0.8f, 0.4f, PlayState(ENDED_STATE));
                animator.AddState("Play", Together(std::move(clips)));
                AddEnded(animator);
                o.AddComponent<BoostFX>().m_Animator = MakeHandle(animator);
                return o;
            }};
}

Template BonusStarTemplate() {
    return {"BonusStar", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("BonusStar", parent);
                // Part hides what it makes and no clip here would bring it up, so the glow and the
                // star get their alpha at once and show as soon as the object does.
                Part(w, o, "Glow", Picture("fx_sparkle"), glm::vec2(BONUS_STAR_SIZE * 1.4f), STAR_ORDER).m_Color.a =
                    0.8f;
                Part(w, o, "Star", Picture("fx_bonus_star"), glm::vec2(BONUS_STAR_SIZE), STAR_ORDER).m_Color.a = 1;
                o.AddComponent<BonusStar>();
                return o;
            }};
}

Template CheeringTemplate() {
    return {"CheeringText", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("CheeringText", parent);
                SpriteRenderer& text = Part(w, o, "Text", Picture("fx_praise_sweet"), PRAISE_SIZE, PRAISE_ORDER);
                // The one clip below lasts 0.16 + 0.08 + 0.5 + 0.24 = 0.98 seconds and goes on to
                // the Ended state by itself.
                auto& animator = o.AddComponent<Animator>();
                // Pops up with a little overshoot, floats up a touch and fades: gone well before its two seconds.
                animator.AddState(
                    "Action", Flash("Text", {.scale = {0.3f, 0.3f}, .alpha = 0},
                                    {
                                        {{.scale = {1.12f, 1.12f}}, 0.16f, Ease::OutBack},
                                        {{.scale = {1, 1}}, 0.08f},
                                        {{.offset = {0, 0.12f}, .scale = {1.02f, 1.02f}}, 0.5f, Ease::InOutSine},
                                        {{.offset = {0, 0.4f}, .scale = {0.9f, 0.9f}, .alpha = 0}, 0.24f, Ease::InQuad},
                                    },
                                    PlayState(ENDED_STATE)));
                AddEnded(animator);
                auto& cheer = o.AddComponent<CheeringText>();
                cheer.m_SpriteList = {Picture("fx_praise_sweet"), Picture("fx_praise_delicious"),
                                      Picture("fx_praise_wonderful"), Picture("fx_praise_fantastic")};
                // The component changes the praise through this handle, on the same sprite that
                // the clip moves, so a single clip serves all four pictures.
                cheer.m_TextImage = MakeHandle(text);
                WarmAll(w, cheer.m_SpriteList);
                return o;
            }};
}

Template StarShowerTemplate() {
    return {Board::STAR_SHOWER_TEMPLATE, [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject(Board::STAR_SHOWER_TEMPLATE, parent);
                Part(w, o, "Twinkle", Picture("fx_star"), glm::vec2(SHOWER_STAR_SIZE), SHOWER_ORDER);
                auto& animator = o.AddComponent<Animator>();
                // Opens with a turn, glints once and closes again within its three seconds.
                animator.AddState("Twinkle",
                                  Flash("Twinkle", {.scale = {0, 0}},
                                        {
                                            {{.scale = {1, 1}, .rotation = 72}, 0.4f, Ease::OutBack},
                                            {{.scale = {0.8f, 0.8f}, .rotation = 100}, 0.9f, Ease::InOutSine},
                                            {{.scale = {1.1f, 1.1f}, .rotation = 130}, 0.5f, Ease::InOutSine},
                                            {{.scale = {0, 0}, .rotation = 200, .alpha = 0}, 0.6f, Ease::InQuad},
                                        }));
                // No component is added that could start the clip, so the animator begins with it
                // by itself. Nothing follows the clip: after 0.4 + 0.9 + 0.5 + 0.6 = 2.4 seconds
                // the star simply rests hidden.
                animator.SetEntryState("Twinkle");
                return o;
            }};
}

} // namespace

// Building the map makes no objects; that happens when a template is run. The transparent
// std::less<> lets a caller look up a name without first making a std::string. Because emplace
// keeps an entry that is already there, a second template under the same name would be dropped
// silently.
std::map<std::string, engine::Template, std::less<>> EffectTemplates() {
    std::map<std::string, engine::Template, std::less<>> templates;
    templates.emplace("ThunderCloud", ThunderTemplate());
    templates.emplace("SingleExplosion", ExplosionTemplate());
    templates.emplace("FxIceBreak", IceBreakTemplate());
    templates.emplace("BoostFX", BoostTemplate());
    templates.emplace("BonusStar", BonusStarTemplate());
    templates.emplace("CheeringText", CheeringTemplate());
    templates.emplace(Board::STAR_SHOWER_TEMPLATE, StarShowerTemplate());
    return templates;
}

// Works on an object that already exists, where the templates make their own. The sweets are made
// first, then the clips that name them, then the component, which needs the animator and the
// pictures. Call it once per bag, as each call adds new sweets and components.
void AddCandyBagFront(World& world, GameObject& bag, int colour) {
    GameObject* picture = bag.FindChild("Bag");
    for (int i = 0; i < CANDY_CRUMBS; ++i) {
        SpriteRenderer& candy =
            Part(world, bag, fmt::format("Candy{}", i), Picture("fx_crumb"), glm::vec2(CRUMB_SIZE), BURST_ORDER);
        // The remainder keeps the index within the six tints should there ever be more sweets than
        // colours. The five sweets now take tints 0 to 4, blue to red.
        const glm::vec4 tint = PIECE_TINTS[std::size_t(i % Explosion::SKIN_COUNT)];
        // The tints are opaque, so their alpha is replaced by 0; otherwise the sweets would lie on
        // the bag before it bursts.
        candy.m_Color = {tint.r, tint.g, tint.b, 0};
    }
    // The bag itself is on show before the burst, so it takes a plain PoseClip: the jump that
    // opens a Flash is not wanted, and its own last key fades it out.
    auto& animator = bag.AddComponent<Animator>();
    // The bag bursts open: it puffs up and pops while its sweets fly out in every colour.
    std::vector<Animator::Clip> clips{
        PoseClip(ChildParts({"Bag"}), {
                                          {{.scale = {1.22f, 0.82f}}, 0.06f},
                                          {{.scale = {1.35f, 1.35f}, .rotation = -12, .alpha = 0}, 0.18f, Ease::InQuad},
                                      })};
    // The follow-up is empty and no Ended state is added: once the sweets have faded, after 0.36
    // seconds, the animator is led nowhere else.
    AddCrumbs(clips, "Candy", CANDY_CRUMBS, 0.7f, 0.36f, {});
    animator.AddState("Explosion", Together(std::move(clips)));
    auto& front = bag.AddComponent<CandyBag>();
    front.m_Animator = MakeHandle(animator);
    // Without a child named Bag, or without a sprite on it, the handle keeps its default and the
    // rest is still set up.
    if (picture)
        if (auto* sprite = picture->GetComponent<SpriteRenderer>()) front.m_Bag = MakeHandle(*sprite);
    for (int c = 0; c < CandyBag::SKIN_COUNT; ++c)
        front.m_SkinPictures[std::size_t(c)] = Picture(fmt::format("candybag_{}", c));
    // Comes after the bag's handle and the skin pictures are filled in, so that the colour can be
    // applied with both in place.
    front.SetColor(colour);
    WarmAll(world, front.m_SkinPictures);
}

// The slots and the height are captured by value, because the template runs long after this call
// has returned.
engine::Template ScoreTextTemplate(int slots, float height) {
    return {"ScoreText", [slots, height](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("ScoreText", parent);
                auto& number = o.AddComponent<ScoreText>();
                // Glyph widths as their pictures are drawn, in 64ths of the height.
                constexpr std::array<float, ScoreText::GLYPH_COUNT> WIDTHS = {22, 34, 22, 36, 44, 32, 44,
                                                                              44, 44, 44, 44, 44, 44, 44};
                constexpr std::array<const char*, 4> MARKS = {"comma", "minus", "dot", "slash"};
                // The first four glyphs are the marks and the digits follow, so digit d is glyph d
                // + 4: index 4 is fx_glyph_0 and index 13 is fx_glyph_9. The widths run in the
                // same order, which makes the narrow 32 at index 5 the digit 1.
                for (int g = 0; g < ScoreText::GLYPH_COUNT; ++g) {
                    const auto i = std::size_t(g);
                    number.m_SpriteList[i] =
                        Picture(g < 4 ? fmt::format("fx_glyph_{}", MARKS[i]) : fmt::format("fx_glyph_{}", g - 4));
                    // At a height of 0.4 a common digit is 44 / 64 * 0.4 = 0.275 units wide.
                    number.m_GlyphWidth[i] = WIDTHS[i] / 64 * height;
                }
                // One sprite for each character the number can show, all at the origin and with
                // the picture of the digit 0 for now. With no slots the list stays empty.
                for (int s = 0; s < slots; ++s) {
                    SpriteRenderer& slot =
                        Part(w, o, fmt::format("Char{}", s), number.m_SpriteList[4], {height * 44 / 64, height}, 1);
                    // A slot is hidden by switching its object off, so its alpha is already full
                    // and switching it on is enough to show it.
                    slot.m_Color.a = 1;
                    slot.Object().SetActive(false);
                    number.m_Characters.push_back(MakeHandle(slot));
                }
                return o;
            }};
}

} // namespace wc
