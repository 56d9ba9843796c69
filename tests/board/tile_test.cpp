// A piece's kind: its colour field, picture, attachment and counter label as kinds change, its stun, its reset
// from the pool and its colour change; its views and how they draw; its animation hooks, which leave the animation
// alone in the play test but still sound.
#include "board/effects/chesire_label.h"
#include "board/effects/score_text.h"
#include "board/tile.h"
#include "board/tile_views.h"
#include "board_fixture.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "platform/audio.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "tests/core/core_test_support.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
using enum TileType;

// The piece's states, each noting that it played.
constexpr std::array<const char*, 13> PIECE_STATES{
    "reset",  "MissUp", "MissDown",  "MissLeft", "MissRight",  "ComboAppear", "Explosion", "ExplosionWaiting",
    "Selfie", "Random", "comboNote", "endMove",  "houseFinish"};

// The callback keeps a reference to `played` but its own copy of the state's name, so the vector
// has to outlive the animator while the list of names may be a temporary.
void NoteStates(engine::Animator& animator, std::vector<std::string>& played, const std::vector<std::string>& states) {
    for (const std::string& state : states)
        animator.AddState(state, [&played, state](engine::Animator&) { played.push_back(state); });
}

// A view's attachment: the view, an animator noting its states, and a picture the view may hide.
template <class View>
engine::Template ViewTemplate(const std::string& name, std::vector<std::string>& played,
                              const std::vector<std::string>& states) {
    // `name` and `states` are captured by value because the template is kept and run long after
    // the arguments of this call are gone. `played` is shared by reference, so views made by
    // different templates can write into one list and their order can be compared.
    return {name, [name, &played, states](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& o = w.CreateObject(name, parent);
                // The picture sits on the view's first child, which is where AttachmentPicture()
                // looks for it. Putting another child before "Body" would break the drawing tests.
                auto& body = w.CreateObject("Body", &o).AddComponent<engine::SpriteRenderer>();
                body.m_Picture = "body";
                auto& animator = o.AddComponent<engine::Animator>();
                NoteStates(animator, played, states);
                View& view = o.AddComponent<View>();
                view.m_Animator = engine::MakeHandle(animator);
                // Spider alone has its m_SR filled here, since it hides its picture when it
                // spawns. `if constexpr` drops the line for the other views, which therefore need
                // no such member in order to compile.
                if constexpr (std::is_same_v<View, Spider>) view.m_SR = {&body, body.Object().Life()};
                return o;
            }};
}

// Loads a scene holding one piece whose look is made of telling names instead of real pictures, so
// a test can change the kind and read back which picture, attachment or label was chosen. The
// piece's own states are noted in m_Played and those of its views in m_ViewStates, which keeps a
// trigger sent to the wrong animator visible.
class TileTest : public testing::RunTest {
protected:
    TileTest() {
        // The colour index is part of the picture's name, so a wrong index or a wrong list shows
        // in the failure message. Colour 3 gives "piece_3" as a plain piece and "striped_v_3" as a
        // vertical one.
        for (int c = 0; c < COLOUR_COUNT; ++c) {
            m_Look.m_NormalSprites[std::size_t(c)] = "piece_" + std::to_string(c);
            m_Look.m_VerticalSprites[std::size_t(c)] = "striped_v_" + std::to_string(c);
            m_Look.m_HorizonalSprites[std::size_t(c)] = "striped_h_" + std::to_string(c);
            m_Look.m_WrappedSprites[std::size_t(c)] = "wrapped_" + std::to_string(c);
        }
        m_Look.m_BombSprites = "bomb";
        m_Look.m_JamSprite = "jam";
        m_Look.m_ChesireSprite = "chesire";
        m_Look.m_ChocolateBallSprite = "chocolate_ball";
        // Four pictures, one per ice kind, counted from 1 in the names but from 0 in the list:
        // ICE_CUBE3 has to take entry 2, "ice_3".
        m_Look.m_IceCubeSprite = {"ice_1", "ice_2", "ice_3", "ice_4"};
        m_Look.m_RandomSprite = "random";
        // A bare object with a name and no children is enough for the kinds whose tests ask just
        // which attachment is there and whether it has ended. AttachmentPicture() must not be used
        // on these.
        const auto named = [](const std::string& name) {
            return engine::Template{name, [name](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                        return w.CreateObject(name, parent);
                                    }};
        };
        // "1", "2" and "3" are the resting looks, one per cake kind, while "12" and "23" are the
        // steps between them that Play12() and Play23() ask for.
        m_Look.m_CreamCakeTemplate = ViewTemplate<CreamCake>("CreamCake", m_ViewStates, {"1", "2", "3", "12", "23"});
        m_Look.m_JellySplashTemplate = ViewTemplate<JellySplash>("JellySplash", m_ViewStates, {"ExplosionFX"});
        m_Look.m_SpiderTemplate = ViewTemplate<Spider>("Spider", m_ViewStates, {"NetShot", "Appear", "Hit"});
        m_Look.m_GiftBoxTemplate = named("GiftBox");
        m_Look.m_CandyBagTemplate = named("CandyBag");
        m_Look.m_ButterFlyTemplate = named("Butterfly");
        // The fairy has no view component or animator here. Its picture is on a child, as with the
        // other views, so AttachmentPicture() works on it too.
        m_Look.m_FairyTemplate = {"Fairy", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                      engine::GameObject& fairy = w.CreateObject("Fairy", parent);
                                      w.CreateObject("Friend", &fairy).AddComponent<engine::SpriteRenderer>();
                                      return fairy;
                                  }};
        m_Look.m_GiftBoxAvatar = "gift_avatar";
        m_Look.m_CheshireLabelTemplate = {"Label",
                                          [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                              engine::GameObject& label = w.CreateObject("Label", parent);
                                              // The digits are made before the label component,
                                              // because ChesireLabel takes a handle to them when
                                              // it is constructed.
                                              auto& digits = w.CreateObject("Number", &label).AddComponent<ScoreText>();
                                              label.AddComponent<ChesireLabel>(engine::MakeHandle(digits));
                                              return label;
                                          }};
        // The builder runs inside Load(), so the look must be complete by now and m_Tile is set
        // when the constructor returns. Tests can use the piece without stepping a frame first.
        Load("PlayScene", [this](engine::World& w, engine::Scene&) {
            engine::GameObject& piece = w.CreateObject("Tile");
            m_Tile = &piece.AddComponent<Tile>(m_Look);
            // The animator is added after the Tile, so GetAnimator() has to find it later and
            // cannot depend on its being there when the Tile is constructed.
            NoteStates(piece.AddComponent<engine::Animator>(), m_Played, {PIECE_STATES.begin(), PIECE_STATES.end()});
        });
    }
    Tile& tile() { return *m_Tile; }
    // The picture of the present attachment (its first child's).
    engine::SpriteRenderer& AttachmentPicture() {
        // Needs an attachment with at least one child, and a SpriteRenderer on the first. The
        // reference belongs to the present attachment, so fetch it again after a SetTile() that
        // replaces it.
        return *tile().Attachment()->Children().front()->GetComponent<engine::SpriteRenderer>();
    }
    engine::Animator& animator() { return *tile().GetAnimator(); }
    // The number the counter label shows, or "" without a label.
    std::string Label() {
        // The template calls its object "Label", but the lookup is for "CheshireLabel", so the
        // piece must give the label that name itself. An empty answer means there is no label,
        // which is different from "0", a label that shows zero.
        const engine::GameObject* label = tile().Object().FindChild("CheshireLabel");
        if (!label) return "";
        const auto* counter = label->GetComponent<ChesireLabel>();
        EXPECT_TRUE(counter->ForcesReposition()) << "a piece's number is held at its place";
        return std::to_string(counter->TurnLeft());
    }
    // Asking for the name moves the world on by one frame. Handles to an attachment or label
    // dropped just before can therefore be checked straight after this call, as the fairy test
    // does.
    std::string AttachmentName() {
        Steps(1); // a destroyed attachment is gone at the frame's end
        const engine::GameObject* a = tile().Attachment();
        return a ? a->Name() : "";
    }

    TileLook m_Look;
    // Set by the scene builder and owned by the world, not by the fixture.
    Tile* m_Tile = nullptr;
    std::vector<std::string> m_Played;     // the piece's states, as they played
    std::vector<std::string> m_ViewStates; // the views' states
};

// `given` is the number passed to SetTile() and `colour` is what Color() must answer afterwards.
// One piece goes through all the rows, so a row also checks that nothing of the kind before it
// shows through.
TEST_F(TileTest, EachKindTakesItsPictureAndColourField) {
    struct Case {
        TileType type;
        int given;
        int colour;
        const char* picture;
    };
    // Cakes keep the colour given, the chocolate ball takes 6 whatever was asked, and the kinds
    // without a colour answer -1. For example {CHOCOLATE_BALL, 3} must read back as 6, and {JAM,
    // 2} as -1.
    const std::array<Case, 10> cases{{
        {COLOR, 3, 3, "piece_3"},
        {VERTICAL, 1, 1, "striped_v_1"},
        {HORIZONAL, 5, 5, "striped_h_5"},
        {WRAPPED, 0, 0, "wrapped_0"},
        {CHOCOLATE_BALL, 3, 6, "chocolate_ball"},
        {JAM, 2, -1, "jam"},
        {BOMB, 4, -1, "bomb"},
        {ICE_CUBE3, 0, -1, "ice_3"},
        {RANDOM, 2, -1, "random"},
        {COLOR, 9, 9, ""}, // a colour outside 0 to 5 shows no picture but keeps its value
    }};
    // The picture of the last row has to be cleared actively: the piece still shows "random" from
    // the row before when colour 9 is set.
    for (const Case& c : cases) {
        tile().SetTile(c.type, c.given);
        EXPECT_EQ(tile().Type(), c.type);
        EXPECT_EQ(tile().Color(), c.colour) << int(c.type);
        EXPECT_EQ(tile().Picture(), c.picture) << int(c.type);
    }
    tile().SetTile(NONE, 4);
    EXPECT_EQ(tile().Picture(), "") << "NONE leaves the picture as it is (here: none)";
    tile().SetTile(TileType(99), 7);
    EXPECT_EQ(int(tile().Type()), 99) << "an unknown kind keeps kind and colour";
    EXPECT_EQ(tile().Color(), 7);
}

// No fixture is needed, since these rules depend on the kind alone and not on a piece or a world.
TEST(TileKinds, TheKindsAtTheEdgesOfEachRule) {
    // Per kind: matchable, moveable, destroyed in combos, hit by a neighbour, its blast hits the floor, boostable.
    struct Case {
        TileType type;
        bool matchable, moveable, inCombo, byNearby, cellExplode, boost;
    };
    // The rows sit where the rules part ways. The first and third cream cakes differ in one column
    // only: the blast of CREAMCAKE_3 reaches the floor and that of CREAMCAKE_1 does not. SPIDER
    // and JELLY_SPLASH differ only in whether a boost affects them.
    const std::array<Case, 9> cases{{
        {CHOCOLATE_BALL, true, true, true, false, true, true},
        {BOMB, false, true, true, false, true, true},
        {CREAMCAKE_1, false, true, true, true, false, true},
        {CREAMCAKE_3, false, true, true, true, true, true},
        {CHESIRE, false, true, false, false, true, false},
        {FAIRY, false, true, false, false, true, false},
        {SPIDER, false, false, true, true, false, false},
        {JELLY_SPLASH, false, false, true, true, false, true},
        {CHICKEN, false, false, false, false, false, false},
    }};
    for (const Case& c : cases) {
        EXPECT_EQ(tile_kinds::IsMatchable(c.type), c.matchable) << int(c.type);
        EXPECT_EQ(tile_kinds::IsMoveable(c.type), c.moveable) << int(c.type);
        EXPECT_EQ(tile_kinds::IsExplodeInCombo(c.type), c.inCombo) << int(c.type);
        EXPECT_EQ(tile_kinds::IsExplodeByNearby(c.type), c.byNearby) << int(c.type);
        EXPECT_EQ(tile_kinds::CauseCellExplode(c.type), c.cellExplode) << int(c.type);
        EXPECT_EQ(tile_kinds::IsAffectedByBoost(c.type), c.boost) << int(c.type);
    }
    EXPECT_FALSE(tile_kinds::IsCandy(CHOCOLATE_BALL)) << "matchable, but not a cake";
    EXPECT_TRUE(tile_kinds::IsAffectedBySpider(CREAMCAKE_2));
    EXPECT_FALSE(tile_kinds::CanCauseNearbyExplode(CREAMCAKE_3));
}

// For kinds with a counter the colour field holds the count, and the label repeats it. The test
// walks one piece from kind to kind to see which label and attachment are kept, replaced or
// destroyed.
TEST_F(TileTest, CountersAndAttachmentsFollowTheKind) {
    // A count below zero is raised to zero, so -4 reads back as 0 both in the field and on the
    // label.
    tile().SetTile(CHESIRE, -4);
    EXPECT_EQ(tile().Color(), 0);
    EXPECT_EQ(Label(), "0");
    // A handle goes empty when its object ends, whereas a plain pointer would dangle. That lets
    // the test tell a label that was kept from one destroyed and made anew.
    const engine::Handle<engine::GameObject> label = tile().Object().FindChild("CheshireLabel")->Self();
    tile().SetTile(GIFT_BOX, 3);
    EXPECT_EQ(Label(), "3") << "the Cheshire's label now shows the box's hit points";
    EXPECT_EQ(tile().Object().FindChild("CheshireLabel"), label.Get()) << "the same label, kept";
    EXPECT_EQ(AttachmentName(), "GiftBox");
    const engine::Handle<engine::GameObject> box = tile().Attachment()->Self();
    tile().SetTile(COLOR, 2);
    EXPECT_EQ(AttachmentName(), "");
    Steps(1);
    EXPECT_EQ(Label(), "") << "a plain piece has no counter";
    EXPECT_FALSE(box) << "the box is destroyed, not just forgotten";
    EXPECT_FALSE(label);

    tile().SetTile(CANDYBAG, -1);
    EXPECT_EQ(tile().Color(), 0);
    EXPECT_EQ(AttachmentName(), "CandyBag");

    tile().SetTile(CREAMCAKE_1, 0);
    // Taken before the second SetTile(), because Attachment() answers with the new cake from then
    // on.
    const engine::Handle<engine::GameObject> first = tile().Attachment()->Self();
    tile().SetTile(CREAMCAKE_2, 0);
    Steps(1);
    ASSERT_NE(tile().GetCreamCake(), nullptr);
    EXPECT_FALSE(first) << "a new cream cake replaces the old one";
    EXPECT_EQ(tile().GetCreamCake()->m_Animator->CurrentState(), "2") << "and shows the cake after one hit";
    // Both cakes wrote into the same list, so it holds one entry per cake, while CurrentState()
    // above belongs to the new cake's animator alone. Setting the kind plays its resting state
    // once.
    EXPECT_EQ(m_ViewStates, (std::vector<std::string>{"1", "2"}));

    tile().SetTile(CHESIRE, 5);
    // One countdown lowers the field and the label together, from 5 to 4. A change to one that
    // forgot the other would show here.
    tile().CheshireCountdown();
    EXPECT_EQ(tile().Color(), 4);
    EXPECT_EQ(Label(), "4");
}

// A stunned piece has to stay stunned through one call of RemoveStun(): the first leaves the
// status at 1, which still counts as stunned, and the second brings it to 0.
TEST_F(TileTest, AStunWearsOffOverTwoPasses) {
    tile().Stun();
    EXPECT_TRUE(tile().IsStunning());
    tile().RemoveStun();
    EXPECT_EQ(tile().StunStatus(), 1);
    EXPECT_TRUE(tile().IsStunning());
    tile().RemoveStun();
    EXPECT_FALSE(tile().IsStunning());
    // A pass over a piece that is not stunned must leave the status at 0 and not take it below.
    tile().RemoveStun();
    EXPECT_EQ(tile().StunStatus(), 0);
}

TEST_F(TileTest, AReusedPieceComesBackFreshButKeepsItsKindUntilSetAgain) {
    tile().SetTile(CREAMCAKE_3, 0);
    // From here to the Reset() the piece is put into the state an interrupted move or explosion
    // could leave behind: a route, the moving flag, changed scales, a raised drawing order and an
    // animator switched off.
    tile().AddRoute({1, 2, 0}, true);
    tile().IsMoving(true);
    tile().Object().SetLocalScale({2, 2, 1});
    tile().DisableMask(5);
    tile().Object().FindChild("TileImage")->SetLocalScale({0.2f, 0.2f, 1}); // an explosion cut short by the pool
    animator().SetEnabled(false);                                           // a walk cut short
    tile().Reset();
    EXPECT_TRUE(tile().RouteList().empty() && tile().RouteType().empty());
    EXPECT_FALSE(tile().IsMoving());
    EXPECT_EQ(tile().Object().LocalScale(), glm::vec3(1, 1, 1));
    // With the route list empty, GetLastRoute() falls back to the piece's own position, so callers
    // get a usable point even when there is no last entry.
    EXPECT_EQ(tile().GetLastRoute(), tile().Object().Position()) << "no route: where it stands";
    const auto* sprite = tile().Object().FindChild("TileImage")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->m_Mask, Tile::BOARD_MASK);
    EXPECT_EQ(sprite->m_SortingOrder, 0);
    // Reset() leaves kind and attachment alone, so whoever takes a piece from the pool has to call
    // SetTile() to give it a new kind.
    EXPECT_EQ(tile().Type(), CREAMCAKE_3);
    EXPECT_EQ(AttachmentName(), "CreamCake");
    EXPECT_EQ(tile().Object().FindChild("TileImage")->LocalScale(), glm::vec3(1, 1, 1)) << "its picture at rest";
    EXPECT_TRUE(animator().Enabled());
    EXPECT_TRUE(m_Played.empty()) << "without a game manager (the level editor) no reset state plays";
}

TEST_F(TileTest, AChangeOfColourNeverPicksThePresentOne) {
    // The new colour is picked at random, so a single round proves little. With six colours, a
    // pick that could repeat the present one would still pass twenty rounds about once in forty
    // runs, (5/6)^20 or 0.026. The starting colour goes round so that all of them get a turn.
    for (int round = 0; round < 20; ++round) {
        const int before = round % COLOUR_COUNT;
        tile().SetTile(COLOR, before);
        world.StartRoutine(tile().Object(), tile().coChangeColor());
        // One second of frames lets the routine run to its end before the next round sets a colour
        // again; otherwise two changes could overlap on one piece.
        Steps(60);
        EXPECT_EQ(tile().Type(), COLOR);
        EXPECT_NE(tile().Color(), before);
        EXPECT_GE(tile().Color(), 0);
        EXPECT_LT(tile().Color(), COLOUR_COUNT);
    }
    EXPECT_EQ(std::count(m_Played.begin(), m_Played.end(), "Random"), 20) << "each change spins the piece";
}

// All the views write into m_ViewStates, so the list at the end checks the whole sequence across
// three kinds of attachment, including what merely setting a kind plays.
TEST_F(TileTest, TheViewsPlayTheirTriggersThroughTheirOwnAnimators) {
    tile().SetTile(SPIDER, 0);
    tile().PlaySpiderSpawn();
    EXPECT_EQ(m_ViewStates, std::vector<std::string>{"NetShot"});
    const engine::SpriteRenderer& spider = AttachmentPicture();
    EXPECT_FALSE(spider.Enabled()) << "the spider is hidden for the frame its animation starts";
    // The picture comes back with the next frame and needs no further call.
    Steps(1);
    EXPECT_TRUE(spider.Enabled());
    tile().GetSpider()->PlayHitAnimation();
    tile().GetSpider()->PlayAppearAnimation();

    tile().SetTile(JELLY_SPLASH, 0);
    ASSERT_NE(tile().GetJellySplash(), nullptr);
    tile().GetJellySplash()->PlayExplosion(4);
    EXPECT_EQ(tile().GetJellySplash()->Skin(), "Green") << "green whatever skin was asked";

    tile().SetTile(CREAMCAKE_1, 0);
    tile().GetCreamCake()->Play12();
    tile().GetCreamCake()->Play23();
    // "1" is there without a Play call because setting CREAMCAKE_1 plays its resting state.
    // Setting the spider or the jelly splash adds nothing, so their entries come from the calls
    // above alone.
    EXPECT_EQ(m_ViewStates, (std::vector<std::string>{"NetShot", "Hit", "Appear", "ExplosionFX", "1", "12", "23"}));
}

TEST_F(TileTest, TheCakeAndTheFairyDrawAsThePieceDoesAndPutDownGoesUnderThePanel) {
    tile().SetTile(CREAMCAKE_2, 0);
    engine::SpriteRenderer& cake = AttachmentPicture();
    // DisableMask() must reach the attachment's picture as well as the piece's own: mask 0 and the
    // order asked for, here 7. EnableMask() then puts back the board's mask and order 0.
    tile().DisableMask(7);
    EXPECT_EQ(cake.m_Mask, 0);
    EXPECT_EQ(cake.m_SortingOrder, 7);
    tile().EnableMask();
    EXPECT_EQ(cake.m_Mask, Tile::BOARD_MASK);
    EXPECT_EQ(cake.m_SortingOrder, 0);

    tile().SetTile(FAIRY, 0);
    // Fetched anew, since the cake's renderer belongs to the attachment that the change of kind
    // has just replaced.
    engine::SpriteRenderer& fairy = AttachmentPicture();
    tile().DisableMask(3);
    EXPECT_EQ(fairy.m_Mask, 0);
    EXPECT_EQ(fairy.m_SortingOrder, 10) << "a freed fairy draws over everything, whatever it was asked";
    tile().EnableMask();
    EXPECT_EQ(fairy.m_Mask, Tile::BOARD_MASK);
    EXPECT_EQ(fairy.m_SortingOrder, 0);

    tile().SetTile(JELLY_SPLASH, 0);
    engine::SpriteRenderer& fountain = AttachmentPicture();
    // Raised by hand so that PutItDown() has something to undo; a fresh picture at order 0 would
    // prove nothing.
    fountain.m_SortingOrder = 5;
    tile().PutItDown();
    EXPECT_EQ(fountain.m_SortingOrder, 0);
}

TEST_F(TileTest, AFlyingGiftBoxLeavesItsBoxAndAFairyCopyTakesNothingOfTheOldKindAlong) {
    tile().SetTile(GIFT_BOX, 2);
    const engine::Handle<engine::GameObject> box = tile().Attachment()->Self();
    tile().SetGiftBoxAvatar();
    // The box is destroyed at the end of the frame, so its handle can be checked only after a
    // step.
    Steps(1);
    EXPECT_EQ(tile().Picture(), "gift_avatar");
    EXPECT_FALSE(box);

    // A piece back from the pool as a butterfly with a counter left on it becomes a walking fairy's copy.
    tile().SetTile(BUTTERFLY, 0);
    const engine::Handle<engine::GameObject> butterfly = tile().Attachment()->Self();
    // Puts a label on a kind that has none of its own, so that SetAsFairy() has both a foreign
    // attachment and a foreign counter to clear away.
    tile().SetChesireCounter(4);
    tile().SetAsFairy(false, "", 1);
    EXPECT_EQ(tile().Type(), FAIRY);
    EXPECT_EQ(tile().Color(), 0);
    EXPECT_EQ(tile().Picture(), "");
    // This call also steps the frame in which the butterfly and the label go, so the two checks
    // that follow need no step of their own.
    EXPECT_EQ(AttachmentName(), "Fairy");
    EXPECT_FALSE(butterfly);
    EXPECT_EQ(Label(), "");
    // Going back to a plain piece must remove the fairy too. The one child left is "TileImage", so
    // a forgotten attachment or label would raise the count.
    tile().SetTile(COLOR, 2);
    Steps(1);
    EXPECT_EQ(tile().Object().Children().size(), 1u) << "nothing but the piece's own picture is left below it";
}

// --- the hooks on a board, with the game manager and the sound service ---

constexpr int RATE = 48'000;

// A mono 16-bit WAV of a 440 Hz tone at half scale.
std::string ToneWav(double seconds) {
    const auto frames = std::uint32_t(seconds * RATE);
    std::string wav = "RIFF";
    // Writes the lowest byte first, as WAV requires: 36 in four bytes becomes 24 00 00 00 in hex.
    const auto put = [&wav](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(char((v >> (8 * i)) & 0xff));
    };
    // The RIFF size leaves out its own first 8 bytes, so it is the remaining 36 of the 44-byte
    // header plus two bytes per sample. Half a second is 24000 samples, which gives 48036.
    put(36 + frames * 2, 4);
    wav += "WAVEfmt ";
    // The format block in its fixed order: its length, PCM, one channel, the sample rate, bytes
    // per second, bytes per frame and bits per sample. Changing the channels or the sample width
    // means changing the two derived byte counts as well.
    for (const auto [v, bytes] : {std::pair{16u, 4},
                                  {1u, 2},
                                  {1u, 2},
                                  {std::uint32_t(RATE), 4},
                                  {std::uint32_t(RATE * 2), 4},
                                  {2u, 2},
                                  {16u, 2}})
        put(v, bytes);
    wav += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double s = 0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / RATE);
        // The casts keep a negative sample's two's complement bits, so -1 is written as ff ff. The
        // loudest sample is about 16384, half of full scale.
        put(std::uint32_t(std::uint16_t(std::int16_t(std::lround(s * 32767)))), 2);
    }
    return wav;
}

// Adds to the board fixture what the hooks need in order to be heard and seen: a game manager, the
// event bus, and a sound service that plays into a loopback device the test can read. Boot() must
// come first in a test, since it chooses the mode and gives the piece its animator.
class TileHookTest : public testing::BoardFixture {
protected:
    TileHookTest() {
        fs::create_directories(m_Dir / "sounds");
        // The bytes are WAV although the names end in .ogg, so a cue sounds only if the loader
        // goes by content and not by suffix. The stream is a temporary, closed at the end of the
        // statement, so both files are complete before the content is opened.
        for (const char* cue : {"match_wrong", "strip"})
            std::ofstream(m_Dir / "sounds" / (std::string(cue) + ".ogg"), std::ios::binary) << ToneWav(0.5);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "tile_test");
        // May come back null where no loopback device can be had, so tests that listen assert on
        // it before calling Heard().
        m_Device = platform::AudioDevice::OpenLoopback(RATE);
        engine::GameObject& manager = world.CreateObject("GameManager");
        manager.AddComponent<GameManager>(*m_Store, *m_Content);
        manager.AddComponent<EventManager>(); // the sound service listens on the bus
        world.CreateObject("SoundManager").AddComponent<SoundManager>(m_Device.get(), *m_Content);
    }
    ~TileHookTest() override {
        // With an error code passed in, a failed removal is not thrown out of the destructor,
        // where it would end the whole test program.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    // The play scene again, in play-test mode or not; answers its top-left piece, given an animator whose states
    // note that they played (all but "Random", so that the trigger is kept).
    Tile& Boot(bool playtest) {
        // The mode is set before the scene is loaded, so the new pieces are never run in the old
        // one. The step after the unload lets the old scene's objects go before their successors
        // are made.
        Refrigerator::Instance().SetPlaytestEnabled(playtest);
        world.UnloadScene("PlayScene");
        Steps(1);
        world.LoadScene("PlayScene");
        SimplePool::Preload(m_Templates.cell, 81, "Cell");
        SimplePool::Preload(m_Templates.tile, 81, "Tile");
        Steps(1);
        Tile& piece = *At(0, 0).GetTile();
        std::vector<std::string> states(PIECE_STATES.begin(), PIECE_STATES.end());
        // An animator with a "Random" state would use the trigger up at once. Without one the
        // trigger stays set, and IsTriggerSet() can show whether a hook set it or Reset() cleared
        // it.
        std::erase(states, "Random");
        NoteStates(piece.Object().AddComponent<engine::Animator>(), m_Played, states);
        return piece;
    }
    // Whether a cue is sounding: the loudness of the next 50 ms of the mix, after the last cue has been let run out.
    bool Heard() {
        // 48000 / 20 is 2400 frames, and two channels make 4800 values.
        std::vector<float> stereo(std::size_t(RATE / 20) * 2);
        m_Device->Render(stereo);
        double sum = 0;
        for (const float s : stereo)
            sum += double(s) * s;
        // A further second is rendered and thrown away. The cue lasts half a second, so the next
        // call starts from silence and hears just what was played after this one.
        std::vector<float> rest(std::size_t(RATE) * 2); // the half-second cue ends unheard
        m_Device->Render(rest);
        // Compares the root mean square. A sine at half scale has about 0.35, so a cue may be
        // mixed at a seventh of its volume and still count, while silence gives 0.
        return std::sqrt(sum / double(stereo.size())) > 0.05;
    }
    // Every hook, as the rules call them.
    void CallEveryHook(Tile& piece) {
        // The order here is the order of the list expected in the animated test, so the two have
        // to change together.
        piece.PlayMissUp();
        piece.PlayMissDown();
        piece.PlayMissLeft();
        piece.PlayMissRight();
        piece.PlayComboApper();
        piece.PlayWaitingExplode();
        piece.PlayExplosion();
        piece.PlaySelfieLoop();
        piece.PlayComboNote();
        piece.PlayHouseFinish();
    }

    // The process id keeps test programs that run side by side out of each other's folder.
    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-tile-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    std::unique_ptr<platform::AudioDevice> m_Device;
    std::vector<std::string> m_Played;
};

TEST_F(TileHookTest, OutsideThePlayTestEveryHookAnimatesAndTheMissAndSpecialCuesSound) {
    ASSERT_NE(m_Device, nullptr) << "no loopback device";
    Tile& piece = Boot(false);
    engine::Animator& animator = *piece.GetAnimator();
    piece.PlayMissLeft();
    EXPECT_TRUE(Heard()) << "the refused swap's cue";
    piece.SetTile(VERTICAL, 2);
    piece.PlayComboApper();
    EXPECT_TRUE(Heard()) << "the striped piece's cue";
    // The same hook without a cue also shows that Heard() let the striped piece's sound run out.
    piece.SetTile(COLOR, 2);
    piece.PlayComboApper();
    EXPECT_FALSE(Heard()) << "a plain piece appears without a cue";

    // The hooks called above for their cues have already noted states, which would spoil the
    // comparison.
    m_Played.clear();
    CallEveryHook(piece);
    EXPECT_EQ(m_Played,
              (std::vector<std::string>{"MissUp", "MissDown", "MissLeft", "MissRight", "ComboAppear",
                                        "ExplosionWaiting", "Explosion", "Selfie", "comboNote", "houseFinish"}));
    // PlaySelfieLoop() leaves a flag set besides playing its state, and the flag stays until
    // StopSelfieLoop() clears it.
    EXPECT_TRUE(animator.GetBool("SelfieLoop"));
    piece.StopSelfieLoop();
    EXPECT_FALSE(animator.GetBool("SelfieLoop"));

    animator.SetTrigger("Random"); // kept: this animator has no state for it
    piece.Reset();
    EXPECT_EQ(animator.CurrentState(), "reset");
    EXPECT_FALSE(animator.IsTriggerSet("Random"));
}

TEST_F(TileHookTest, InThePlayTestNoHookTouchesTheAnimationButTheCuesStillSound) {
    ASSERT_NE(m_Device, nullptr) << "no loopback device";
    Tile& piece = Boot(true);
    engine::Animator& animator = *piece.GetAnimator();
    piece.PlayMissRight();
    EXPECT_TRUE(Heard());
    CallEveryHook(piece);
    // The countdown and the colour change reach the animator by other ways than the Play hooks, so
    // they are run too, with a second of frames for the routine to finish.
    piece.CheshireCountdown();
    world.StartRoutine(piece.Object(), piece.coChangeColor());
    Steps(60);
    EXPECT_TRUE(m_Played.empty());
    EXPECT_FALSE(animator.GetBool("SelfieLoop"));
    EXPECT_FALSE(animator.IsTriggerSet("Random"));

    // Set by hand, because no hook does so in this mode; otherwise the check after Reset() would
    // pass with nothing to clear.
    animator.SetTrigger("Random");
    piece.Reset();
    EXPECT_EQ(animator.CurrentState(), "") << "no reset state in the play test";
    EXPECT_FALSE(animator.IsTriggerSet("Random")) << "but the trigger is cleared all the same";
}

TEST_F(TileHookTest, TheButterflyBurstComesInEveryModeAndIsGoneHalfASecondLater) {
    const engine::Template burst{"Burst", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                     return w.CreateObject("Burst", parent);
                                 }};
    // Put into the look before Boot(), so the pieces made there have it.
    m_TileLook.m_FxButterFly = burst;
    for (const bool playtest : {false, true}) {
        Tile& piece = Boot(playtest);
        piece.PlayButterflyFX();
        engine::GameObject* made = world.Find("Burst");
        ASSERT_NE(made, nullptr) << playtest;
        EXPECT_FLOAT_EQ(made->Position().x, piece.Object().Position().x);
        EXPECT_FLOAT_EQ(made->Position().z, -6);
        // `made` would dangle once the burst is destroyed, so its life is followed through a
        // handle.
        const engine::Handle<engine::GameObject> handle = made->Self();
        // 27 frames are 0.45 seconds, when the burst must still be there, and 6 more make 0.55,
        // when it must be gone. The margin on both sides leaves room for the frame in which the
        // timer runs out.
        Steps(27);
        EXPECT_TRUE(handle) << playtest;
        Steps(6);
        EXPECT_FALSE(handle) << playtest;
    }
}

} // namespace
} // namespace wc
