// References that outlive a frame: handles to objects and components, pooled objects, and frame pollers.
#include "engine/tween.h"
#include "engine/world.h"
#include "test_support.h"

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

namespace wc::engine {
namespace {

using test::Log;
using test::Probe;

constexpr double STEP = FrameTime::FIXED_STEP;

TEST(Handle, ReadsNoneOnceItsObjectIsDestroyed) {
    World world({});
    GameObject& parent = world.CreateObject("tile");
    GameObject& piece = world.CreateObject("piece", &parent);
    auto& probe = piece.AddComponent<Probe>();
    const Handle<GameObject> tile = parent.Self();
    const Handle<GameObject> self = piece.Self();
    const Handle<Probe> made = MakeHandle(probe);
    const Handle<Probe> own = probe.HandleOf(&probe);
    EXPECT_EQ(self.Get(), &piece);
    EXPECT_EQ(made.Get(), &probe);
    EXPECT_EQ(own->Object().Name(), "piece");
    EXPECT_TRUE(self == piece.Self());
    EXPECT_FALSE(Handle<GameObject>().Valid());

    world.Destroy(parent);
    // At once, though the memory stays until the frame's end.
    for (const bool valid : {tile.Valid(), self.Valid(), made.Valid(), own.Valid()})
        EXPECT_FALSE(valid);
    EXPECT_TRUE(piece.IsDestroyed());
    world.Step(STEP);
    // And after it: the handle keeps only the life record, never the object.
    EXPECT_EQ(self.Get(), nullptr);
    EXPECT_EQ(made.Get(), nullptr);
    EXPECT_FALSE(bool(tile));
}

Routine LandLater(Handle<GameObject> piece, glm::vec3 at) {
    co_await WaitSeconds{0.5f};
    if (GameObject* p = piece.Get()) p->SetPosition(at);
}

TEST(Handle, WorkDelayedOnAPooledObjectIsDroppedOnceItIsTakenAgain) {
    World world({});
    GameObject& board = world.CreateObject("board");
    GameObject& piece = world.CreateObject("piece");
    const Handle<GameObject> firstUse = piece.Self();
    world.StartRoutine(board, LandLater(firstUse, {3, 3, 0}));
    world.GetTweens().Move(piece, {5, 0, 0}, 1);
    for (int frame = 0; frame < 10; ++frame)
        world.Step(STEP);
    ASSERT_GT(piece.Position().x, 0);

    // Back to the pool, and out again at once for another cell.
    piece.EndUse();
    piece.SetPosition({-2, 1, 0});
    EXPECT_FALSE(firstUse.Valid());
    const Handle<GameObject> secondUse = piece.Self();
    EXPECT_TRUE(secondUse.Valid());
    EXPECT_FALSE(firstUse == secondUse);

    for (int frame = 0; frame < 90; ++frame)
        world.Step(STEP);
    EXPECT_EQ(piece.Position(), glm::vec3(-2, 1, 0)) << "neither the delayed landing nor the old move touched it";
    EXPECT_TRUE(secondUse.Valid());
}

TEST(Handle, FramePollersEndWithTheirOwner) {
    Log log;
    World world({});
    GameObject& request = world.CreateObject("request");
    GameObject& cloud = world.CreateObject("cloud");
    GameObject& social = world.CreateObject("social");
    world.AddFramePoller(
        [&] {
            log.push_back("request");
            if (world.Time().frameCount == 2) world.Destroy(cloud); // its poller is not called even this frame
        },
        request);
    world.AddFramePoller([&log] { log.push_back("cloud"); }, cloud);
    world.AddFramePoller([&log] { log.push_back("social"); }, social);
    for (int frame = 0; frame < 3; ++frame)
        world.Step(STEP);
    EXPECT_EQ(log, (Log{"request", "cloud", "social", "request", "social", "request", "social"}));
}

} // namespace
} // namespace wc::engine
