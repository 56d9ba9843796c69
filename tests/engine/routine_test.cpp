// Routines: how they start, wait and await each other, that long chains run from a loop, and how they stop.
#include "engine/tween.h"
#include "engine/world.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wc::engine {
namespace {

using test::Log;

constexpr double STEP = FrameTime::FIXED_STEP;
// Long enough that a stack frame kept for every link would be likely to overflow the native stack.
constexpr int LONG_CHAIN = 100'000;

// A local of a routine that counts how many of its kind are alive, to see a stopped routine's frame go.
class Alive {
public:
    // The count, and the log if one is given, must outlive the routine's frame, since the
    // destructor writes to both. Without a log only the count changes.
    explicit Alive(int* count, Log* log = nullptr, const char* name = "") : m_Count(count), m_Log(log), m_Name(name) {
        ++*m_Count;
    }
    ~Alive() {
        --*m_Count;
        if (m_Log) m_Log->emplace_back(m_Name);
    }
    // A copy would lower the count when it died without ever having raised it.
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;

private:
    int* m_Count;
    Log* m_Log;
    const char* m_Name;
};

// Tags a word with the current frame: "until" noted in frame 40 reads "until@40".
std::string At(const World& world, const std::string& word) {
    return word + "@" + std::to_string(world.Time().frameCount);
}

// Ends without ever suspending, so whoever awaits it goes on within the same call.
Routine NoteAtOnce(Log* log) {
    log->push_back("child");
    co_return;
}

Routine NoteThenWait(Log* log) {
    log->push_back("child begins");
    co_await NextFrame{};
    log->push_back("child ends");
}

// Awaits one child that ends at once and one that waits a frame; only the second holds the parent
// up.
Routine Parent(Log* log) {
    log->push_back("parent begins");
    co_await NoteAtOnce(log);
    log->push_back("parent goes on");
    co_await NoteThenWait(log);
    log->push_back("parent ends");
}

TEST(Routine, StartingRunsItAtOnceUpToItsFirstWaitAndAwaitingRunsTheOtherToItsEnd) {
    Log log;
    World world({});
    GameObject& o = world.CreateObject("o");
    const RoutineHandle handle = world.StartRoutine(o, Parent(&log));
    EXPECT_EQ(log, (Log{"parent begins", "child", "parent goes on", "child begins"}));
    EXPECT_TRUE(handle.IsRunning());
    int ended = 0;
    // Registered while the routine still waits, so this callback is kept until the end. The one
    // registered after the end runs inside OnEnd itself, and neither is called again by a later
    // step.
    handle.OnEnd([&] { ++ended; });

    world.Step(STEP);
    EXPECT_EQ(log, (Log{"parent begins", "child", "parent goes on", "child begins", "child ends", "parent ends"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(ended, 1);
    handle.OnEnd([&] { ++ended; }); // one that has ended calls back at once
    EXPECT_EQ(ended, 2);
    world.Step(STEP);
    EXPECT_EQ(ended, 2);
}

// Each wait begins in the very step where the one before it ended, so the frame numbers show which
// step serves each kind. Half a second begun in frame 1 is over in frame 31, thirty steps later.
Routine NoteEachWait(World* world, Log* log) {
    co_await NextFrame{};
    log->push_back(At(*world, "next frame"));
    co_await WaitSeconds{0.5f};
    log->push_back(At(*world, "half a second"));
    co_await EndOfFrame{}; // begun in the timed step: this frame's end
    log->push_back(At(*world, "end of frame"));
    co_await EndOfFrame{}; // begun in the end-of-frame step: the next frame's
    log->push_back(At(*world, "next end of frame"));
    co_await WaitUntil{[world] { return world->Time().frameCount >= 40; }};
    log->push_back(At(*world, "until"));
    co_await WaitUntil{[] { return true; }}; // holds already: no wait
    log->push_back(At(*world, "already"));
}

TEST(Routine, EachWaitEndsAtItsStep) {
    Log log;
    World world({});
    GameObject& o = world.CreateObject("o");
    world.StartRoutine(o, NoteEachWait(&world, &log));
    for (int frame = 0; frame < 50; ++frame)
        world.Step(STEP);
    EXPECT_EQ(log, (Log{"next frame@1", "half a second@31", "end of frame@31", "next end of frame@32", "until@40",
                        "already@40"}));
}

Routine NoteThreeFrameEnds(World* world, Log* log) {
    for (int turn = 0; turn < 3; ++turn) {
        co_await EndOfFrame{};
        log->push_back(At(*world, "end"));
    }
}

// If a wait begun in the end-of-frame step were served by that same step, all three turns would be
// noted in frame 2 instead of in frames 2, 3 and 4.
TEST(Routine, AnEndOfFrameWaitBegunInThatStepEndsInTheNextFramesOne) {
    Log log;
    World world({});
    GameObject& o = world.CreateObject("o");
    // Begun in Update: this frame's end. Begun at a frame's end (the loop's second turn on): the next one's.
    o.AddComponent<test::Probe>(Tick::Update).onUpdate = [&](float) {
        if (world.Time().frameCount == 2) world.StartRoutine(o, NoteThreeFrameEnds(&world, &log));
    };
    for (int frame = 0; frame < 6; ++frame)
        world.Step(STEP);
    EXPECT_EQ(log, (Log{"end@2", "end@3", "end@4"}));
}

// A depth of n makes n + 1 routines, each awaiting the next. None of them waits for a frame, so
// the whole nest ends within the call that starts it.
Routine Nested(int depth) {
    if (depth > 0) co_await Nested(depth - 1);
}

Routine Nothing() {
    co_return;
}

Routine AwaitNested(int depth, int* done) {
    co_await Nested(depth);
    ++*done;
}

// The long chain sideways: many children in a row that end at once, then many conditions that
// already hold. Going on after each must not leave anything on the stack.
Routine AwaitManyAtOnce(int count, int* done) {
    for (int i = 0; i < count; ++i)
        co_await Nothing();
    for (int i = 0; i < count; ++i)
        co_await WaitUntil{[] { return true; }};
    ++*done;
}

Routine WaitAFrame() {
    co_await NextFrame{};
}

// The innermost routine waits for as long as any local is alive. Its own local keeps the count at
// one or more, so the chain never ends by itself and has to be stopped.
Routine NestedWaiting(int depth, int* alive) {
    const Alive local(alive);
    if (depth > 0) {
        co_await NestedWaiting(depth - 1, alive);
    } else {
        while (*alive > 0)
            co_await NextFrame{};
    }
}

// Awaits a routine that was started on its own, through its handle, rather than one it holds as a
// child.
Routine AwaitHandle(RoutineHandle other, int* done) {
    co_await other;
    ++*done;
}

TEST(Routine, LongChainsRunFromALoopNotDeeperInTheStack) {
    World world({});
    GameObject& o = world.CreateObject("o");
    int done = 0;
    world.StartRoutine(o, AwaitNested(LONG_CHAIN, &done));
    EXPECT_EQ(done, 1);
    world.StartRoutine(o, AwaitManyAtOnce(LONG_CHAIN, &done));
    EXPECT_EQ(done, 2);

    // Each routine waits for the one before it; the first ends in the next frame and the rest follow from there.
    int followed = 0;
    RoutineHandle previous = world.StartRoutine(o, WaitAFrame());
    for (int i = 0; i < LONG_CHAIN; ++i)
        previous = world.StartRoutine(o, AwaitHandle(previous, &followed));
    // The one that waits a frame plus 100,000 followers, each still held by the handle before it.
    // A single step then ends them all.
    EXPECT_EQ(world.Routines().RunningCount(), std::size_t(LONG_CHAIN) + 1);
    world.Step(STEP);
    EXPECT_EQ(followed, LONG_CHAIN);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);

    // A long chain that is stopped while it waits ends every frame of it, from a loop too.
    int alive = 0;
    // Depths 100,000 down to 0 each hold one local, hence the one extra in the count.
    const RoutineHandle deep = world.StartRoutine(o, NestedWaiting(LONG_CHAIN, &alive));
    EXPECT_EQ(alive, LONG_CHAIN + 1);
    world.Step(STEP);
    deep.Stop();
    EXPECT_EQ(alive, 0);
}

// Has no end of its own, so its local can die only when the routine is stopped.
Routine HoldInner(int* alive, Log* log) {
    const Alive local(alive, log, "inner local");
    for (;;)
        co_await NextFrame{};
}

// Holds a local of its own and one in the routine it awaits.
Routine Hold(int* alive, Log* log) {
    const Alive local(alive, log, "outer local");
    co_await HoldInner(alive, log);
}

Routine NoteWhenEnded(RoutineHandle other, Log* log) {
    co_await other;
    log->push_back("went on");
}

TEST(Routine, StoppingEndsItsLocalsCallsBackOnceAndLetsWaitersGoOn) {
    enum class How { Deactivate, DeactivateParent, Destroy, DestroyParent, Stop, EndWorld };
    constexpr std::array<How, 6> hows{How::Deactivate, How::DeactivateParent, How::Destroy, How::DestroyParent,
                                      How::Stop,       How::EndWorld};
    for (const How how : hows) {
        SCOPED_TRACE(int(how));
        int alive = 0, ended = 0, completed = 0;
        Log log;
        // Held by pointer so that the EndWorld case can end the world in the middle of the test.
        auto world = std::make_unique<World>(World::Options{});
        GameObject& parent = world->CreateObject("parent");
        GameObject& owner = world->CreateObject("owner", &parent);
        // The waiter's object is outside the parent's subtree, so switching off or destroying the
        // owner does not stop the waiter as well.
        GameObject& watcher = world->CreateObject("watcher");
        const RoutineHandle held = world->StartRoutine(owner, Hold(&alive, &log));
        held.OnEnd([&] { ++ended; });
        world->StartRoutine(watcher, NoteWhenEnded(held, &log));
        // Three steps leave this move part way, which shows whether a tween is cut short along
        // with its object.
        world->GetTweens().Move(owner, {6, 0, 0}, 1).OnComplete([&] { ++completed; });
        for (int frame = 0; frame < 3; ++frame)
            world->Step(STEP);
        ASSERT_EQ(alive, 2);
        ASSERT_TRUE(held.IsRunning());
        const float movedTo = owner.Position().x;
        ASSERT_GT(movedTo, 0);

        switch (how) {
        case How::Deactivate:
            owner.SetActive(false);
            break;
        case How::DeactivateParent:
            parent.SetActive(false);
            break;
        case How::Destroy:
            world->Destroy(owner);
            break;
        case How::DestroyParent:
            world->Destroy(parent);
            break;
        case How::Stop:
            held.Stop();
            break;
        case How::EndWorld:
            world.reset();
            break;
        }

        EXPECT_EQ(alive, 0);
        EXPECT_EQ(ended, 1);
        // The innermost routine's locals go first, as its own return would have ended them.
        EXPECT_EQ(log, (Log{"inner local", "outer local", "went on"}));
        // Once the world has been ended the handle is not asked at all; the test on the pointer
        // comes first for that reason.
        EXPECT_FALSE(world && held.IsRunning());
        if (how == How::Stop) EXPECT_EQ(completed, 0) << "stopping a routine leaves the object's tweens be";
        // After EndWorld there is no world left to step, and after Stop the tween still runs, so
        // what follows does not hold for either.
        if (how == How::EndWorld || how == How::Stop) continue;
        // The completion callback runs although the move was cut short.
        EXPECT_EQ(completed, 1);
        // Both references are used before any further step, also after Destroy. The position below
        // is read only in the two cases where the objects still exist.
        parent.SetActive(true);
        owner.SetActive(true);
        for (int frame = 0; frame < 3; ++frame)
            world->Step(STEP);
        EXPECT_FALSE(held.IsRunning()) << "switching the object back on does not bring a routine back";
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(completed, 1);
        if (how == How::Deactivate || how == How::DeactivateParent)
            EXPECT_EQ(owner.Position().x, movedTo) << "the tween stopped where it was";
    }
}

// Destroying its own object cannot end the frame under the running code; the routine goes on to
// its next co_await and is ended there, before "never".
Routine DestroyOwnObject(World* world, GameObject* self, int* alive, Log* log) {
    const Alive local(alive);
    co_await NextFrame{};
    world->Destroy(*self);
    log->push_back("runs on");
    co_await NextFrame{};
    log->push_back("never");
}

Routine DeactivateOwnObject(GameObject* self, Log* log) {
    self->SetActive(false);
    log->push_back("child returns");
    co_return;
}

// The object is switched off two routines deep. The child still returns to this one, which runs on
// until it has to wait.
Routine DeactivateFromWithin(GameObject* self, int* alive, Log* log) {
    const Alive local(alive);
    co_await DeactivateOwnObject(self, log);
    log->push_back("parent runs on");
    co_await WaitSeconds{1};
    log->push_back("never");
}

TEST(Routine, ARoutineThatStopsItsOwnObjectRunsOnToItsNextWaitAndStopsThere) {
    Log log;
    int alive = 0, ended = 0;
    World world({});
    GameObject& doomed = world.CreateObject("doomed");
    GameObject& watcher = world.CreateObject("watcher");
    const RoutineHandle first = world.StartRoutine(doomed, DestroyOwnObject(&world, &doomed, &alive, &log));
    first.OnEnd([&] { ++ended; });
    world.StartRoutine(watcher, NoteWhenEnded(first, &log));
    world.Step(STEP);
    // The watcher goes on in the same step, as soon as the destroyed object's routine has ended.
    EXPECT_EQ(log, (Log{"runs on", "went on"}));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(first.IsRunning());

    log.clear();
    GameObject& sleeper = world.CreateObject("sleeper");
    const RoutineHandle second = world.StartRoutine(sleeper, DeactivateFromWithin(&sleeper, &alive, &log));
    second.OnEnd([&] { ++ended; });
    // All of this happened inside StartRoutine, with no step. The handle came back already ended,
    // so the OnEnd above called back at once and brought the count to 2.
    EXPECT_EQ(log, (Log{"child returns", "parent runs on"}));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(ended, 2);
    sleeper.SetActive(true);
    // Ninety steps outlast the one-second wait, which would have ended after sixty, so a routine
    // left waiting would have logged "never" by now.
    for (int frame = 0; frame < 90; ++frame)
        world.Step(STEP);
    EXPECT_EQ(log, (Log{"child returns", "parent runs on"}));
}

} // namespace
} // namespace wc::engine
