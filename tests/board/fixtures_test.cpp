// Fixtures: the belt pictures of a conveyor, portal ends, spawner numbers and the editor's start-boost markers.
#include "board/fixtures.h"
#include "engine/drawable.h"
#include "tests/core/core_test_support.h"

#include <array>
#include <gtest/gtest.h>

namespace wc {
namespace {

// Every test starts from a bare object and adds one component to it, so the children it then looks
// up, such as "Image" or "Score", are there because of that component. The look's pictures are
// plain distinct names, so comparing strings tells which entry was picked.
class FixturesTest : public testing::RunTest {
protected:
    FixturesTest() {
        m_Look.m_BeltSprites = {"bend_a", "bend_b", "straight"};
        m_Look.m_SpriteTeleList = {"exit", "entrance"};
        m_Look.m_StartBoostSprites = {"boost_1", "boost_2", "boost_3"};
        m_Look.m_ArrowSprite = "arrow";
        // The scene's builder runs during this call and fills m_Object; the tests use the pointer
        // without checking it.
        Load("PlayScene", [this](engine::World& w, engine::Scene&) { m_Object = &w.CreateObject("Fixture"); });
    }
    // Both lookups are dereferenced unchecked, so the named child must exist and carry a sprite,
    // or the test crashes instead of failing.
    static const engine::SpriteRenderer& Sprite(const engine::GameObject& o, const char* child) {
        return *o.FindChild(child)->GetComponent<engine::SpriteRenderer>();
    }

    FixtureLook m_Look;
    engine::GameObject* m_Object = nullptr;
};

TEST_F(FixturesTest, EachTurnOfABeltHasItsPictureFlipsAndTurn) {
    auto& belt = m_Object->AddComponent<Convayor>(m_Look);
    struct Case {
        int prev, next;
        const char* picture;
        bool flipX, flipY;
        float rotation;
    };
    // One belt goes through all the rows, so their order counts at the end: 3 to 3 expects the -90
    // that 4 to 2 left behind, while its flips are set afresh. A row added between those two would
    // change the turn expected last.
    const std::array<Case, 13> cases{{
        {1, 2, "bend_b", true, false, 0},
        {1, 3, "straight", true, false, 0},
        {1, 4, "bend_b", true, true, 0},
        {2, 1, "bend_a", true, false, 0},
        {2, 3, "bend_a", false, false, 0},
        {2, 4, "straight", false, true, 90},
        {3, 1, "straight", false, false, 0},
        {3, 2, "bend_b", false, false, 0},
        {3, 4, "bend_b", false, true, 0},
        {4, 1, "bend_a", true, true, 0},
        {4, 3, "bend_a", false, true, 0},
        {4, 2, "straight", false, true, -90},
        {3, 3, "straight", false, false, -90}, // any other pair: straight, its turn kept
    }};
    for (const Case& c : cases) {
        belt.SetConvayor(c.prev, c.next);
        const engine::SpriteRenderer& image = Sprite(*m_Object, "Image");
        EXPECT_EQ(image.m_Picture, c.picture) << c.prev << " to " << c.next;
        EXPECT_EQ(image.m_FlipX, c.flipX) << c.prev << " to " << c.next;
        // The upward flip is read from the sign of the child's height scale, unlike the sideways
        // one, which is a flag of the sprite.
        EXPECT_EQ(image.Object().LocalScale().y < 0, c.flipY) << c.prev << " to " << c.next;
        EXPECT_FLOAT_EQ(image.Object().LocalRotation(), c.rotation) << c.prev << " to " << c.next;
        EXPECT_EQ(belt.Prev(), c.prev);
        EXPECT_EQ(belt.Next(), c.next);
    }
}

TEST_F(FixturesTest, APortalEndShowsWhichEndItIsAndMayHideItsPicture) {
    auto& way = m_Object->AddComponent<Way>(m_Look);
    way.SetID(3, true, true);
    EXPECT_EQ(Sprite(*m_Object, "Image").m_Picture, "exit");
    EXPECT_FLOAT_EQ(m_Object->LocalRotation(), 0);
    // The same portal is set again, so the picture and the half turn must replace those of the
    // first call.
    way.SetID(3, false, false);
    EXPECT_EQ(Sprite(*m_Object, "Image").m_Picture, "entrance");
    EXPECT_FLOAT_EQ(m_Object->LocalRotation(), 180);
    // Only the picture's child is switched off; its sprite is still chosen and the number is still
    // written.
    EXPECT_FALSE(m_Object->FindChild("Image")->ActiveSelf()) << "a hidden portal still works";
    EXPECT_FALSE(way.IsOut());
    EXPECT_EQ(m_Object->FindChild("Score")->GetComponent<engine::TextRenderer>()->m_Text, "3");
}

TEST_F(FixturesTest, AStartBoostMarkerKeepsWhatItIsGivenAndShowsOnlyWhatItHas) {
    auto& marker = m_Object->AddComponent<StartBoost>(m_Look);
    // Set once, before any type: the second cell is worked out from here. Direction 0 gives {4, 3}
    // and direction 3 gives {5, 4}.
    marker.Position({4, 4});
    struct Case {
        int type, direction;
        const char* picture;
        int arrow;
        BoardPosition second;
    };
    // Types count from 1, so type 3 takes the third picture, while 0 and 4 fall outside the list.
    const std::array<Case, 6> cases{{
        {1, 0, "boost_1", 0, {4, 3}},
        {3, 3, "boost_3", 3, {5, 4}},
        {1, 7, "boost_1", -1, {4, 4}}, // no such direction: no arrow, the second cell is the first
        {2, 1, "boost_2", -1, {4, 4}}, // the rainbow has no direction
        {4, 1, "", -1, {4, 4}},        // no such type: no picture
        {0, -2, "", -1, {4, 4}},
    }};
    for (const Case& c : cases) {
        // The marker is reused, so 1/7 must also take away the arrow and second cell that 3/3 has
        // just shown.
        marker.SetType(c.type, c.direction);
        EXPECT_EQ(marker.Type(), c.type);
        EXPECT_EQ(marker.Direction(), c.direction) << "kept for the editor to write back";
        EXPECT_EQ(Sprite(*m_Object, "Image").m_Picture, c.picture) << c.type << "/" << c.direction;
        EXPECT_EQ(marker.ShownArrow(), c.arrow) << c.type << "/" << c.direction;
        EXPECT_EQ(m_Object->FindChild("Arrow")->ActiveSelf(), c.arrow >= 0);
        EXPECT_EQ(marker.Position2(), c.second) << c.type << "/" << c.direction;
    }
}

TEST_F(FixturesTest, ASpawnerShowsItsId) {
    auto& spawner = m_Object->AddComponent<Spawner>(m_Look);
    spawner.SetID(2);
    EXPECT_EQ(spawner.ID(), 2);
    EXPECT_EQ(m_Object->FindChild("Score")->GetComponent<engine::TextRenderer>()->m_Text, "2");
}

} // namespace
} // namespace wc
