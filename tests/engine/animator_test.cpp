// The animation state machine: triggers into states, triggers kept until reset, a new state or disabling stopping
// the running clip where it is, bools that clips read, and pose clips stepping through their keys.
#include "engine/animator.h"
#include "engine/pose_clip.h"
#include "engine/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc::engine {
namespace {

// One fixed frame; the tests below count 60 of these as one second, so Frames(30) is half a
// second.
constexpr double STEP = FrameTime::FIXED_STEP;

// Each test gets a fresh world with an animated object, its child part and two states. Handlers
// append to plays, so a test can read which states ran, how often and in what order.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        // The clip names its part through ChildParts, so the part has to hang under the object
        // that carries the animator.
        part.SetParent(&object);
        // "slide": the part goes 6 units right in one second, then "rest" plays.
        animator.AddState(
            "slide", PoseClip(ChildParts({"part"}), {{{.offset = {6, 0}}, 1.0f, Ease::Linear}}, PlayState("rest")));
        animator.AddState("rest", [this](Animator&) { plays.push_back("rest"); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(STEP);
    }
    float PartX() const { return part.LocalPosition().x; }

    // Declared before the world, so it is destroyed after it: the handlers kept by the animator
    // write into this list.
    std::vector<std::string> plays;
    // Members are initialised in the order they are declared, and the three references below are
    // made from this world, so it must stay above them.
    World world{World::Options{}};
    GameObject& object = world.CreateObject("piece");
    GameObject& part = world.CreateObject("part");
    Animator& animator = object.AddComponent<Animator>();
};

// No frame is stepped here, so both handlers must run inside SetTrigger itself. "Pop" finds the
// state of its own name, while "Hit" reaches "hurt" only through MapTrigger.
TEST_F(AnimatorTest, ATriggerPlaysItsStateAtOnceAndIsNotKept) {
    animator.AddState("Pop", [this](Animator&) { plays.push_back("Pop"); });
    animator.AddState("hurt", [this](Animator&) { plays.push_back("hurt"); });
    animator.MapTrigger("Hit", "hurt");

    animator.SetTrigger("Pop");
    animator.SetTrigger("Hit");
    EXPECT_EQ(plays, (std::vector<std::string>{"Pop", "hurt"}));
    EXPECT_EQ(animator.CurrentState(), "hurt");
    EXPECT_FALSE(animator.IsTriggerSet("Pop"));
    EXPECT_FALSE(animator.IsTriggerSet("Hit"));

    animator.Play("nowhere");
    EXPECT_EQ(animator.CurrentState(), "hurt") << "an unknown state changes nothing";
}

TEST_F(AnimatorTest, ATriggerWithoutAStateIsKeptUntilResetOrUntilItsStatePlays) {
    animator.SetTrigger("Random");
    EXPECT_TRUE(animator.IsTriggerSet("Random"));
    animator.ResetTrigger("Random");
    EXPECT_FALSE(animator.IsTriggerSet("Random"));

    animator.MapTrigger("Go", "run");
    animator.SetTrigger("Go"); // no "run" yet: the trigger waits for it
    // Playing an unrelated state must leave the waiting trigger set; only "run", the state it is
    // mapped to, clears it.
    animator.Play("rest");
    EXPECT_TRUE(animator.IsTriggerSet("Go")) << "another state does not spend it";
    animator.AddState("run", [this](Animator&) { plays.push_back("run"); });
    animator.Play("run");
    EXPECT_FALSE(animator.IsTriggerSet("Go"));
    EXPECT_EQ(plays, (std::vector<std::string>{"rest", "run"}));
}

TEST_F(AnimatorTest, APoseClipRunsItsKeysThenItsFollowingStateAndANewStateStopsItWhereItIs) {
    animator.Play("slide");
    Frames(30);
    // Half of the one-second linear move of 6 units is 3. The tolerance of 0.15 leaves room for
    // about one frame, which moves the part 0.1.
    EXPECT_NEAR(PartX(), 3, 0.15f);
    EXPECT_EQ(animator.CurrentState(), "slide");
    // 62 frames in all, two more than the clip's second, so the last key is reached and the
    // following state has been played.
    Frames(32);
    EXPECT_FLOAT_EQ(PartX(), 6);
    EXPECT_EQ(plays, std::vector<std::string>{"rest"}) << "the clip's end played the next state once";

    part.SetLocalPosition({0, 0, 0});
    // The first run left "rest" in the list; it is emptied so that the check below sees only what
    // the cut clip does.
    plays.clear();
    animator.Play("slide");
    Frames(30);
    // This handler records nothing, so an entry in plays could only come from the cut clip
    // reaching its end.
    animator.AddState("still", [](Animator&) {});
    animator.Play("still");
    const float stopped = PartX();
    Frames(60);
    EXPECT_FLOAT_EQ(PartX(), stopped) << "the cut clip moves no more";
    EXPECT_TRUE(plays.empty()) << "and never plays what it would have played at its end";
    EXPECT_EQ(animator.CurrentState(), "still");
}

TEST_F(AnimatorTest, ADisabledMachineStopsItsClipAndIgnoresTriggersUntilEnabledAgain) {
    animator.Play("slide");
    Frames(30);
    animator.SetEnabled(false);
    const float stopped = PartX();
    // A whole second is more than the half the clip had left, so a clip that kept running would
    // have moved the part and played "rest".
    Frames(60);
    EXPECT_FLOAT_EQ(PartX(), stopped);
    EXPECT_TRUE(plays.empty());

    // Three requests are made while disabled: a trigger with a state, a direct Play and a trigger
    // without a state. None may run, be kept or change the current state, which stays "slide"
    // though its clip has stopped.
    animator.SetTrigger("rest");
    animator.Play("rest");
    animator.SetTrigger("Later");
    EXPECT_TRUE(plays.empty());
    EXPECT_FALSE(animator.IsTriggerSet("Later")) << "a disabled machine keeps no trigger either";
    EXPECT_EQ(animator.CurrentState(), "slide");

    animator.SetEnabled(true);
    animator.SetTrigger("rest");
    // Exactly one entry: the "rest" asked for while disabled was dropped, not saved up for the
    // moment of enabling.
    EXPECT_EQ(plays, std::vector<std::string>{"rest"});
}

TEST_F(AnimatorTest, AClipReadsItsBoolsToLoopAndAnEntryStatePlaysOnStart) {
    EXPECT_FALSE(animator.GetBool("Loop")) << "an unset bool reads false";
    int hops = 0;
    // Two keys of 0.1 s each, up to 1.2 times the size and back to the default pose. The function
    // at the end counts the hop and replays its own state if "Loop" is set at that moment.
    animator.AddState(
        "Hop", PoseClip(ChildParts({"part"}), {{{.scale = {1.2f, 1.2f}}, 0.1f}, {{}, 0.1f}}, [&hops](Animator& a) {
            ++hops;
            if (a.GetBool("Loop")) a.Play("Hop");
        }));
    animator.SetBool("Loop", true);
    animator.SetTrigger("Hop");
    Frames(60); // a hop takes 0.2 s and a frame between keys: a few in a second
    EXPECT_GE(hops, 3);
    // Clearing the bool does not cut the clip. Half a second is enough for the 0.2 s hop in play
    // to finish, so the count taken next is final.
    animator.SetBool("Loop", false);
    Frames(30);
    const int after = hops;
    Frames(60);
    EXPECT_EQ(hops, after) << "with the bool off the loop ends after the hop in play";
    EXPECT_EQ(part.LocalScale(), glm::vec3(1, 1, 1));

    GameObject& effect = world.CreateObject("effect");
    GameObject& spark = world.CreateObject("spark", &effect);
    Animator& burst = effect.AddComponent<Animator>();
    burst.AddState("Play", PoseClip(ChildParts({"spark"}), {{{.offset = {0, 1}}, 0.2f}}));
    burst.SetEntryState("Play");
    // Setting the entry state plays nothing by itself; the machine has no current state until the
    // world steps.
    EXPECT_EQ(burst.CurrentState(), "");
    // A third of a second, enough for the start and the 0.2 s key.
    Frames(20);
    EXPECT_EQ(burst.CurrentState(), "Play");
    EXPECT_FLOAT_EQ(spark.LocalPosition().y, 1);
}

} // namespace
} // namespace wc::engine
