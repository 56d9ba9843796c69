// A piece's kind: its colour field, picture, attachment and counter label as kinds change, its stun, its reset
// from the pool and its colour change.
#include "board/tile.h"
#include "engine/drawable.h"
#include "tests/core/core_test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace wc {
namespace {

using enum TileType;

class TileTest : public testing::RunTest {
protected:
    TileTest() {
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
        m_Look.m_IceCubeSprite = {"ice_1", "ice_2", "ice_3", "ice_4"};
        m_Look.m_RandomSprite = "random";
        const auto named = [](const std::string& name) {
            return engine::Template{name, [name](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                        return w.CreateObject(name, parent);
                                    }};
        };
        m_Look.m_CreamCakeTemplate = named("CreamCake");
        m_Look.m_GiftBoxTemplate = named("GiftBox");
        m_Look.m_CandyBagTemplate = named("CandyBag");
        m_Look.m_CheshireLabelTemplate = {"Label",
                                          [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                              engine::GameObject& label = w.CreateObject("Label", parent);
                                              w.CreateObject("Number", &label).AddComponent<engine::TextRenderer>();
                                              return label;
                                          }};
        Load("PlayScene",
             [this](engine::World& w, engine::Scene&) { m_Tile = &w.CreateObject("Tile").AddComponent<Tile>(m_Look); });
    }
    Tile& tile() { return *m_Tile; }
    // The number the counter label shows, or "" without a label.
    std::string Label() {
        const engine::GameObject* label = tile().Object().FindChild("CheshireLabel");
        if (!label) return "";
        return label->GetComponentInChildren<engine::TextRenderer>()->m_Text;
    }
    std::string AttachmentName() {
        Steps(1); // a destroyed attachment is gone at the frame's end
        const engine::GameObject* a = tile().Attachment();
        return a ? a->Name() : "";
    }

    TileLook m_Look;
    Tile* m_Tile = nullptr;
};

TEST_F(TileTest, EachKindTakesItsPictureAndColourField) {
    struct Case {
        TileType type;
        int given;
        int colour;
        const char* picture;
    };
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

TEST(TileKinds, TheKindsAtTheEdgesOfEachRule) {
    // Per kind: matchable, moveable, destroyed in combos, hit by a neighbour, its blast hits the floor, boostable.
    struct Case {
        TileType type;
        bool matchable, moveable, inCombo, byNearby, cellExplode, boost;
    };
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

TEST_F(TileTest, CountersAndAttachmentsFollowTheKind) {
    tile().SetTile(CHESIRE, -4);
    EXPECT_EQ(tile().Color(), 0);
    EXPECT_EQ(Label(), "0");
    tile().SetTile(GIFT_BOX, 3);
    EXPECT_EQ(Label(), "3") << "the Cheshire's label now shows the box's hit points";
    EXPECT_EQ(AttachmentName(), "GiftBox");
    tile().SetTile(COLOR, 2);
    EXPECT_EQ(AttachmentName(), "");
    Steps(1);
    EXPECT_EQ(Label(), "") << "a plain piece has no counter";

    tile().SetTile(CANDYBAG, -1);
    EXPECT_EQ(tile().Color(), 0);
    EXPECT_EQ(AttachmentName(), "CandyBag");

    tile().SetTile(CREAMCAKE_1, 0);
    const engine::GameObject* first = tile().Attachment();
    tile().SetTile(CREAMCAKE_2, 0);
    Steps(1);
    EXPECT_NE(tile().Attachment(), nullptr);
    EXPECT_NE(tile().Attachment(), first) << "a new cream cake replaces the old one";

    tile().SetTile(CHESIRE, 5);
    tile().CheshireCountdown();
    EXPECT_EQ(tile().Color(), 4);
    EXPECT_EQ(Label(), "4");
}

TEST_F(TileTest, AStunWearsOffOverTwoPasses) {
    tile().Stun();
    EXPECT_TRUE(tile().IsStunning());
    tile().RemoveStun();
    EXPECT_EQ(tile().StunStatus(), 1);
    EXPECT_TRUE(tile().IsStunning());
    tile().RemoveStun();
    EXPECT_FALSE(tile().IsStunning());
    tile().RemoveStun();
    EXPECT_EQ(tile().StunStatus(), 0);
}

TEST_F(TileTest, AReusedPieceComesBackFreshButKeepsItsKindUntilSetAgain) {
    tile().SetTile(CREAMCAKE_3, 0);
    tile().AddRoute({1, 2, 0}, true);
    tile().IsMoving(true);
    tile().Object().SetLocalScale({2, 2, 1});
    tile().DisableMask(5);
    tile().Reset();
    EXPECT_TRUE(tile().RouteList().empty() && tile().RouteType().empty());
    EXPECT_FALSE(tile().IsMoving());
    EXPECT_EQ(tile().Object().LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(tile().GetLastRoute(), tile().Object().Position()) << "no route: where it stands";
    const auto* sprite = tile().Object().FindChild("TileImage")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite->m_Mask, Tile::BOARD_MASK);
    EXPECT_EQ(sprite->m_SortingOrder, 0);
    EXPECT_EQ(tile().Type(), CREAMCAKE_3);
    EXPECT_EQ(AttachmentName(), "CreamCake");
}

TEST_F(TileTest, AChangeOfColourNeverPicksThePresentOne) {
    for (int round = 0; round < 20; ++round) {
        const int before = round % COLOUR_COUNT;
        tile().SetTile(COLOR, before);
        world.StartRoutine(tile().Object(), tile().coChangeColor());
        Steps(60);
        EXPECT_EQ(tile().Type(), COLOR);
        EXPECT_NE(tile().Color(), before);
        EXPECT_GE(tile().Color(), 0);
        EXPECT_LT(tile().Color(), COLOUR_COUNT);
    }
}

} // namespace
} // namespace wc
