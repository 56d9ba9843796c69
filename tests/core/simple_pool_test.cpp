// The name-keyed object pools.
#include "core/simple_pool.h"
#include "core_test_support.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using testing::LogCapture;

// Stands in for a board piece: counts the resets a spawn gives it.
class Piece : public engine::Component, public Poolable {
public:
    // Reached through Poolable; the count lets a test see whether a spawn reset the piece.
    void ResetFromPool() override { ++resets; }
    int resets = 0;
};

// The maker captures the name by value because the pool runs it whenever it needs a new object,
// long after this function has returned. The written return type matters: without it the lambda
// would return a GameObject by value and not the reference.
engine::Template PieceTemplate(const std::string& name) {
    return {name, [name](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& o = w.CreateObject(name, parent);
                o.AddComponent<Piece>();
                return o;
            }};
}

// Pools are static and found by name, so they belong to no single test. Each test begins with a
// scene that holds only a Board and makes the pools it needs itself.
class SimplePoolTest : public testing::RunTest {
protected:
    void SetUp() override {
        Load("PlayScene", [](engine::World& w, engine::Scene&) { w.CreateObject("Board"); });
    }
    // TearDown runs before the fixture is destroyed, so the pools are released while the world of
    // their objects still stands.
    void TearDown() override { SimplePool::Release(); }
    const engine::Template piece = PieceTemplate("Piece");
};

TEST_F(SimplePoolTest, PreloadedObjectsAreReusedLastReturnedFirst) {
    SimplePool::Preload(piece, 5, "Piece");
    std::vector<std::string> names;
    std::vector<engine::GameObject*> spawned;
    // Five are preloaded and six are taken. The first five come off the top of the stack, 5 down
    // to 1; the sixth finds it empty and is made on the spot as Piece (6), numbered by how many
    // the pool has made.
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* obj = SimplePool::Spawn("Piece", {1.168f * float(i), 2, -0.5f}, 90);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(obj->ActiveInHierarchy());
        EXPECT_EQ(obj->Position(), glm::vec3(1.168f * float(i), 2, -0.5f));
        EXPECT_FLOAT_EQ(obj->Rotation(), 90);
        names.push_back(obj->Name());
        spawned.push_back(obj);
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Piece (5)", "Piece (4)", "Piece (3)", "Piece (2)", "Piece (1)", "Piece (6)"}));
    // The piece made on an empty stack is a pool member too, not only the preloaded ones.
    EXPECT_NE(spawned[5]->GetComponent<SimplePool::PoolMember>(), nullptr);
}

TEST_F(SimplePoolTest, ReturningTwiceLeavesOneCopyOnTheStack) {
    // Unlike Preload, Init makes no objects ahead, whatever the number: after one spawn the next
    // new piece is Piece (2), not Piece (5).
    SimplePool::Init(piece, 4, "Piece");
    engine::GameObject* first = SimplePool::Spawn("Piece", {}, 0);
    ASSERT_NE(first, nullptr);
    SimplePool::Despawn(*first);
    // Had this return pushed the piece again, the stack would hold it twice and the next two
    // spawns would both hand it out.
    SimplePool::Despawn(*first);
    EXPECT_FALSE(first->ActiveInHierarchy());
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0), first);
    engine::GameObject* second = SimplePool::Spawn("Piece", {}, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Name(), "Piece (2)");
}

TEST_F(SimplePoolTest, AnObjectReturnedAgainBelowAnotherIsHandedOutOnce) {
    SimplePool::Init(piece, 2, "Piece");
    engine::GameObject* a = SimplePool::Spawn("Piece", {}, 0);
    engine::GameObject* b = SimplePool::Spawn("Piece", {}, 0);
    SimplePool::Despawn(*a);
    SimplePool::Despawn(*b);
    SimplePool::Despawn(*a); // not on top: it goes on again, and its place below b no longer counts
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0), a);
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0), b);
    // The stack was a, b, a from the bottom up. Two spawns took the upper a and then b, which
    // leaves an entry for a piece already in use; it is passed over and a third piece is made.
    engine::GameObject* third = SimplePool::Spawn("Piece", {}, 0);
    EXPECT_NE(third, a); // two owners of one piece would move it twice
    EXPECT_EQ(third->Name(), "Piece (3)");
}

TEST_F(SimplePoolTest, ATakenObjectStandsWhereItWasAskedForWhateverItsParent) {
    SimplePool::Init(piece, 1, "Piece");
    engine::GameObject& board = Named("Board");
    // Moved and turned so that local and world values differ. A spawn that set local values would
    // put the piece in the wrong place under this board.
    board.SetPosition({2, -3, 0});
    board.SetLocalRotation(30);
    engine::GameObject* obj = SimplePool::Spawn("Piece", {}, 0);
    obj->SetParent(&board); // the board keeps its pieces under it
    SimplePool::Despawn(*obj);
    ASSERT_EQ(SimplePool::Spawn("Piece", {1.168f, 2.336f, -0.5f}, 90), obj);
    EXPECT_EQ(obj->Parent(), &board);
    // Compared with a tolerance because the world values pass through the parent: the board stands
    // at 30 degrees, so the piece's own turn is 60, and the conversion rounds.
    EXPECT_NEAR(obj->Rotation(), 90, 1e-4);
    EXPECT_NEAR(glm::distance(obj->Position(), glm::vec3(1.168f, 2.336f, -0.5f)), 0, 1e-4);
}

TEST_F(SimplePoolTest, AnObjectOfNoPoolIsDestroyed) {
    engine::GameObject& effect = world.CreateObject("Explosion");
    SimplePool::Despawn(effect);
    // True at once, with no frame stepped in between.
    EXPECT_TRUE(effect.IsDestroyed());
}

TEST_F(SimplePoolTest, HandlesFromAnObjectsLastUseReadAsNone) {
    SimplePool::Init(piece, 1, "Piece");
    engine::GameObject* obj = SimplePool::Spawn("Piece", {}, 0);
    // Both uses have the same address, so a bare pointer could not tell them apart. The handle
    // can: the old one reads as none while a fresh one is valid.
    const engine::Handle<engine::GameObject> lastUse = obj->Self();
    SimplePool::Despawn(*obj);
    ASSERT_EQ(SimplePool::Spawn("Piece", {}, 0), obj);
    EXPECT_FALSE(lastUse);
    EXPECT_TRUE(obj->Self());
}

TEST_F(SimplePoolTest, ObjectsDestroyedWhileReturnedAreSkipped) {
    SimplePool::Preload(piece, 2, "Piece");
    engine::GameObject* top = SimplePool::Spawn("Piece", {}, 0);
    engine::GameObject* below = SimplePool::Spawn("Piece", {}, 0);
    // Returned in this order, top lies above below on the stack. Destroying it leaves a dead entry
    // that Spawn must skip to reach the live one. After that the stack is empty, and since two
    // were preloaded the next is Piece (3).
    SimplePool::Despawn(*below);
    SimplePool::Despawn(*top);
    world.Destroy(*top);
    Steps(1);
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0), below);
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0)->Name(), "Piece (3)");
}

TEST_F(SimplePoolTest, OnlyThePoolOfPiecesResetsWhatItHandsOut) {
    // The same template goes under two names, so the pieces are alike and only the pool's name,
    // Tile, decides whether a spawn resets them.
    SimplePool::Preload(piece, 1, "Tile");
    SimplePool::Preload(piece, 1, "Cell");
    for (const char* pool : {"Tile", "Cell"}) {
        engine::GameObject* obj = SimplePool::Spawn(pool, {}, 0);
        ASSERT_NE(obj, nullptr);
        const Piece* p = obj->GetComponent<Piece>();
        // The first spawn may have reset the piece already, so only the change over the second one
        // is judged.
        const int before = p->resets;
        SimplePool::Despawn(*obj);
        ASSERT_EQ(SimplePool::Spawn(pool, {}, 0), obj);
        EXPECT_EQ(p->resets - before, std::string(pool) == "Tile" ? 1 : 0) << pool;
    }
}

TEST_F(SimplePoolTest, UnknownAndReleasedPoolsHandOutNothing) {
    {
        const LogCapture log;
        EXPECT_EQ(SimplePool::Spawn("Cookie", {}, 0), nullptr);
        EXPECT_EQ(log.Problems().size(), 1u);
    }
    SimplePool::Preload(piece, 2, "Piece");
    engine::GameObject* kept = SimplePool::Spawn("Piece", {}, 0);
    // The new template is ignored along with the rest of the call. Piece (2) is already out, so
    // the next spawn gives the preloaded Piece (1) and nothing made from Other.
    SimplePool::Init(PieceTemplate("Other"), 2, "Piece"); // an existing pool stays as it is
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0)->Name(), "Piece (1)");
    // The template has a name but an empty maker. Init accepts the call quietly, and the missing
    // pool shows only at the spawn below, which finds none.
    SimplePool::Init(engine::Template{"Cookie", {}}, 2, "Cookie"); // no template: no pool
    {
        const LogCapture log;
        EXPECT_EQ(SimplePool::Spawn("Cookie", {}, 0), nullptr);
    }

    SimplePool::Release();
    {
        const LogCapture log;
        EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0), nullptr);
    }
    EXPECT_FALSE(kept->IsDestroyed()); // the objects end with their scene
    SimplePool::Despawn(*kept);        // its pool is gone: it goes as an object of no pool would
    EXPECT_TRUE(kept->IsDestroyed());

    SimplePool::Init(piece, 1, "Piece"); // a pool made afresh counts from 1 again
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0)->Name(), "Piece (1)");
}

// Written without the fixture, whose world lasts for the whole test; here a world has to end
// halfway through.
TEST(SimplePoolRunTest, PoolsEndWithTheRun) {
    const engine::Template piece = PieceTemplate("Piece");
    {
        engine::World world(engine::World::Options{.seed = 1});
        SimplePool::Preload(piece, 3, "Piece");
        SimplePool::Release(); // as each level does: the pools made afresh end with the run all the same
        SimplePool::Preload(piece, 3, "Piece");
        ASSERT_NE(SimplePool::Spawn("Piece", {}, 0), nullptr);
    }
    engine::World next(engine::World::Options{.seed = 1});
    const LogCapture log;
    // A pool that had outlived the first world would hand out an object destroyed with it. A null
    // result shows that the name is unknown in the new run.
    EXPECT_EQ(SimplePool::Spawn("Piece", {}, 0), nullptr);
}

} // namespace
} // namespace wc
