// A piece in motion: its route compressed into steps, its walk with overshoot round corners and through portals,
// the pull onto its cell, its flights to a goal and to the shuffle's gathering point, and walks and flights cut
// short by a return to the pool.
#include "board/flyer.h"
#include "board_fixture.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "core/routine_waiter.h"
#include "core/score_config.h"
#include "core/simple_pool.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/world.h"
#include "goals/game_mode.h"
#include "goals/mission_manager.h"
#include "platform/content.h"
#include "platform/settings_store.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
using Node = Tile::PathNode;

// --- the route ---

TEST(RouteTest, RepeatedPointsBecomeWaitsAndTrailingRepeatsAreDropped) {
    // a, b and c lie one grid step apart, first down and then to the right, so the cases walk
    // round a corner. far is distant from all three, which makes the first point of a route that
    // starts there a move and not a wait.
    const glm::vec3 a(0, 0, -0.5f), b(0, -1.168f, -0.5f), c(1.168f, -1.168f, -0.5f), far(0, 3, -0.5f);
    const glm::vec3 nearA = a + glm::vec3(0.05f, 0, 0); // closer than the tolerance: the same point
    struct Case {
        const char* what;
        glm::vec3 from;
        std::vector<glm::vec3> route;
        std::vector<bool> types;
        std::vector<Node> nodes;
    };
    const std::vector<Case> cases{
        {"a piece resting at A waits one round, then moves", a, {a, b}, {false, false}, {{a, 1, false}, {b, 0, false}}},
        {"two rounds at A", a, {a, a, b}, {false, false, false}, {{a, 2, false}, {b, 0, false}}},
        {"one step from afar", far, {b}, {false}, {{b, 0, false}}},
        {"within a tenth is the same point", a, {nearA, b}, {false, false}, {{nearA, 1, false}, {b, 0, false}}},
        {"trailing repeats end the walk at the first of them",
         far,
         {b, c, c, c},
         {false, true, false, false},
         {{b, 0, false}, {c, 0, true}}},
        {"every point where the piece stands: one round's wait", a, {a, a, a}, {false, false, false}, {{a, 1, false}}},
        {"a wait in the middle keeps the portal flag of its first point",
         far,
         {b, b, c},
         {false, true, false},
         {{b, 0, false}, {b, 1, true}, {c, 0, false}}},
        {"an empty route has no steps", a, {}, {}, {}},
    };
    // The cases are const and TrimRoute shortens its arguments in place, so each run works on
    // copies. Trimming comes first: {b, c, c, c} is cut to {b, c}, and CompressRoute then gives
    // two steps with no wait. Untrimmed, the repeats of c would count as waiting rounds.
    for (const Case& k : cases) {
        std::vector<glm::vec3> route = k.route;
        std::vector<bool> types = k.types;
        Tile::TrimRoute(route, types);
        // The two lists run in parallel, one flag to a point. If only the route were trimmed,
        // later flags would belong to the wrong points.
        EXPECT_EQ(route.size(), types.size()) << k.what;
        EXPECT_EQ(Tile::CompressRoute(k.from, route, types), k.nodes) << k.what;
    }
}

// --- flights of a plain object ---

TEST(FlyerPathTest, ABendGoesToItsSideAndAFlightOfNoLengthIsOnePoint) {
    // The flight is 4 long, so a quarter of it is 1. The bend lies 1 along and 2 × 1 to the side,
    // at (1, 2), and halfway from there to (4, 0) is (2.5, 1). With the side flag false, the same
    // bend is mirrored to y = -2.
    const glm::vec3 start(0, 0, 0), end(4, 0, 0);
    const auto left = Flyer::Path(start, end, true, 2);
    EXPECT_EQ(left[1], glm::vec3(1, 2, 0)) << "a quarter of the way, then twice a quarter to the left";
    EXPECT_EQ(left[2], glm::vec3(2.5f, 1, 0)) << "halfway from the bend to the end";
    EXPECT_EQ(left[3], end);
    EXPECT_EQ(Flyer::Path(start, end, false, 2)[1], glm::vec3(1, -2, 0));
    // Start and end coincide, so there is no direction to take a side from. A division by the zero
    // length would give NaN, and NaN equals nothing, so the comparison would fail.
    for (const glm::vec3 p : Flyer::Path(glm::vec3(1, 2, -0.5f), glm::vec3(1, 2, -0.5f), true, 1.75f))
        EXPECT_EQ(p, glm::vec3(1, 2, -0.5f));
}

class FlyerTest : public testing::RunTest {
protected:
    // The scene is loaded with an empty builder, because these flights need a world that steps but
    // no board.
    FlyerTest() {
        Load("PlayScene", [](engine::World&, engine::Scene&) {});
    }
    // The world owns the object. The returned reference is to its component, through which the
    // tests reach the object again.
    Flyer& Flying(glm::vec3 at) {
        engine::GameObject& o = world.CreateObject("Cookie");
        o.SetPosition(at);
        return o.AddComponent<Flyer>();
    }
};

TEST_F(FlyerTest, AFlightBendsAwayFromTheNearerEdgeAndLandsShrunkOnItsTarget) {
    // Flying straight up: from the right half the curve bends left (negative x), from the left half right.
    for (const float x : {2.0f, -2.0f}) {
        Flyer& flyer = Flying({x, 0, 0});
        const glm::vec3 target(x, 5, 0);
        const engine::RoutineHandle flight = world.StartRoutine(flyer.Object(), flyer.FlyToTargetOneSide(target, true));
        // Thirty frames are half of the one-second flight, where the curve is still clearly off
        // the straight line. The remaining 31 frames below cover the other half and one frame for
        // the routine to finish.
        Steps(30);
        // The target has the same x as the start, so a straight flight would keep this at zero.
        // Any difference comes from the bend, and its sign tells the side.
        const float aside = flyer.Object().Position().x - x;
        EXPECT_TRUE(x > 0 ? aside < -0.1f : aside > 0.1f) << "from x " << x << " it is " << aside << " aside";
        Steps(31);
        EXPECT_FALSE(flight.IsRunning()) << "one second and the end of a frame";
        EXPECT_LT(glm::distance(flyer.Object().Position(), target), 1e-4f);
        EXPECT_EQ(flyer.Object().LocalScale(), glm::vec3(0.9f));
        // The piece makes one whole turn. The angle is read as 360 and not wrapped to 0, so this
        // also tells a full turn from none at all.
        EXPECT_NEAR(flyer.Object().LocalRotation(), 360, 1e-3f);
    }
}

TEST_F(FlyerTest, AGoalFlightIsDrawnOverTheDisplayUntilItLandsOrItsObjectGoesBackToItsPool) {
    // A missing layer, a disabled one and one with another sorting order all count as not lifted,
    // so the checks hold however the flight chooses to undo its lift.
    const auto lifted = [](const Flyer& flyer) {
        const auto* layer = flyer.Object().GetComponent<engine::DrawLayer>();
        return layer && layer->Enabled() && layer->m_CanvasSortingOrder == Flyer::GOAL_FLIGHT_CANVAS_ORDER;
    };
    Flyer& landing = Flying({1, 0, 0});
    world.StartRoutine(landing.Object(), landing.FlyToTargetOneSide({1, 5, 0}, false));
    Steps(30);
    EXPECT_TRUE(lifted(landing)) << "mid-flight";
    Steps(31);
    EXPECT_FALSE(lifted(landing)) << "landed";

    const engine::Template cookie{"Cookie", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                                      engine::GameObject& o = w.CreateObject("Cookie", parent);
                                      o.AddComponent<Flyer>();
                                      return o;
                                  }};
    // The pool holds a single cookie, so the second Spawn below must hand out the very object
    // whose flight was cut short. With more in the pool, the test might look at a fresh one and
    // prove nothing.
    SimplePool::Preload(cookie, 1, "Cookie");
    engine::GameObject* taken = SimplePool::Spawn("Cookie", {1, 0, 0}, 0);
    ASSERT_NE(taken, nullptr);
    Flyer& cut = *taken->GetComponent<Flyer>();
    // As a goal mode flies its cookies: the routine is the mode's, so returning the cookie does not end it.
    engine::GameObject& mode = world.CreateObject("CookieMode");
    world.StartRoutine(mode, cut.FlyToTargetOneSide({1, 5, 0}, false));
    Steps(30);
    ASSERT_TRUE(lifted(cut));
    // The flight is halfway and its routine belongs to another object, so its own last lines have
    // not run. The lift must be undone by the return to the pool or by the next use.
    SimplePool::Despawn(cut.Object());
    EXPECT_EQ(SimplePool::Spawn("Cookie", {0, 0, 0}, 0), &cut.Object());
    EXPECT_FALSE(lifted(cut)) << "taken again after a flight cut short, it is back in the world's layer";
    // The pool is reached through static calls and not through the fixture, so the test that
    // filled it also releases it.
    SimplePool::Release();
}

TEST_F(FlyerTest, AFlightToItsOwnPlaceStaysPutAndNeverGoesToNotANumber) {
    const glm::vec3 at(0.5f, -1, -0.5f);
    Flyer& flyer = Flying(at);
    const engine::RoutineHandle flight = world.StartRoutine(flyer.Object(), flyer.FlyToTargetOneSide(at, false));
    // The position is checked after each of the 61 frames and not just at the end, because a final
    // snap onto the target would hide a NaN from the middle of the flight.
    for (int frame = 0; frame < 61; ++frame) {
        Steps(1);
        const glm::vec3 p = flyer.Object().Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "frame " << frame;
        EXPECT_LT(glm::distance(p, at), 1e-5f) << "frame " << frame;
    }
    EXPECT_FALSE(flight.IsRunning());
    // The shuffle's flight is a different routine with the same zero distance to cover, so it is
    // tried on its own flyer.
    Flyer& shuffled = Flying(at);
    world.StartRoutine(shuffled.Object(), shuffled.FlyToBottle(at, 0.6f));
    Steps(40);
    EXPECT_LT(glm::distance(shuffled.Object().Position(), at), 1e-5f);
}

// --- pieces on a board ---

// A goal mode that notes what reaches it.
class NotingMode : public GameMode {
public:
    struct Earned {
        TileType type;
        int color;
        int orderID;
    };
    engine::Routine SetTarget(const LevelTarget& /*target*/) override { return {}; }
    // The mode never reports its goal as met, so a delivery cannot make it announce the level's
    // end in the middle of a test.
    bool IsCompleted(bool /*movesLeft*/) const override { return false; }
    void GetShownOrders(std::vector<int>& /*type*/, std::vector<int>& /*amount*/) const override {}
    void OnTileEarn(TileType type, int color, int orderID) override { earned.push_back({type, color, orderID}); }
    // Ids from zero up are order slots, and -1 is none. The flights below pass 0 for a piece that
    // fills an order and -1 for the Cheshire.
    bool IsOrderSlot(int orderID) const override { return orderID >= 0; }
    // Both fairy calls append to one list, so comparing it with {"begin", "freed"} checks their
    // order as well as their number.
    void OnFairyBeginRelease(Tile& /*tile*/) override { fairies.emplace_back("begin"); }
    void OnFairyRelease(Tile& /*tile*/) override { fairies.emplace_back("freed"); }

    std::vector<Earned> earned;
    std::vector<std::string> fairies;
};

// The Cheshire's order, which takes whatever it is offered.
class NotingCheshire : public CheshireGoal {
public:
    void Enable() override {}
    void Disable() override {}
    void SetTarget(const std::array<int, 4>& /*colors*/, int /*quantity*/) override {}
    // It accepts every piece and leaves targetPos as the caller set it.
    bool WillBeEarn(TileType /*type*/, int /*color*/, glm::vec3& /*targetPos*/) override { return true; }
    bool OnTileEarn(TileType /*type*/, int /*color*/) override { return true; }
};

// Fixture for pieces on a small board with real managers and noting goal modes. The constructor
// builds the managers and templates once, and Boot can then rebuild the play scene as often as a
// test needs. References to pieces, cells or the mode taken before a Boot belong to the old scene
// and must be fetched again.
class MotionTest : public testing::BoardFixture {
protected:
    MotionTest() {
        // The directory must exist before Content is opened on it. That is why m_Content is filled
        // here and not by an initializer like its neighbours.
        fs::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "tile_motion_test");
        world.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
        // The templates are set before Boot, which hands m_Goals to the new MissionManager. Both
        // target types get the same noting mode, so Mode() can cast to one type whichever is
        // chosen.
        m_Goals.m_GameModeTemplate[std::size_t(LevelTargetType::ORDER)] =
            testing::ComponentTemplate<NotingMode>("Orders", m_TileLook);
        m_Goals.m_GameModeTemplate[std::size_t(LevelTargetType::BOSS)] =
            testing::ComponentTemplate<NotingMode>("Queen", m_TileLook);
        Boot(false, LevelTargetType::ORDER);
    }
    ~MotionTest() override {
        // The overload with an error code is used because the other one throws on failure, and an
        // exception leaving a destructor ends the whole program.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    // The play scene again, with the goal keeper, in play-test mode or not.
    void Boot(bool playtest, LevelTargetType mode) {
        // The flag is set before the scene is rebuilt, so the new board and goal keeper see it
        // from their first moment.
        Refrigerator::Instance().SetPlaytestEnabled(playtest);
        // The last board and goal keeper end first, so that they do not sign out their successors.
        world.UnloadScene("PlayScene");
        // This frame lies between unloading and loading, so the old objects are gone before the
        // new ones take their places.
        Steps(1);
        world.LoadScene("PlayScene");
        // The board drawn below has three rows of two cells, six in all, so nine leaves some
        // spare. The portal tests also need a spare tile for the copy.
        SimplePool::Preload(m_Templates.cell, 9, "Cell");
        SimplePool::Preload(m_Templates.tile, 9, "Tile");
        auto& cat = world.CreateObject("Cheshire").AddComponent<NotingCheshire>();
        // The handle goes into m_Goals before the MissionManager is built from it on the next
        // line.
        m_Goals.m_CheshireMode = cat.HandleOf<CheshireGoal>(&cat);
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>(m_Goals);
        Steps(1);
        LevelInfo level;
        level.m_LevelTarget.m_TargetType = mode;
        // One order for colour 0, the colour of the piece drawn as B. It asks for ten, so the
        // single delivery a test makes does not fill it.
        level.m_LevelTarget.m_TypeNeed = {0};
        level.m_LevelTarget.m_Quantity = {10};
        level.m_LevelTarget.m_Moves = 20;
        m_Mission->SetMissionFromLevelInfo(level);
        // One piece at the top left and five cells without one, so nothing stands in the way of a
        // walk.
        Draw({"B_", "__", "__"});
    }
    // The mode is looked up on each call, because Boot replaces the MissionManager and its mode
    // with it.
    NotingMode& Mode() { return *dynamic_cast<NotingMode*>(m_Mission->Mode()); }
    glm::vec3 Rest(int row, int col) { return At(row, col).Object().Position() + GlobalConfig::CELL_TILE_DISTANCE; }
    // The piece at the top left, taken off its cell and given to cell (row, col), which it must walk to.
    Tile& Walker(int row, int col) {
        // The pointer is read before the cell is cleared, as the cell could not give it
        // afterwards. The piece keeps its place in the world and changes its owner, so the
        // distance to the new cell is left for the walk.
        Tile& piece = *At(0, 0).GetTile();
        At(0, 0).SetTile(nullptr);
        piece.SetOwner(At(row, col), false, false);
        return piece;
    }
    // The piece at the top left, off its cell, as an exploding piece is when it takes off.
    Tile& Flier() {
        // The link is cut on both sides. A piece that still knew its cell would be pulled back
        // onto it when it neither moves nor flies.
        Tile& piece = *At(0, 0).GetTile();
        At(0, 0).SetTile(nullptr);
        piece.SetCellOwner(nullptr);
        return piece;
    }
    // Steps until `done` holds, at most `limit` frames; answers the frames taken, or -1.
    int StepsUntil(const std::function<bool()>& done, int limit = 240) {
        // A frame is stepped before the first check, so the least answer is 1, even if the
        // condition held from the start. The default limit of 240 frames is four seconds.
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (done()) return frame;
        }
        return -1;
    }
    int FishFlying() { return board().FishFlying(); }

    // The process id keeps test programs running at the same time out of each other's directories,
    // which the destructor deletes.
    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-motion-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    MissionManager::Scene m_Goals;
    // This does not own the manager. The object belongs to the world, and Boot points this at the
    // new one.
    MissionManager* m_Mission = nullptr;
};

TEST_F(MotionTest, AFallOfOneCellLandsOnItsCellAndCallsBackOnce) {
    Tile& piece = Walker(1, 0);
    auto& animator = piece.Object().AddComponent<engine::Animator>();
    int landings = 0;
    // The state's action runs when the animation is played, so the counter shows how often the
    // landing was started.
    animator.AddState("endMove", [&landings](engine::Animator&) { ++landings; });
    piece.AddRoute(Rest(1, 0), false);
    int calls = 0;
    piece.StartMoveToOwner(0, [&calls] { ++calls; });
    EXPECT_TRUE(piece.IsMoving()) << "from before its delay";
    Steps(2);
    EXPECT_FALSE(animator.Enabled()) << "the walk holds the animation";
    EXPECT_LT(piece.Object().LocalScale().x, 1) << "squeezed as it falls";
    EXPECT_EQ(calls, 0);
    // The count starts after the two frames already stepped, so an answer from 3 to 9 means
    // landing in the 5th to 11th frame of the walk.
    const int frames = StepsUntil([&] { return calls > 0; });
    EXPECT_GT(frames, 2) << "a cell at eight units a second and more takes about eight frames";
    EXPECT_LT(frames, 10);
    // Half a second more gives the landing time to settle and would bring out a second callback or
    // a second landing animation.
    Steps(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(piece.Object().Position(), Rest(1, 0));
    EXPECT_EQ(piece.AnchorPosition(), Rest(1, 0));
    EXPECT_EQ(piece.Object().LocalScale().x, 1) << "full width again on its cell";
    EXPECT_NEAR(piece.Object().LocalScale().y, 1, 1e-6f);
    EXPECT_FALSE(piece.IsMoving());
    // The walk uses up its route. Points left here would be walked again before those of the next
    // fall.
    EXPECT_TRUE(piece.RouteList().empty() && piece.RouteType().empty());
    EXPECT_TRUE(animator.Enabled());
    EXPECT_EQ(landings, 1) << "\"endMove\" once";
}

TEST_F(MotionTest, AWalkWithNoRouteEndsTheFrameAfterItsDelayWithoutMoving) {
    Tile& piece = *At(0, 0).GetTile();
    const glm::vec3 at = piece.Object().Position();
    int calls = 0;
    piece.StartMoveToOwner(0.1f, [&calls] { ++calls; });
    // The delay of 0.1 seconds is six frames. After five the callback must still be waiting, and
    // after seven it must have come.
    Steps(5);
    EXPECT_EQ(calls, 0);
    Steps(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(piece.Object().Position(), at);
}

TEST_F(MotionTest, TheOvershootGoesRoundACornerButNotIntoAWait) {
    struct Case {
        const char* what;
        bool waitAtCorner;
    };
    for (const Case k : {Case{"a corner", false}, Case{"a wait at the corner", true}}) {
        Boot(false, LevelTargetType::ORDER);
        Tile& piece = Walker(1, 1);
        const glm::vec3 corner = Rest(1, 0), end = Rest(1, 1);
        // The walk goes down one cell and then right one cell. Adding the corner twice turns the
        // second point into one round's wait there, as in the route tests.
        piece.AddRoute(corner, false);
        if (k.waitAtCorner) piece.AddRoute(corner, false);
        piece.AddRoute(end, false);
        int calls = 0;
        piece.StartMoveToOwner(0, [&calls] { ++calls; });
        // This stops at the first frame in which the piece is level with the corner or below it.
        // The small margin lets a height that differs by rounding count as reached.
        const int frames = StepsUntil([&] { return piece.Object().Position().y <= corner.y + 1e-6f; }, 30);
        ASSERT_GT(frames, 0) << k.what;
        const glm::vec3 at = piece.Object().Position();
        if (k.waitAtCorner) {
            EXPECT_EQ(at.x, corner.x) << k.what;
            EXPECT_LT(at.y, corner.y) << k.what << ": stopped where the frame left it, past the corner";
        } else {
            EXPECT_FLOAT_EQ(at.y, corner.y) << k.what;
            // If, say, 0.05 is left to the corner and the frame moves the piece 0.2, the other
            // 0.15 goes to the right. The height is then the corner's and x is already beyond it.
            EXPECT_GT(at.x, corner.x) << k.what << ": what went past the corner is carried along the next leg";
        }
        EXPECT_GT(StepsUntil([&] { return calls > 0; }), 0) << k.what;
        // Wherever the overshoot left the piece, the end is exact, because no error may add up
        // from fall to fall.
        EXPECT_EQ(piece.Object().Position(), end) << k.what;
    }
}

TEST_F(MotionTest, APortalLegBringsACopyOutOfTheExitAndReturnsIt) {
    Tile& piece = Walker(2, 1);
    const glm::vec3 start = piece.Object().Position(), exit = Rest(2, 1);
    piece.AddRoute(exit, true);
    int calls = 0;
    piece.StartMoveToOwner(0, [&calls] { ++calls; });
    Steps(2);
    // The copy has this name just while it serves the portal leg, which is how the tests find it.
    engine::GameObject* copy = world.Find("ShadowTile");
    ASSERT_NE(copy, nullptr);
    const Tile* copyTile = copy->GetComponent<Tile>();
    EXPECT_FALSE(copyTile->Enabled()) << "the copy does not rest on a cell";
    EXPECT_EQ(copyTile->Type(), TileType::COLOR);
    EXPECT_EQ(copyTile->Color(), 0);
    // The copy starts one cell above the exit while the walker starts at the entrance. Here the
    // exit is two rows down and one column right, so the copy is one cell right and one down from
    // the walker, and it keeps that distance while both sink.
    const glm::vec3 apart = exit + glm::vec3(0, Board::m_CellSize, 0) - start;
    EXPECT_LT(piece.Object().Position().y, start.y) << "the walker sinks into the entrance";
    EXPECT_LT(glm::distance(copy->Position() - piece.Object().Position(), apart), 1e-4f) << "the two move as one";

    ASSERT_GT(StepsUntil([&] { return calls > 0; }), 0);
    EXPECT_EQ(piece.Object().Position(), exit);
    EXPECT_FALSE(copy->ActiveSelf()) << "the copy is back in its pool";
    // The copy is an ordinary pooled tile that was borrowed. Its component and its name must be
    // restored, or the next user would get a piece that does not rest on its cell.
    EXPECT_TRUE(copyTile->Enabled());
    EXPECT_NE(copy->Name(), "ShadowTile");
    EXPECT_EQ(SimplePool::Spawn("Tile", {}, 0), copy) << "the last piece returned";
}

TEST_F(MotionTest, AShadowCopyTakenAwayMidLegComesBackFromItsPoolWhole) {
    Tile& piece = Walker(2, 1);
    piece.AddRoute(Rest(2, 1), true);
    int calls = 0;
    piece.StartMoveToOwner(0, [&calls] { ++calls; });
    Steps(2);
    engine::GameObject* copy = world.Find("ShadowTile");
    ASSERT_NE(copy, nullptr);
    // The leg still has the copy in hand when this happens, so the Tile component must be switched
    // on again although the leg did not return the copy itself.
    SimplePool::Despawn(*copy); // something else takes the copy back while it is switched off
    ASSERT_GT(StepsUntil([&] { return calls > 0; }), 0);
    ASSERT_EQ(SimplePool::Spawn("Tile", {}, 0), copy);
    EXPECT_TRUE(copy->GetComponent<Tile>()->Enabled()) << "its next user gets a piece that rests and anchors";
}

TEST_F(MotionTest, AFlightIsCountedWhileItLastsAndDeliversToItsOrder) {
    Tile& piece = Flier();
    const glm::vec3 target(3, 5, -0.5f);
    world.StartRoutine(piece.Object(), piece.FlyToTarget(target, 0.1f, 0, false, true));
    // No frame has been stepped yet. If the count rose after the delay, a wait for it to reach
    // zero could end while this piece was still about to leave.
    EXPECT_EQ(FishFlying(), 1) << "at once, before its delay";
    EXPECT_TRUE(piece.IsFlying());
    glm::vec3 last{};
    // The position is noted in each frame before the check, so last holds where the piece was when
    // it was found back in its pool.
    const int frames = StepsUntil([&] {
        last = piece.Object().Position();
        return !piece.Object().ActiveSelf();
    });
    // The delay of 0.1 seconds is 6 frames and the flight of a second is 60, which makes 66. The
    // upper limit allows a few frames for the routine's ends.
    EXPECT_GE(frames, 66) << "its delay and a second";
    EXPECT_LT(frames, 70);
    EXPECT_LT(glm::distance(last, target), 1e-4f);
    EXPECT_NE(piece.Object().GetComponent<Flyer>(), nullptr) << "a piece without a flyer is given one";
    ASSERT_EQ(Mode().earned.size(), 1u);
    EXPECT_EQ(Mode().earned[0].type, TileType::COLOR);
    EXPECT_EQ(Mode().earned[0].color, 0);
    EXPECT_EQ(Mode().earned[0].orderID, 0);
    EXPECT_EQ(m_Mission->GetScore(), ScoreConfig::ORDER);
    EXPECT_EQ(FishFlying(), 0);
    EXPECT_FALSE(piece.IsFlying());
}

TEST_F(MotionTest, ACheshireStaysCountedThroughItsPauseBeforeItsOrderBegins) {
    Tile& piece = Flier();
    // The type is changed on the piece itself after it left the cell, so the board's own drawing
    // stays as it was.
    piece.SetTile(TileType::CHESIRE, 3);
    world.StartRoutine(piece.Object(), piece.FlyToTarget({0, 4, -0.5f}, 0, -1, false, false));
    const auto* sprite = piece.Object().FindChild("TileImage")->GetComponent<engine::SpriteRenderer>();
    ASSERT_GT(StepsUntil([&] { return !sprite->Enabled(); }), 0) << "it hides as it lands";
    // Each round checks before it steps, so the pause is seen to last ten frames after the one
    // that hid the piece. If the count fell at landing, the board could go on before the
    // Cheshire's order had begun.
    for (int frame = 0; frame < 11; ++frame) {
        EXPECT_EQ(FishFlying(), 1);
        EXPECT_FALSE(m_Mission->IsInChesireMode());
        Steps(1);
    }
    Steps(2);
    EXPECT_TRUE(m_Mission->IsInChesireMode());
    EXPECT_EQ(FishFlying(), 0);
    EXPECT_FALSE(piece.Object().ActiveSelf());
    // The piece went back to its pool and was not destroyed, so the pointer still holds. A sprite
    // left off would make the next piece from the pool invisible.
    EXPECT_TRUE(sprite->Enabled()) << "shown again for its next use";
    EXPECT_TRUE(Mode().earned.empty()) << "a Cheshire is no order's piece";
}

TEST_F(MotionTest, InAPlayTestFlightsArriveWithoutTravelling) {
    Boot(true, LevelTargetType::ORDER);
    Tile& piece = Flier();
    const glm::vec3 at = piece.Object().Position();
    auto& animator = piece.Object().AddComponent<engine::Animator>();
    int landings = 0;
    animator.AddState("endMove", [&landings](engine::Animator&) { ++landings; });

    int gathered = 0;
    piece.StartFlyToBottle({4, 4, 0}, [&gathered] { ++gathered; });
    // No frame is stepped between the call and this check, so the callback must have run inside
    // StartFlyToBottle. A caller has to be ready for that.
    EXPECT_EQ(gathered, 1) << "the shuffle's gathering ends at once";
    EXPECT_EQ(piece.Object().Position(), at);

    // The completion is an empty function here, so the walk has to end without calling it.
    piece.StartMoveToOwner(0, {});
    Steps(2);
    EXPECT_EQ(landings, 0) << "no landing animation in a play test";

    world.StartRoutine(piece.Object(), piece.FlyToTarget({3, 5, -0.5f}, 0.1f, 0, false, true));
    EXPECT_LE(StepsUntil([&] { return !piece.Object().ActiveSelf(); }), 8) << "its delay, then at once";
    // The piece never left its place, yet the order below still receives it: the play test skips
    // the travel and keeps the delivery.
    EXPECT_EQ(piece.Object().Position(), at);
    EXPECT_EQ(Mode().earned.size(), 1u);
    EXPECT_EQ(FishFlying(), 0);
}

TEST_F(MotionTest, APieceReturnedToItsPoolMidMotionStillEndsItsMotion) {
    enum class Motion { WALK, PORTAL_WALK, FLIGHT, SHUFFLE };
    for (const Motion motion : {Motion::WALK, Motion::PORTAL_WALK, Motion::FLIGHT, Motion::SHUFFLE}) {
        Boot(false, LevelTargetType::ORDER);
        Tile& piece = motion == Motion::FLIGHT || motion == Motion::SHUFFLE ? Flier() : Walker(2, 0);
        // A walk or shuffle flight is waited for through its completion; a flight to a goal through the count.
        RoutineWaiter join("motion");
        // Without a task the join has nothing to wait for. For the flight to a goal, the check
        // that matters is therefore the board's count falling to zero.
        if (motion != Motion::FLIGHT) join.AddTask();
        int calls = 0;
        // The lambda holds references to locals of this round. They live until the 90 frames at
        // its end are over, so even a late completion would be counted.
        const auto counted = [&join, &calls] {
            ++calls;
            join.OnTaskComplete();
        };
        switch (motion) {
        case Motion::WALK:
            // Two legs make the walk long enough to be still under way when the piece is returned
            // after three frames.
            piece.AddRoute(Rest(1, 0), false);
            piece.AddRoute(Rest(2, 0), false);
            piece.StartMoveToOwner(0, counted);
            break;
        case Motion::PORTAL_WALK:
            piece.AddRoute(Rest(2, 0), true);
            piece.StartMoveToOwner(0, counted);
            break;
        case Motion::FLIGHT:
            world.StartRoutine(piece.Object(), piece.FlyToTarget({3, 5, -0.5f}, 0, 0, false, true));
            break;
        case Motion::SHUFFLE:
            piece.StartFlyToBottle({3, 5, 0}, counted);
            break;
        }
        bool waited = false;
        // The coroutine takes its state as parameters and captures nothing, because captures live
        // in the lambda object and not in the coroutine's own frame.
        const auto waiter = [](const RoutineWaiter& j, bool& done) -> engine::Routine {
            co_await j.Wait();
            done = true;
        };
        // The waiter runs on the board, not on the piece, so returning the piece to its pool
        // cannot end it.
        world.StartRoutine(board().Object(), waiter(join, waited));
        Steps(3);
        if (motion == Motion::PORTAL_WALK) ASSERT_NE(world.Find("ShadowTile"), nullptr);
        SimplePool::Despawn(piece.Object());
        Steps(2);
        const int index = int(motion);
        EXPECT_TRUE(waited) << index;
        // The flight to a goal was given no completion, so its count stays zero. The others must
        // call back exactly once, though they never reached their end.
        EXPECT_EQ(calls, motion == Motion::FLIGHT ? 0 : 1) << index;
        EXPECT_EQ(FishFlying(), 0) << index;
        EXPECT_FALSE(piece.IsFlying()) << index;
        EXPECT_FALSE(piece.IsMoving()) << index;
        EXPECT_EQ(world.Find("ShadowTile"), nullptr) << index << ": the copy went back with it";
        // This is a second and a half, longer than a whole flight, so a motion that had survived
        // the return would land and deliver within it.
        Steps(90);
        EXPECT_LE(calls, 1) << index;
        EXPECT_TRUE(Mode().earned.empty()) << index << ": nothing delivered";
    }
}

TEST_F(MotionTest, ARestingPieceIsPulledOntoItsCellUnlessItMovesFliesOrHasNoCell) {
    Tile& piece = *At(0, 0).GetTile();
    const glm::vec3 rest = Rest(0, 0);
    const glm::vec3 pushed = rest + glm::vec3(1, 0, 0);
    piece.Object().SetPosition(pushed);
    Steps(1);
    // The piece is 1 away and moves 10/60 of that in a frame, so 0.8333 is left.
    EXPECT_NEAR(piece.Object().Position().x - rest.x, 1 - 10.0f / 60, 1e-5f) << "a sixth of the way in a frame";
    // When a sixth of the remaining distance goes in each frame, 61 frames leave (5/6)^61 of it,
    // about 0.000015, which is below the limit of 0.0001.
    Steps(60);
    EXPECT_LT(glm::distance(piece.Object().Position(), rest), 1e-4f);

    // Each entry can set its hold and lift it again, so the three are tried one at a time and any
    // one must be enough to stop the pull.
    const std::array<std::pair<const char*, std::function<void(bool)>>, 3> holds{{
        {"moving", [&piece](bool on) { piece.IsMoving(on); }},
        {"flying", [&piece](bool on) { piece.IsFlying(on); }},
        {"off its cell", [&](bool on) { piece.SetCellOwner(on ? nullptr : &At(0, 0)); }},
    }};
    for (const auto& [what, hold] : holds) {
        piece.Object().SetPosition(pushed);
        hold(true);
        Steps(5);
        // The comparison is exact, because even a slight pull over five frames would show.
        EXPECT_EQ(piece.Object().Position(), pushed) << what;
        hold(false);
    }
}

TEST_F(MotionTest, AFairyWalkingOffTheBoardIsFreedAndACheshireGoesBackToItsPool) {
    Boot(false, LevelTargetType::BOSS);
    struct Case {
        TileType type;
        bool offTheBoard;
        std::vector<std::string> fairies;
        bool pooled;
    };
    const std::array<Case, 3> cases{{
        {TileType::FAIRY, true, {"begin", "freed"}, false},
        {TileType::FAIRY, false, {}, false},
        {TileType::CHESIRE, true, {}, true},
    }};
    for (const Case& k : cases) {
        Draw({"B_", "__", "__"});
        // The three cases share one mode, as Boot ran once, so calls noted for the last case are
        // cleared.
        Mode().fairies.clear();
        Tile& piece = Walker(1, 0);
        piece.SetTile(k.type, 0);
        // This comes after Walker, which gave the piece a cell. The route still leads to that
        // cell's place, so all cases walk the same way and differ in what happens on arrival.
        if (k.offTheBoard) piece.SetCellOwner(nullptr);
        piece.AddRoute(Rest(1, 0), false);
        int calls = 0;
        piece.StartMoveToOwner(0, [&calls] { ++calls; });
        // A fall of one cell takes about nine frames, so 20 cover the walk and what follows it.
        Steps(20);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Mode().fairies, k.fairies) << int(k.type) << " " << k.offTheBoard;
        // A freed fairy stays active, since the mode has been handed the piece, while the Cheshire
        // is back in its pool and the mode hears nothing of it.
        EXPECT_EQ(!piece.Object().ActiveSelf(), k.pooled) << int(k.type) << " " << k.offTheBoard;
    }
}

} // namespace
} // namespace wc
