// The join counter, alone and with real routines and tweens.
#include "core/routine_waiter.h"
#include "core_test_support.h"
#include "engine/tween.h"

#include <gtest/gtest.h>
#include <memory>

namespace wc {
namespace {

engine::Routine WaitFor(float seconds) {
    co_await engine::WaitSeconds{seconds};
}

engine::Routine Join(const RoutineWaiter& counter, bool& through) {
    co_await counter.Wait();
    through = true;
}

engine::Routine JoinGone(std::unique_ptr<RoutineWaiter>& counter, bool& through) {
    co_await counter->Wait();
    through = true;
}

TEST(RoutineWaiterTest, CompleteWhenAsManyFinishedAsWereCounted) {
    RoutineWaiter counter("main");
    EXPECT_EQ(counter.Name(), "main");
    EXPECT_TRUE(counter.IsCompleted()); // nothing counted
    counter.AddTask();
    counter.AddTask();
    counter.AddTask();
    const RoutineWaiter::TaskCompleteDelegate done = counter.Completion();
    done();
    counter.OnTaskComplete();
    EXPECT_FALSE(counter.IsCompleted());
    done();
    EXPECT_TRUE(counter.IsCompleted());
    counter.Reset();
    EXPECT_TRUE(counter.IsCompleted());
    counter.SetNumberTaskToWait(2);
    EXPECT_FALSE(counter.IsCompleted());
}

TEST(RoutineWaiterTest, CompletionsHandedOutBeforeAResetNoLongerCount) {
    RoutineWaiter counter("main");
    counter.AddTask();
    counter.AddTask();
    const RoutineWaiter::TaskCompleteDelegate early = counter.Completion();
    const RoutineWaiter::TaskCompleteDelegate alsoEarly = counter.Completion();
    early();
    counter.Reset(); // a new explosion round, while the second early task still runs
    counter.AddTask();
    const RoutineWaiter::TaskCompleteDelegate late = counter.Completion();
    alsoEarly();
    early(); // even called twice
    EXPECT_FALSE(counter.IsCompleted()) << "the task counted after the reset has not finished";
    late();
    EXPECT_TRUE(counter.IsCompleted());
    counter.AddTask();
    counter.OnTaskComplete(); // a direct finish counts in the present generation
    EXPECT_TRUE(counter.IsCompleted());
}

TEST(RoutineWaiterTest, ACompletionThatOutlivesItsCounterDoesNothing) {
    RoutineWaiter::TaskCompleteDelegate late;
    {
        RoutineWaiter counter("RefillBoard1");
        counter.AddTask();
        late = counter.Completion();
    }
    // The next counter may well stand where the last one stood: the late completion must not count into it.
    RoutineWaiter next("RefillBoard1");
    next.AddTask();
    const auto onTheHeap = std::make_unique<RoutineWaiter>("ShuffleBoard1");
    onTheHeap->AddTask();
    late();
    EXPECT_FALSE(next.IsCompleted());
    EXPECT_FALSE(onTheHeap->IsCompleted());
}

class RoutineWaiterRunTest : public testing::RunTest {
protected:
    void SetUp() override {
        Load("PlayScene", [](engine::World& w, engine::Scene&) {
            for (const char* name : {"Board", "Near", "Flyer", "Far"})
                w.CreateObject(name);
        });
    }
};

TEST_F(RoutineWaiterRunTest, AStoppedRoutineStillCountsAndTheWaiterGoesOn) {
    RoutineWaiter counter("main");
    counter.SetNumberTaskToWait(3);
    world.StartRoutine(Named("Near"), WaitFor(0.5f)).OnEnd(counter.Completion());
    world.GetTweens().Move(Named("Flyer"), {3, 0, 0}, 1.0f).OnComplete(counter.Completion());
    world.StartRoutine(Named("Far"), WaitFor(10.0f)).OnEnd(counter.Completion());
    bool through = false;
    world.StartRoutine(Named("Board"), Join(counter, through));

    Steps(90);
    EXPECT_FALSE(counter.IsCompleted()); // the far one still runs
    EXPECT_FALSE(through);

    engine::GameObject& far = Named("Far");
    far.SetActive(false); // stops its routine: the completion it owed comes now
    EXPECT_TRUE(counter.IsCompleted());
    Steps(1);
    EXPECT_TRUE(through);

    // It came once: one more task counted in is outstanding again, even after the object is back.
    far.SetActive(true);
    Steps(10);
    counter.AddTask();
    EXPECT_FALSE(counter.IsCompleted());
}

TEST_F(RoutineWaiterRunTest, AWaitOnACounterThatIsGoneGoesOn) {
    auto counter = std::make_unique<RoutineWaiter>("ShuffleBoard1");
    counter->AddTask();
    bool through = false;
    world.StartRoutine(Named("Board"), JoinGone(counter, through));
    Steps(2);
    EXPECT_FALSE(through);
    counter.reset();
    Steps(1);
    EXPECT_TRUE(through);
}

} // namespace
} // namespace wc
