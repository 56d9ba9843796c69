// Events raised at the next frame or after seconds of game time.
#include "core/event_manager.h"
#include "core/event_waiter.h"
#include "core_test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace wc {
namespace {

class EventWaiterTest : public testing::RunTest {
protected:
    void SetUp() override {
        Load("Play", [](engine::World& w, engine::Scene&) {
            w.CreateObject("Bus").AddComponent<EventManager>();
            w.CreateObject("Waiter").AddComponent<EventWaiter>();
            w.CreateObject("Panel");
        });
    }
    // Notes the frame at which the event is heard.
    void Note(const std::string& eventName) {
        EventManager::StartListening(
            eventName, [this, eventName] { heardAt[eventName] = world.Time().frameCount; }, Named("Panel"));
    }

    std::map<std::string, std::uint64_t> heardAt;
};

engine::Routine QueueAfterAFrame(EventWaiter& waiter) {
    co_await engine::NextFrame{};
    waiter.TriggerEventNextFrame("FromRoutine"); // after this frame's updates
}

TEST_F(EventWaiterTest, CountersRaiseTheirEventsAtTheRightFrame) {
    EventWaiter* waiter = EventWaiter::Instance();
    ASSERT_NE(waiter, nullptr); // set when it woke with its scene
    for (const char* name : {"Next", "Half", "Second", "Chained", "FromRoutine"})
        Note(name);
    EventManager::StartListening("Next", [waiter] { waiter->TriggerEventNextFrame("Chained"); }, Named("Panel"));
    Steps(3);

    const std::uint64_t queued = world.Time().frameCount;
    waiter->TriggerEventAfterSeconds("Second", 1.0f);
    waiter->TriggerEventNextFrame("Next");
    waiter->TriggerEventAfterSeconds("Half", 0.5f);
    world.StartRoutine(Named("Panel"), QueueAfterAFrame(*waiter));
    Steps(70);

    EXPECT_EQ(heardAt["Next"], queued + 1);
    EXPECT_EQ(heardAt["Chained"], queued + 2); // queued by a listener during the walk: taken in a frame later
    EXPECT_EQ(heardAt["FromRoutine"], queued + 2);
    EXPECT_EQ(heardAt["Half"], queued + 30);
    EXPECT_EQ(heardAt["Second"], queued + 60); // the first step at which a second has passed
}

TEST_F(EventWaiterTest, TheInstanceEndsWithItsObject) {
    EventWaiter* waiter = EventWaiter::Instance();
    ASSERT_NE(waiter, nullptr);
    Note("Next");
    waiter->TriggerEventNextFrame("Next");
    world.Destroy(Named("Waiter"));
    EXPECT_EQ(EventWaiter::Instance(), nullptr);
    Steps(2);
    EXPECT_EQ(heardAt.count("Next"), 0u); // its pending events went with it
}

} // namespace
} // namespace wc
