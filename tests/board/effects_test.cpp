// The board's short-lived effects: the praise by a move's score, the bolt stretched between two points, the bonus
// star's flight and conversion, the sprite number's spacing, the bursts that go back to their pools by themselves
// (at once in the play test), the skins of the bursts and the candy bag, the dance an order asks for, the slow
// motion's curve and the twins' triggers.
#include "board/effects/bonus_star.h"
#include "board/effects/boost_fx.h"
#include "board/effects/candy_bag.h"
#include "board/effects/cheering_text.h"
#include "board/effects/effect_end.h"
#include "board/effects/explosion.h"
#include "board/effects/fx_ice_break.h"
#include "board/effects/score_text.h"
#include "board/effects/thunder_effect.h"
#include "board/effects/twin.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/world.h"
#include "goal_board_fixture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using enum TileType;
using engine::Animator;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Template;
using engine::World;

// Names the picture after the child, so a test can find the part by name and tell from m_Picture
// whether the code under test has swapped it.
SpriteRenderer& Sprite(World& w, GameObject& parent, const std::string& name) {
    GameObject& o = w.CreateObject(name, &parent);
    auto& sprite = o.AddComponent<SpriteRenderer>();
    sprite.m_Picture = name;
    return sprite;
}

// An animation of `seconds` that ends in "Ended", played by `state`.
void TimedState(Animator& animator, const std::string& state, float seconds) {
    // The clip has one key with an empty pose, so it moves nothing and only lets time pass. When
    // `seconds` are over it plays ENDED_STATE, the state the pooled effects are expected to wait
    // for before they go back.
    animator.AddState(state,
                      engine::PoseClip(engine::ChildParts({""}), {{{}, seconds}}, engine::PlayState(ENDED_STATE)));
    // An empty handler plays nothing further, so the animator stays in this state until someone
    // calls Play again.
    animator.AddState(ENDED_STATE, [](Animator&) {});
}

// At the 60 steps a second these tests run at, this is 15 frames. The tests expect 16 until an
// effect is back in its pool, the last being the frame it is seen in "Ended".
constexpr float EFFECT_SECONDS = 0.25f; // the test bursts' animation

Template IceTemplate() {
    return {"FxIceBreak", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("FxIceBreak", parent);
                Sprite(w, o, "Flash");
                TimedState(o.AddComponent<Animator>(), "Explode", EFFECT_SECONDS);
                o.AddComponent<FxIceBreak>();
                return o;
            }};
}

Template BoostTemplate() {
    return {"BoostFX", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("BoostFX", parent);
                Sprite(w, o, "Ring");
                TimedState(o.AddComponent<Animator>(), "Play", EFFECT_SECONDS);
                o.AddComponent<BoostFX>();
                return o;
            }};
}

// The three animation states match the three ways of playing an explosion, and all last equally
// long. The children cover a part whose picture follows the skin ("Burst") and one whose tint does
// ("Crumb0").
Template BurstTemplate() {
    return {"SingleExplosion", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("SingleExplosion", parent);
                Sprite(w, o, "Burst");
                Sprite(w, o, "Crumb0");
                Sprite(w, o, "Streak");
                auto& animator = o.AddComponent<Animator>();
                for (const char* state : {"Explosion1", "Explosion2", "explosionLong"})
                    TimedState(animator, state, EFFECT_SECONDS);
                auto& burst = o.AddComponent<Explosion>();
                // Each skin gets its own picture and its own red value, so a test can tell which
                // was applied: colour 5 gives "burst_5" and a red of 5 / 10 = 0.5.
                for (int c = 0; c < Explosion::SKIN_COUNT; ++c) {
                    burst.m_SkinName[std::size_t(c)] = "burst_" + std::to_string(c);
                    burst.m_SkinTint[std::size_t(c)] = {float(c) / 10, 0.5f, 0.5f, 1};
                }
                return o;
            }};
}

// The words stand in rising order of score. The "Action" animation lasts one second although the
// praise stays for two, so a test that sees it for the full time proves that the board's routine
// sets the length, not the clip.
Template CheerTemplate() {
    return {"CheeringText", [](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("CheeringText", parent);
                SpriteRenderer& text = Sprite(w, o, "Text");
                TimedState(o.AddComponent<Animator>(), "Action", 1);
                auto& cheer = o.AddComponent<CheeringText>();
                cheer.m_SpriteList = {"sweet", "delicious", "wonderful", "fantastic"};
                cheer.m_TextImage = engine::MakeHandle(text);
                return o;
            }};
}

// A board with small pools of the four effects. The constructor boots it for normal play; a test
// that needs the play test calls BootWithEffects again, which boots anew and fills the pools for
// that run.
class EffectsTest : public testing::GoalBoardFixture {
protected:
    EffectsTest() { BootWithEffects(false); }
    void BootWithEffects(bool playtest) {
        Boot(playtest, false);
        // The pools are filled after Boot, under the names by which the tests and the board spawn
        // from them.
        SimplePool::Preload(m_Ice, 2, "FxIceBreak");
        SimplePool::Preload(m_Boost, 2, "BoostFX");
        SimplePool::Preload(m_Burst, 2, "SingleExplosion");
        SimplePool::Preload(m_Cheer, 1, "CheeringText");
    }
    // Default member initialisers run before the constructor's body, so the templates are ready
    // when BootWithEffects preloads them, although they are declared below it.
    Template m_Ice = IceTemplate(), m_Boost = BoostTemplate(), m_Burst = BurstTemplate(), m_Cheer = CheerTemplate();
};

TEST_F(EffectsTest, APraiseShowsTheWordsOfItsScoreForTwoSecondsAndGoesBack) {
    struct Case {
        int score;
        const char* word;
    };
    // Both sides of each boundary: up to 20 the first word, 21 to 35 the second, 36 to 50 the
    // third, and from 51 the last. An off-by-one in a comparison changes the word in at least one
    // row.
    const Case cases[] = {{20, "sweet"},     {21, "delicious"}, {35, "delicious"},
                          {36, "wonderful"}, {50, "wonderful"}, {51, "fantastic"}};
    for (const Case& k : cases) {
        // No step is taken before the checks below, so the routine must run up to its first wait
        // inside StartRoutine and have the text spawned, placed and scaled by then.
        const engine::RoutineHandle praise = world.StartRoutine(board().Object(), board().ShowCheeringText(k.score));
        auto* cheer = world.FindComponent<CheeringText>();
        ASSERT_NE(cheer, nullptr) << k.score;
        GameObject* shown = &cheer->Object();
        EXPECT_EQ(shown->FindChild("Text")->GetComponent<SpriteRenderer>()->m_Picture, k.word) << k.score;
        EXPECT_EQ(shown->Position(), glm::vec3(0));
        EXPECT_EQ(shown->LocalScale(), glm::vec3(2));
        EXPECT_EQ(shown->GetComponent<Animator>()->CurrentState(), "Action");
        EXPECT_TRUE(board().m_CheeringTextOn);
        // Two seconds are 120 frames. Checking after 119 and again after 121 brackets the end
        // without fixing on which side of frame 120 the routine wakes up.
        Steps(119);
        EXPECT_TRUE(board().m_CheeringTextOn) << "shown for two seconds";
        EXPECT_TRUE(shown->ActiveSelf());
        Steps(2);
        EXPECT_FALSE(praise.IsRunning());
        EXPECT_FALSE(board().m_CheeringTextOn);
        EXPECT_FALSE(shown->ActiveSelf()) << "back in its pool";
    }
}

// Bolts need no board, so the scene is loaded empty and each test creates its own.
class BoltTest : public testing::RunTest {
protected:
    BoltTest() {
        Load("PlayScene", [](World&, engine::Scene&) {});
    }
    // Start, End and Line are the children whose positions, colours and pictures the tests read.
    // Three pictures give the flicker a choice of two others at each change.
    ThunderEffect& Bolt() {
        GameObject& o = world.CreateObject("ThunderCloud");
        Sprite(world, o, "Start");
        Sprite(world, o, "End");
        Sprite(world, o, "Line");
        auto& bolt = o.AddComponent<ThunderEffect>();
        bolt.m_SpriteList = {"bolt0", "bolt1", "bolt2"};
        return bolt;
    }
    static GameObject& Part(ThunderEffect& bolt, const char* name) { return *bolt.Object().FindChild(name); }
};

TEST_F(BoltTest, TheBodyStretchesAndTurnsFromStartToEndAndABoltOfNoLengthStaysFinite) {
    struct Case {
        glm::vec3 start, end;
        float scale, rotation;
    };
    // The scale is the distance divided by 3.5, so a bolt 7 long has scale 2. Angles are compared
    // as numbers, not as directions: a bolt to the left is -180 and not 180, and one to (-1, 1) is
    // -45 - 180 = -225, which points the same way as 135.
    const Case cases[] = {
        {{0, 0, 0}, {3.5f, 0, 0}, 1, 0},
        {{0, 0, 0}, {0, 3.5f, 0}, 1, 90},
        {{1, 1, 0}, {1, -6, 0}, 2, -90},
        {{0, 0, 0}, {-3.5f, 0, 0}, 1, -180},
        {{0, 0, 0}, {-1, 1, 0}, std::sqrt(2.f) / 3.5f, -225},
        {{1, 2, -0.5f}, {1, 2, -0.5f}, 0, 0},
    };
    for (const Case& k : cases) {
        ThunderEffect& bolt = Bolt();
        Steps(1);
        // The layout is read without another step, so Setup itself must place, stretch and turn
        // the parts.
        bolt.Setup(k.start, k.end);
        const GameObject& line = Part(bolt, "Line");
        // With start and end equal there is no direction, and dividing zero by zero would give a
        // NaN that spreads into the transform. The expected result is scale 0 and rotation 0.
        ASSERT_TRUE(std::isfinite(line.LocalRotation()) && std::isfinite(line.LocalScale().x));
        EXPECT_NEAR(line.LocalScale().x, k.scale, 1e-5f) << k.end.x << "," << k.end.y;
        EXPECT_EQ(line.LocalScale().y, 1);
        EXPECT_NEAR(line.LocalRotation(), k.rotation, 1e-3f) << k.end.x << "," << k.end.y;
        EXPECT_EQ(line.Position(), (k.start + k.end) * 0.5f);
        EXPECT_EQ(Part(bolt, "Start").Position(), k.start);
        EXPECT_EQ(Part(bolt, "End").Position(), k.end);
    }
}

TEST_F(BoltTest, ABoltFadesInWithinAFifthOfASecondAndFlickersToAnotherPictureEveryThreeFrames) {
    ThunderEffect& bolt = Bolt();
    Steps(1);
    bolt.Setup({0, 0, 0}, {2, 1, 0});
    const auto& line = *Part(bolt, "Line").GetComponent<SpriteRenderer>();
    const auto& end = *Part(bolt, "End").GetComponent<SpriteRenderer>();
    // A fifth of a second is 12 frames, so the alpha grows by a twelfth a frame and stands at 6 /
    // 12 here. The seven steps further down take the sum past 1, and the exact comparison there
    // shows that it is held at 1.
    Steps(5);
    EXPECT_NEAR(line.m_Color.a, 0.5f, 0.01f) << "half in after six frames of a twelfth each";
    EXPECT_EQ(end.m_Color.a, line.m_Color.a);
    Steps(7);
    EXPECT_EQ(line.m_Color.a, 1);
    // Changes are counted by comparing pictures, so choosing the shown picture again would go
    // unseen and lower the count. 0.05 s are three frames, so 30 frames must show exactly 30 / 3 =
    // 10 changes.
    std::string last = line.m_Picture;
    int changes = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Steps(1);
        if (line.m_Picture == last) continue;
        ++changes;
        EXPECT_EQ(line.m_Picture, "bolt" + std::to_string(bolt.CurrentIndex()));
        last = line.m_Picture;
    }
    EXPECT_EQ(changes, 10) << "a new picture every 0.05 s, never the one shown";
}

TEST_F(EffectsTest, ABonusStarFliesACurveToItsPieceOrConvertsItAtOnceWhenAlreadyThere) {
    Draw({"BOP", "GRY"});
    for (const bool near : {true, false}) {
        Tile& piece = *At(1, 1).GetTile();
        // Both rounds use the same piece, and the first one turns it into a striped one. It is set
        // back to a plain piece of colour 4 so that the second conversion can be seen.
        piece.SetTile(COLOR, 4);
        const glm::vec3 at = piece.Object().Position();
        const glm::vec3 from = near ? glm::vec3(at.x + 0.3f, at.y, -6.2f) : glm::vec3(at.x, at.y - 4, -6);
        GameObject& o = world.CreateObject("BonusStar");
        o.SetPosition(from);
        auto& star = o.AddComponent<BonusStar>();
        int reached = 0;
        // For the near star the conversion, the callback and the destruction of the star all
        // happen inside this call, before a single step.
        star.SetTarget(piece, VERTICAL, [&reached] { ++reached; });
        if (near) {
            EXPECT_EQ(reached, 1) << "within half a unit: no flight";
            EXPECT_EQ(piece.Type(), VERTICAL);
            EXPECT_EQ(piece.Color(), 4) << "in its own colour";
            EXPECT_TRUE(o.IsDestroyed());
            Steps(1);
            continue;
        }
        // The flight takes 24 frames. After 12 the piece must still be untouched and the star well
        // off the straight line; the 13 that follow take it one frame past the end, by when the
        // callback must have run exactly once.
        Steps(12);
        EXPECT_EQ(reached, 0);
        EXPECT_EQ(piece.Type(), COLOR);
        EXPECT_LT(o.Position().x, at.x - 0.1f) << "flying up, the curve bends to the left of its way";
        Steps(13);
        EXPECT_EQ(reached, 1) << "0.4 s";
        EXPECT_EQ(piece.Type(), VERTICAL);
    }
}

TEST_F(EffectsTest, TheBonusStarsCurveBendsToTheLeftOfItsFlight) {
    // Flying right along x, left of the way is up (+y); the control point sits a quarter of the distance aside.
    const glm::vec3 control = BonusStar::ControlPoint({0, 0, 0}, {4, 0, 0});
    // The middle of the way is (2, 0) and a quarter of the distance 4 is 1, which gives (2, 1).
    EXPECT_EQ(control, glm::vec3(2, 1, 0));
    EXPECT_EQ(BonusStar::PathPoint({0, 0, 0}, control, {4, 0, 0}, 0), glm::vec3(0));
    EXPECT_EQ(BonusStar::PathPoint({0, 0, 0}, control, {4, 0, 0}, 1), glm::vec3(4, 0, 0));
    // Halfway, the height is 0.75 of the control point's, as on a cubic curve that uses this point
    // for both inner points: 3/8 + 3/8. A quadratic curve would reach only 0.5.
    EXPECT_NEAR(BonusStar::PathPoint({0, 0, 0}, control, {4, 0, 0}, 0.5f).y, 0.75f, 1e-6f);
}

class ScoreTextTest : public testing::RunTest {
protected:
    ScoreTextTest() {
        Load("PlayScene", [](World&, engine::Scene&) {});
    }
    // Builds a number with `slots` character sprites as children, plus a sprite of its own whose
    // alpha the digits are to follow.
    ScoreText& Number(int slots, glm::vec3 at) {
        GameObject& o = world.CreateObject("ScoreText");
        o.SetPosition(at);
        auto& own = o.AddComponent<SpriteRenderer>();
        own.m_Picture = "badge";
        auto& number = o.AddComponent<ScoreText>();
        for (int g = 0; g < ScoreText::GLYPH_COUNT; ++g) {
            // Each glyph's picture is the character itself, so a test can read the shown number
            // from the slots. The index is the character's distance from FIRST_GLYPH, which puts
            // "1" at 5 and so "0" at 4 and "-" at 1.
            number.m_SpriteList[std::size_t(g)] = std::string(1, char(ScoreText::FIRST_GLYPH + g));
            number.m_GlyphWidth[std::size_t(g)] = g == 5 ? 0.2f : 0.3f; // "1" is narrow
        }
        for (int s = 0; s < slots; ++s)
            number.m_Characters.push_back(engine::MakeHandle(Sprite(world, o, "Char" + std::to_string(s))));
        return number;
    }
    static const SpriteRenderer& Slot(const ScoreText& number, int i) { return *number.m_Characters[std::size_t(i)]; }
};

TEST_F(ScoreTextTest, SeventeenIsCentredWithTheSevenPulledTowardsTheOne) {
    const glm::vec3 at(1, 2, -0.1f);
    ScoreText& number = Number(3, at);
    number.SetScore(17);
    EXPECT_TRUE(Slot(number, 0).Object().ActiveSelf());
    EXPECT_TRUE(Slot(number, 1).Object().ActiveSelf());
    EXPECT_FALSE(Slot(number, 2).Object().ActiveSelf());
    EXPECT_EQ(Slot(number, 0).m_Picture, "1");
    EXPECT_EQ(Slot(number, 1).m_Picture, "7");
    const glm::vec3 one = Slot(number, 0).Object().Position(), seven = Slot(number, 1).Object().Position();
    // The widths 0.2 and 0.3 add up to 0.5, so the row starts 0.25 left of the object, and the
    // centre of "1" lies half its width, 0.1, further in. The pull between the two digits is not
    // part of the width that is centred.
    EXPECT_NEAR(one.x, at.x - 0.25f + 0.1f, 1e-5f) << "the pair's widths centred on the object";
    EXPECT_NEAR(seven.x - one.x, 0.1f + 0.15f - 0.05f, 1e-5f) << "0.05 closer than their widths";
    EXPECT_EQ(one.y, at.y);

    // The minus sign takes a slot like a digit. The pull depends on the pair: "0" after "7" moves
    // 0.12 closer, where "7" after "1" moves 0.05.
    number.SetScore(-70);
    EXPECT_EQ(Slot(number, 0).m_Picture, "-");
    EXPECT_EQ(Slot(number, 2).m_Picture, "0");
    EXPECT_NEAR(Slot(number, 2).Object().Position().x - Slot(number, 1).Object().Position().x, 0.3f - 0.12f, 1e-5f);

    number.SetScore(12345); // more characters than slots: the rest is left out
    EXPECT_EQ(Slot(number, 2).m_Picture, "3");
    // Only the widths of "123" count: 0.2 + 0.3 + 0.3 = 0.8, so the row starts at -0.4 and "1" is
    // centred at -0.3. "2" follows at -0.3 + 0.1 + 0.15 - 0.05 = -0.1. Counting the two characters
    // left out would shift the row to the left.
    EXPECT_NEAR(Slot(number, 1).Object().Position().x - at.x, -0.1f, 1e-5f) << "the three shown are centred";

    Steps(1);
    // Only the object's own sprite is changed; the digits take over its alpha in the next frame.
    number.Object().GetComponent<SpriteRenderer>()->m_Color = {1, 1, 1, 0.25f};
    Steps(1);
    EXPECT_EQ(Slot(number, 0).m_Color.a, 0.25f) << "the digits fade with the object";
}

TEST_F(EffectsTest, BurstsGoBackToTheirPoolWhenTheirAnimationEndsAndInThePlayTestAtOnce) {
    for (const bool playtest : {false, true}) {
        BootWithEffects(playtest);
        GameObject* boost = SimplePool::Spawn("BoostFX", {}, 0);
        boost->GetComponent<BoostFX>()->Play({1, 2, -0.5f});
        EXPECT_EQ(boost->Position(), glm::vec3(1, 2, -0.5f));
        EXPECT_EQ(boost->ActiveSelf(), !playtest) << "in the play test it goes back in the frame it starts waiting";

        GameObject* ice = SimplePool::Spawn("FxIceBreak", {}, 0);
        auto& fx = *ice->GetComponent<FxIceBreak>();
        // The ice starts in the same frame as the boost effect above, so the six steps below count
        // for both.
        fx.Play(2, 1);
        const auto& flash = *ice->FindChild("Flash")->GetComponent<SpriteRenderer>();
        EXPECT_FALSE(flash.IsActive()) << "hidden for six frames";
        Steps(5);
        EXPECT_FALSE(flash.IsActive());
        EXPECT_TRUE(ice->ActiveSelf());
        Steps(1);
        // The six hidden frames pass in the play test too; only the wait for the animation is
        // dropped. The boost effect has no such delay and is therefore back as soon as it is
        // played.
        EXPECT_EQ(ice->ActiveSelf(), !playtest) << "then it waits for its end, which the play test does not";
        if (playtest) continue;
        EXPECT_TRUE(flash.IsActive());
        const int boostFrames = 6;
        int frames = 0;
        // The limit of 60 frames makes an effect that never goes back fail the check below instead
        // of hanging the test.
        while (ice->ActiveSelf() && frames < 60) {
            Steps(1);
            ++frames;
        }
        // `boostFrames` are the six steps already taken. Together with those counted here they
        // make 16: 15 frames of animation and the one in which "Ended" is noticed.
        EXPECT_EQ(frames + boostFrames, 16) << "a quarter of a second, and back the frame it is in \"Ended\"";
        EXPECT_FALSE(boost->ActiveSelf());
    }
}

TEST_F(EffectsTest, APoppingPieceBurstsInItsColourAndAnIceCubeItsIceWhichGoesBackByItself) {
    Draw({"BOPG", "RYBO"});
    Tile& piece = *At(0, 2).GetTile();
    // A striped piece, to show that the burst takes its skin from the colour, 2, whatever the kind
    // of piece.
    piece.SetTile(HORIZONAL, 2);
    board().ResetExplodeFlag();
    piece.StartExplode(false, glm::vec3(0), true, false);
    // The piece's burst is looked up one frame after the explosion starts, while the ice further
    // down must have its shards as soon as StartExplode returns.
    Steps(1);
    auto* explosion = world.FindComponent<Explosion>();
    ASSERT_NE(explosion, nullptr);
    GameObject* burst = &explosion->Object();
    EXPECT_EQ(burst->GetComponent<Explosion>()->Skin(), 2);
    EXPECT_EQ(burst->GetComponent<Animator>()->CurrentState(), "Explosion1");
    EXPECT_EQ(burst->FindChild("Burst")->GetComponent<SpriteRenderer>()->m_Picture, "burst_2");

    Tile& ice = *At(1, 0).GetTile();
    ice.SetTile(ICE_CUBE3, 0);
    ice.StartExplode(false, glm::vec3(0), true, false);
    auto* iceBreak = world.FindComponent<FxIceBreak>();
    ASSERT_NE(iceBreak, nullptr);
    GameObject* shards = &iceBreak->Object();
    EXPECT_EQ(shards->GetComponent<Animator>()->GetInteger("Type"), 2) << "the clip reads the ice cube's kind";
    // The two animator parameters are what lets one effect serve different ice cubes: ICE_CUBE3
    // arrives as type 2 and level 1.
    EXPECT_EQ(shards->GetComponent<Animator>()->GetInteger("Level"), 1) << "and its size";
    EXPECT_EQ(StepsUntil([&] { return !shards->ActiveSelf(); }), 16)
        << "its quarter-second animation, not the board's second";
}

TEST_F(EffectsTest, AnExplosionTakesTheSkinOfItsColourAndKeepsItForOneOutsideThePieceColours) {
    GameObject* o = SimplePool::Spawn("SingleExplosion", {}, 0);
    auto& burst = *o->GetComponent<Explosion>();
    const auto& crumb = *o->FindChild("Crumb0")->GetComponent<SpriteRenderer>();
    const auto& picture = *o->FindChild("Burst")->GetComponent<SpriteRenderer>();
    // Colour 5 is the last one with a skin, so this also checks the upper end of the table.
    burst.PlayLongExplosion(5);
    EXPECT_EQ(o->GetComponent<Animator>()->CurrentState(), "explosionLong");
    EXPECT_EQ(picture.m_Picture, "burst_5");
    EXPECT_FLOAT_EQ(crumb.m_Color.r, 0.5f);
    EXPECT_FALSE(picture.IsActive()) << "hidden for the frame it starts in";
    Steps(1);
    EXPECT_TRUE(picture.IsActive());
    // A colour without a skin must neither index past the skin arrays nor fall back to another
    // skin: the one from the call before stays.
    burst.PlaySingleExplosion(9);
    EXPECT_EQ(burst.Skin(), 5) << "no skin for colour 9";
    EXPECT_EQ(picture.m_Picture, "burst_5");
    // The big explosion takes no colour and goes back to skin 0, even though skin 5 was in use.
    burst.PlayBigExplosion();
    EXPECT_EQ(burst.Skin(), 0);
    EXPECT_EQ(o->GetComponent<Animator>()->CurrentState(), "Explosion2");
}

TEST_F(EffectsTest, ACandyBagTakesTheSkinOfItsColourAndBursts) {
    GameObject& o = world.CreateObject("CandyBag");
    auto& animator = o.AddComponent<Animator>();
    animator.AddState("Explosion", [](Animator&) {});
    auto& bag = o.AddComponent<CandyBag>();
    bag.m_Bag = engine::MakeHandle(Sprite(world, o, "Bag"));
    bag.m_SkinPictures = {"b", "o", "p", "g", "r", "y"};
    // The letters are in colour order, 0 to 5, and so are the pictures in m_SkinPictures; both are
    // looked up by the same colour number.
    const char* skins[] = {"B", "O", "P", "G", "R", "Y"};
    for (int c = 0; c < 6; ++c) {
        bag.SetColor(c);
        EXPECT_EQ(bag.Skin(), skins[c]);
    }
    // One value past each end of the range. The last valid colour, 5, was set by the loop, so its
    // skin must still be there after both calls.
    bag.SetColor(6);
    bag.SetColor(-1);
    EXPECT_EQ(bag.Skin(), "Y") << "other values leave the skin";
    EXPECT_EQ(bag.m_Bag->m_Picture, "y");
    bag.PlayExplosion();
    EXPECT_EQ(animator.CurrentState(), "Explosion");
}

TEST_F(EffectsTest, TheSelfieIsDancedByEveryPieceOfTheKindAndColourAndByNoneAboveColourFive) {
    Draw({"BPc", "PGP", "cPB"});
    // One of the four purple pieces becomes striped. It keeps its colour, so it stays out of the
    // dance only if the kind is compared as well.
    At(1, 2).GetTile()->SetTile(VERTICAL, 2);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            TimedState(At(r, c).GetTile()->Object().AddComponent<Animator>(), "Selfie", 1);
    // Writes the board as nine characters, row after row, "S" for a dancing piece. It reads each
    // piece's animator without a check, so the loop above has to give every cell one first.
    const auto danced = [&] {
        std::string rows;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rows += At(r, c).GetTile()->GetAnimator()->CurrentState() == "Selfie" ? 'S' : '.';
        return rows;
    };
    // Colour 6 lies above the last piece colour, so the order starts no dance. It comes first,
    // while no piece is dancing yet.
    board().PlaySelfie(CHOCOLATE_BALL, 6);
    EXPECT_EQ(danced(), ".........");
    board().PlaySelfie(COLOR, 2);
    EXPECT_EQ(danced(), ".S.S...S.") << "the plain purples, not the striped one";
}

TEST_F(EffectsTest, SlowMotionEasesDownToAFifthHoldsAndComesBackInScaledTime) {
    board().PlaySlowMotion();
    std::vector<float> scales;
    // Two seconds are enough for the whole curve even at the upper limits below: 6 + 11 frames to
    // slow down, about 60 held and 26 to recover make 103.
    for (int frame = 0; frame < 120; ++frame) {
        Steps(1);
        scales.push_back(world.Time().timeScale);
    }
    // Entry i is the scale after step i + 1, so this is the fifth frame, just before the tenth of
    // a second (six frames) is over.
    EXPECT_EQ(scales[4], 1) << "a tenth of a second first";
    const auto slowest = std::find_if(scales.begin(), scales.end(), [](float s) { return s < 0.2f + 1e-6f; });
    ASSERT_NE(slowest, scales.end());
    // Down in a tenth of a second of slowing game time: more frames than the six a tenth of a second takes.
    EXPECT_GE(slowest - scales.begin(), 6 + 8);
    EXPECT_LE(slowest - scales.begin(), 6 + 11);
    for (auto s = scales.begin() + 1; s != slowest; ++s)
        EXPECT_LE(*s, *(s - 1));
    EXPECT_NEAR(*slowest, 0.2f, 1e-6f);
    const auto rising = std::find_if(slowest, scales.end(), [](float s) { return s > 0.2f + 1e-6f; });
    ASSERT_NE(rising, scales.end());
    // Game time runs at 0.2 here, so 0.2 s of it take 0.2 / 0.2 = 1 s of steps, which is 60
    // frames.
    EXPECT_NEAR(double(rising - slowest), 60, 2) << "0.2 s of game time at a fifth: about a second";
    // Looks for exactly 1, so the curve has to end on full speed and not just close to it.
    const auto back = std::find(rising, scales.end(), 1.f);
    ASSERT_NE(back, scales.end());
    EXPECT_GE(back - rising, 16) << "back up in a fifth of a second of game time, which runs slow at first";
    EXPECT_LE(back - rising, 26);
    for (auto s = rising + 1; s != back; ++s)
        EXPECT_GE(*s, *(s - 1));
    EXPECT_EQ(scales.back(), 1);
}

TEST_F(EffectsTest, TheStarShowerTwinklesAwayFromTheMiddleEveryNineTenthsOfASecondAndEachStarLastsThreeSeconds) {
    Board::Templates t = m_Templates;
    t.pooled.emplace(Board::STAR_SHOWER_TEMPLATE, Template{"Star", [](World& w, GameObject* parent) -> GameObject& {
                                                               return w.CreateObject("Star", parent);
                                                           }});
    // Registers the scene again with a builder that makes the board from the extended templates.
    // This has to come before BootWithEffects, which loads the scene; the board from the
    // constructor's boot knows nothing of the star.
    world.RegisterScene("PlayScene", [this, t](World& w, engine::Scene&) {
        m_Board = &w.CreateObject("Board").AddComponent<Board>(t);
    });
    BootWithEffects(false);
    world.StartRoutine(board().Object(), board().PlayFxStarEffect());
    // Counts the stars by name among the scene's root objects and passes over destroyed ones, so a
    // star counts only while it lasts.
    const auto stars = [&] {
        std::vector<glm::vec3> found;
        for (const auto& root : world.FindScene("PlayScene")->Roots())
            if (root->Name() == "Star" && !root->IsDestroyed()) found.push_back(root->Position());
        return found;
    };
    // The first star appears as soon as the routine starts, which makes this moment the zero of
    // the times below.
    EXPECT_EQ(stars().size(), 1u);
    // The design screen: half height 9.6 and half width 5.4, so x from -4.4 to 6.4 and y from 0 to 7.6.
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        Steps(1);
        for (const glm::vec3 p : stars()) {
            EXPECT_GE(glm::length(p), 4) << "never near the middle";
            EXPECT_TRUE(p.x >= -4.4f - 1e-4f && p.x <= 6.4f + 1e-4f && p.y >= 0 && p.y <= 7.6f + 1e-4f)
                << p.x << "," << p.y;
        }
        // 0.9 s are 54 frames, so the count is checked one frame before and one after.
        if (frame == 53) EXPECT_EQ(stars().size(), 1u) << "the next one 0.9 s after";
        if (frame == 55) EXPECT_EQ(stars().size(), 2u);
    }
    // The star made at 2.7 s is gone at 5.7 s, and the one after 5.4 s is due only at 6.3 s, so
    // six seconds falls between two changes of the count.
    EXPECT_EQ(stars().size(), 3u) << "at six seconds, those made at 3.6, 4.5 and 5.4 s";
}

TEST_F(EffectsTest, TheTwinsDozeAfterFifteenSecondsAndInThePlayTestOnlyClap) {
    for (const bool playtest : {false, true}) {
        BootWithEffects(playtest);
        GameObject& sibling = world.CreateObject("Sister");
        auto& sister = sibling.AddComponent<Animator>();
        GameObject& o = world.CreateObject("Brother");
        auto& brother = o.AddComponent<Animator>();
        // The handlers are empty, so a state never ends by itself, and CurrentState shows the last
        // trigger that got through.
        for (Animator* a : {&sister, &brother})
            for (const char* state : {"Start", "Sleep", "ClapHand", "Idle1", "Idle2", "Idle3", "Finish", "Fail"})
                a->AddState(state, [](Animator&) {});
        auto& twin = o.AddComponent<Twin>();
        // The Twin sits on the brother and reaches the sister only through this handle; each
        // trigger is expected to play on both animators.
        twin.m_Sibling = engine::MakeHandle(sister);
        Steps(1);
        if (!playtest) {
            Steps(15 * 60);
            EXPECT_EQ(brother.CurrentState(), "Sleep");
            EXPECT_EQ(sister.CurrentState(), "Sleep");
            // Dozing off starts the idle count again, so it is close to zero and not at fifteen
            // seconds.
            EXPECT_LT(twin.IdleTime(), 0.1f);
            twin.SetFailTrigger();
            EXPECT_EQ(sister.CurrentState(), "Fail");
            continue;
        }
        // Puts both into a known state, so that a trigger wrongly let through would show as a
        // change.
        brother.Play("Start");
        sister.Play("Start");
        twin.Feed();
        twin.SetSleepTrigger();
        twin.SetRandomIdleTrigger();
        EXPECT_EQ(brother.CurrentState(), "Start") << "no feeding, fidgeting or dozing in the play test";
        twin.ClapHand();
        EXPECT_EQ(brother.CurrentState(), "ClapHand");
        EXPECT_EQ(sister.CurrentState(), "ClapHand");
    }
}

} // namespace
} // namespace wc
