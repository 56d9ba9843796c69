/*
 * Gives a piece's look the recipes for the objects that hang on it. Each recipe is a name with a
 * build function, and no object exists until that function is run with a world and a parent. The
 * builders here make a root under the parent and add the picture children. Where there are states
 * to play, an animator follows, and then the component that keeps a handle to it. The states find
 * the children by name, so the names here and in the animation code must change together.
 */
#include "scenes/piece_templates.h"

#include "board/effects/chesire_label.h"
#include "board/effects/score_text.h"
#include "board/tile.h"
#include "board/tile_views.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/world.h"
#include "scenes/boss_templates.h"
#include "scenes/cheshire_templates.h"
#include "scenes/chicken_templates.h"
#include "scenes/effect_templates.h"
#include "scenes/hazard_templates.h"
#include "scenes/hud_parts.h"
#include "scenes/life_time.h"
#include "scenes/piece_animations.h"

#include <fmt/format.h>
#include <string>
#include <string_view>
#include <utility>

namespace wc {

namespace {

using namespace engine;

constexpr float PIECE_SIZE = 1.1f; // as the piece's own picture
constexpr float DROP_SIZE = 0.44f;
// Wider than the spider's 1.1 square, so the net reaches 0.1 past it on each side.
constexpr float WEB_SIZE = 1.3f;
constexpr float SPARK_SIZE = 0.42f;
// Gives children Drop0 to Drop2, the ones the fountain's state throws; a change here needs the
// same change in the states.
constexpr int JELLY_DROPS = 3;
constexpr int BURST_SPARKS = 6;
// Over the pieces: a net, a knocked-off tier or a burst flies across the neighbours; the label sits over all.
constexpr int OVER_PIECES = 1;
constexpr int SPIDER_ORDER = 2; // the spider over its own net
constexpr int LABEL_ORDER = 3;
// Above the label's badge at 3 and its digits at 4.
constexpr int BURST_ORDER = 12;
constexpr float LABEL_SIZE = 0.56f;
constexpr float LABEL_TEXT_HEIGHT = 0.36f;
constexpr int LABEL_DIGITS = 3;
// The piece places its label up and to the right of its centre, over the cell above; the badge comes down from
// there to the piece's lower right corner, so that it reads as the piece's own.
constexpr glm::vec3 LABEL_BADGE{0.18f, -1.05f, 0};

using hud::Picture;

// A hidden part stays active with its alpha at zero, so whatever shows it must raise the alpha;
// activating the object would change nothing. The renderer is returned so that a caller can alter
// what is set here, as the burst does with the mask.
SpriteRenderer& Part(World& world, GameObject& parent, const std::string& name, const std::string& picture, float size,
                     bool hidden = false, int sortingOrder = 0) {
    GameObject& part = world.CreateObject(name, &parent);
    auto& sprite = part.AddComponent<SpriteRenderer>();
    sprite.m_Picture = picture;
    sprite.m_Size = glm::vec2(size);
    sprite.m_Mask = Tile::BOARD_MASK;
    sprite.m_SortingOrder = sortingOrder;
    if (hidden) sprite.m_Color.a = 0;
    return sprite;
}

Template JellySplashTemplate() {
    return {"JellySplash", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("JellySplash", parent);
                Part(w, o, "Fountain", Picture("jelly_splash"), PIECE_SIZE);
                for (int i = 0; i < JELLY_DROPS; ++i)
                    Part(w, o, fmt::format("Drop{}", i), Picture("jelly_drop"), DROP_SIZE, true, OVER_PIECES);
                auto& animator = o.AddComponent<Animator>();
                AddJellySplashStates(animator);
                o.AddComponent<JellySplash>().m_Animator = MakeHandle(animator);
                return o;
            }};
}

Template SpiderTemplate() {
    return {"Spider", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Spider", parent);
                Part(w, o, "Web", Picture("spider_web"), WEB_SIZE, true, OVER_PIECES);
                SpriteRenderer& body = Part(w, o, "Body", Picture("spider"), PIECE_SIZE, false, SPIDER_ORDER);
                auto& animator = o.AddComponent<Animator>();
                AddSpiderStates(animator);
                auto& spider = o.AddComponent<Spider>();
                spider.m_Animator = MakeHandle(animator);
                // The handle is tied to the life of the body's own object, not the root's, because
                // the renderer sits on that child.
                spider.m_SR = Handle<Drawable>(&body, body.Object().Life());
                return o;
            }};
}

Template CreamCakeTemplate() {
    CreamCakePictures pictures{{Picture("creamcake_1"), Picture("creamcake_2"), Picture("creamcake_3")},
                               Picture("creamcake_tier")};
    // The picture names are captured by value, since the local is gone by the time a cake is
    // built. The same set goes to the states, so the first picture shown and the later ones agree.
    return {"CreamCake", [pictures](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("CreamCake", parent);
                Part(w, o, "Cake", pictures.cakes[0], PIECE_SIZE);
                Part(w, o, "Tier", pictures.tier, PIECE_SIZE, true, OVER_PIECES);
                auto& animator = o.AddComponent<Animator>();
                AddCreamCakeStates(animator, pictures);
                o.AddComponent<CreamCake>().m_Animator = MakeHandle(animator);
                return o;
            }};
}

// The bag shows the colour its piece was given (the kind stores it before the bag is made).
Template CandyBagTemplate() {
    return {"CandyBag", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("CandyBag", parent);
                const Tile* piece = parent ? parent->GetComponent<Tile>() : nullptr;
                // The colour is read once, during the build, so it must be set on the piece
                // beforehand. Without a parent, without a Tile on it, or with a colour outside 0
                // to COLOUR_COUNT - 1, the bag falls back to colour 0; a colour of -1 gives
                // candybag_0.
                const int colour = piece && piece->Color() >= 0 && piece->Color() < COLOUR_COUNT ? piece->Color() : 0;
                Part(w, o, "Bag", Picture(fmt::format("candybag_{}", colour)), PIECE_SIZE);
                AddCandyBagFront(w, o, colour);
                return o;
            }};
}

Template CheshireLabelTemplate() {
    return {"CheshireLabel", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("CheshireLabel", parent);
                GameObject& badge = w.CreateObject("Badge", &o);
                badge.SetLocalPosition(LABEL_BADGE);
                auto& disc = badge.AddComponent<SpriteRenderer>();
                disc.m_Picture = Picture("cheshire_label");
                disc.m_Size = glm::vec2(LABEL_SIZE);
                disc.m_SortingOrder = LABEL_ORDER;
                // The label holds its digits at a fixed place from this anchor, which puts them on the badge.
                GameObject& anchor = w.CreateObject("Digits", &o);
                // Taking FORCED_AT away cancels the label's own offset, so the digits land at x
                // 0.18 and y -1.05 + 0.02 = -1.03, a little above the badge's centre. The factor
                // (1, 1, 0) leaves the offset's depth uncancelled.
                anchor.SetLocalPosition(LABEL_BADGE - ChesireLabel::FORCED_AT * glm::vec3(1, 1, 0) +
                                        glm::vec3(0, 0.02f, 0));
                GameObject& digits = ScoreTextTemplate(LABEL_DIGITS, LABEL_TEXT_HEIGHT).build(w, &anchor);
                auto* number = digits.GetComponent<ScoreText>();
                // The digits go one order above the badge, at 4, or the disc could cover them;
                // empty slots are skipped.
                for (const Handle<SpriteRenderer>& slot : number->m_Characters)
                    if (SpriteRenderer* glyph = slot.Get()) glyph->m_SortingOrder = LABEL_ORDER + 1;
                o.AddComponent<ChesireLabel>(MakeHandle(*number));
                return o;
            }};
}

// With a lifeTime of 0 no LifeTime is added, so the burst does not end itself and its user must
// remove it. The builder keeps the name as a bare pointer, so it must outlive the template, as a
// string literal does.
Template SparkleBurstTemplate(const char* name = "FxButterFly", float lifeTime = 0) {
    return {name, [name, lifeTime](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject(name, parent);
                if (lifeTime > 0) o.AddComponent<LifeTime>(lifeTime);
                for (int i = 0; i < BURST_SPARKS; ++i) {
                    SpriteRenderer& spark =
                        Part(w, o, fmt::format("Spark{}", i), Picture("fx_sparkle"), SPARK_SIZE, true, BURST_ORDER);
                    spark.m_Mask = 0; // a burst may spill over the board's edge
                }
                // The count must match the children made above, Spark0 to Spark5.
                AddSparkleBurstStates(o.AddComponent<Animator>(), BURST_SPARKS);
                return o;
            }};
}

} // namespace

void AddPieceTemplates(TileLook& look) {
    look.m_ButterFlySprites = Picture("butterfly");
    look.m_JellySplashTemplate = JellySplashTemplate();
    look.m_SpiderTemplate = SpiderTemplate();
    look.m_CreamCakeTemplate = CreamCakeTemplate();
    look.m_CandyBagTemplate = CandyBagTemplate();
    look.m_FairyTemplate = FairyTemplate();
    look.m_ChickenTemplate = ChickenTemplate();
    look.m_GiftBoxTemplate = GiftBoxTemplate();
    look.m_ButterFlyTemplate = ButterFlyPieceTemplate();
    look.m_CheshireLabelTemplate = CheshireLabelTemplate();
    look.m_FxButterFly = SparkleBurstTemplate();
    look.m_FxCheshireExplosion = CheshireExplosionTemplate();
    // Despite their names, these two take sprite mask values: 0 as on the unclipped sparks,
    // BOARD_MASK as on the clipped parts.
    look.m_SkeletonDefaultShader = 0;
    look.m_SkeletonWithMaskShader = Tile::BOARD_MASK;
}

} // namespace wc
