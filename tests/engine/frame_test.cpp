// The frame: the order of its steps, the order within a step, its time, its random numbers and its clock, and what
// it costs to be idle.
#include "engine/clock.h"
#include "engine/drawable.h"
#include "engine/frame_profile.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "engine/world.h"
#include "test_support.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace wc::engine {
namespace {

using test::AddNoter;
using test::FakeDevice;
using test::Log;
using test::Probe;

// The tests count on a step of 1/60 s: thirty of them make half a second.
constexpr double STEP = FrameTime::FIXED_STEP;

// A control that notes each press it takes.
class PressNote : public Control {
public:
    // Borrowed, and used without a check: it has to be set before a press can reach the control.
    Log* log = nullptr;
    void OnPointerDown(glm::vec2 /*point*/) override { log->push_back("input"); }
};

// The routine holds only the pointer across its wait, so the log has to outlive it. That is why
// the tests declare the log ahead of the world.
Routine NoteAfterNextFrame(Log* log) {
    co_await NextFrame{};
    log->push_back("next frame");
}

// The word is taken by value so that it lives in the coroutine's own frame. A reference to the
// caller's temporary would dangle by the time the wait ends.
Routine NoteAfterSeconds(Log* log, float seconds, std::string word) {
    co_await WaitSeconds{seconds};
    log->push_back(std::move(word));
}

Routine NoteAtEndOfFrame(Log* log) {
    co_await EndOfFrame{};
    log->push_back("end of frame");
}

// The timed wait begins only when the frame wait is over, one frame after the routine was started.
Routine NoteAfterAFrameAndSeconds(Log* log, float seconds, std::string word) {
    co_await NextFrame{};
    co_await WaitSeconds{seconds};
    log->push_back(std::move(word));
}

// Only the entries of `log` that end with `suffix`, in order.
Log Only(const Log& log, const std::string& suffix) {
    Log out;
    // The size is compared first because the subtraction is unsigned: for an entry shorter than
    // the suffix it would wrap round, and compare would throw for a position past the end.
    std::copy_if(log.begin(), log.end(), std::back_inserter(out), [&](const std::string& s) {
        return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
    return out;
}

// Each step of the frame writes one word into a shared log during a single Step, so comparing the
// whole log checks both the order and that nothing runs twice.
TEST(Frame, RunsItsStepsInTheirOrder) {
    Log log;
    FakeDevice device;
    // Presenting is what stands for the draw step in the log.
    device.OnPresent([&] { log.push_back("draw"); });
    World world({});
    world.SetRenderDevice(&device);

    GameObject& root = world.CreateObject("root");
    auto& press = root.AddComponent<PressNote>();
    press.log = &log;
    press.m_Size = {100, 100};
    world.AddFramePoller([&log] { log.push_back("poll"); }, root);
    GameObject& victim = world.CreateObject("victim");
    victim.AddComponent<Probe>().onDestroy = [&log] { log.push_back("destroy"); };
    auto& ticking = root.AddComponent<Probe>(Tick::Update | Tick::Animate | Tick::LateUpdate);
    ticking.onStart = [&log] { log.push_back("start"); };
    ticking.onUpdate = [&](float) {
        log.push_back("update");
        // Asked for in the middle of the update, yet "destroy" is expected last, after even the
        // end-of-frame routine.
        world.Destroy(victim); // goes at the frame's very end
    };
    ticking.onAnimate = [&log](float) { log.push_back("animate"); };
    ticking.onLateUpdate = [&log](float) { log.push_back("late update"); };
    world.StartRoutine(root, NoteAfterNextFrame(&log));
    // 0.01 s is shorter than one step of about 0.0167 s, so this wait is over within the single
    // frame that the test runs.
    world.StartRoutine(root, NoteAfterSeconds(&log, 0.01f, "seconds"));
    world.StartRoutine(root, NoteAtEndOfFrame(&log));
    world.GetTweens().Value(root, 0, 1, 1, Ease::Linear, [&log](float) { log.push_back("tween"); });
    // The press is only queued here and is delivered by Step. It is logged only if the point falls
    // on the 100 by 100 control.
    world.GetInput().QueuePointer(PointerPhase::Down, {270, 480});

    world.Step(STEP);

    EXPECT_EQ(log, (Log{"input", "poll", "start", "update", "next frame", "seconds", "tween", "animate", "late update",
                        "draw", "end of frame", "destroy"}));
}

TEST(Frame, WithinAStepTheOrderIsThatOfCreationOrOfWaiting) {
    Log log;
    World world({});
    GameObject& first = world.CreateObject("first");
    GameObject& second = world.CreateObject("second");
    GameObject& child = world.CreateObject("child", &second);
    // Components of later objects made first: the calls follow the components' creation, not the hierarchy.
    constexpr Tick EVERY = Tick::Update | Tick::Animate | Tick::LateUpdate;
    // The digits give the order of creation, which differs on purpose from that of the objects:
    // "1" sits on the child, the object made last.
    AddNoter(child, log, "1", EVERY);
    AddNoter(second, log, "2", EVERY);
    AddNoter(first, log, "3", EVERY);
    AddNoter(first, log, "4", EVERY);
    // The second routine is started later but begins its wait for the same moment a frame earlier.
    world.StartRoutine(first, NoteAfterAFrameAndSeconds(&log, 2.0f / 60, "started first"));
    // Both waits aim at 3/60 s: this one runs from 0 for 3/60, the other from 1/60, after its
    // frame wait, for 2/60. The tie goes to the wait that began first, so "started second" is
    // logged first.
    world.StartRoutine(first, NoteAfterSeconds(&log, 3.0f / 60, "started second"));

    for (int frame = 0; frame < 4; ++frame)
        world.Step(STEP);

    EXPECT_EQ(Only(log, ".start"), (Log{"1.start", "2.start", "3.start", "4.start"}));
    // Four components over four frames.
    EXPECT_EQ(Only(log, ".update").size(), 16u);
    for (const char* call : {".update", ".animate", ".late"}) {
        const Log calls = Only(log, call);
        // The names must repeat as 1, 2, 3, 4 in each frame: entry 5, for example, is the second
        // of the second frame, 5 % 4 + 1 = 2.
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i], std::to_string(i % 4 + 1) + call);
    }
    // Makes sure that both routines have ended. Otherwise a missing "started first" would be found
    // at end(), and the comparison of positions below would still pass.
    EXPECT_EQ(Only(log, "started second").size() + Only(log, "started first").size(), 2u);
    const auto waitedFirst = std::find(log.begin(), log.end(), "started second");
    const auto waitedLater = std::find(log.begin(), log.end(), "started first");
    EXPECT_LT(waitedFirst, waitedLater);
    // Component 4 is updated once in each frame, so an entry of its between the two would mean
    // that they woke in different frames.
    EXPECT_EQ(std::count(waitedFirst, waitedLater, "4.update"), 0) << "both wake in the same frame";
}

TEST(Frame, AComponentSwitchedOffEarlierInTheStepIsNotCalled) {
    Log log;
    World world({});
    GameObject& a = world.CreateObject("a");
    GameObject& b = world.CreateObject("b");
    GameObject& c = world.CreateObject("c");
    // This component is made first and so is updated first, which lets it act on b and c before
    // their turns in the same step.
    a.AddComponent<Probe>(Tick::Update).onUpdate = [&](float) {
        log.push_back("a.update");
        // The count is already 1 during the first step.
        const std::uint64_t frame = world.Time().frameCount;
        if (frame == 1) {
            b.SetActive(false);
            world.Destroy(c);
        }
        if (frame == 2) b.SetActive(true);
    };
    AddNoter(b, log, "b", Tick::Update);
    AddNoter(c, log, "c", Tick::Update);

    world.Step(STEP); // b goes off and c is destroyed before their turns: neither is called
    world.Step(STEP); // b comes back on and joins after this step
    world.Step(STEP);
    world.Step(STEP);

    // By frame: a alone in the first and second, then a and b in the third and fourth. b misses
    // the frame that switches it back on, and c is never called.
    EXPECT_EQ(Only(log, ".update"), (Log{"a.update", "a.update", "a.update", "b.update", "a.update", "b.update"}));
}

TEST(Frame, TimeIsCappedThenScaled) {
    struct Case {
        double seconds;
        float timeScale;
        float deltaTime;
        float unscaledDeltaTime;
    };
    constexpr std::array<Case, 8> cases{{
        {0.05, 1, 0.05f, 0.05f},
        {0.5, 1, 0.1f, 0.1f}, // a stalled frame
        {0.05, 0.5f, 0.025f, 0.05f},
        {0.5, 2, 0.2f, 0.1f}, // capped before it is scaled
        {0.05, 0, 0, 0.05f},  // paused
        {-1, 1, 0, 0},
        {0, 1, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 1, 0, 0}, // no time, rather than a clock that is lost for good
    }};
    const auto start = std::chrono::sys_days(std::chrono::year(2026) / 12 / 29);
    // A new world for each case, so that the totals and the frame count start from zero.
    for (const Case& c : cases) {
        World world({});
        world.SetClock(std::make_unique<ManualClock>(start));
        world.Time().timeScale = c.timeScale;
        world.Step(c.seconds);
        // Two equal steps tell a running total from the last frame's value: 0.5 s at double speed
        // is capped to 0.1 and scaled to 0.2, so the game's time ends at 0.4 and the unscaled time
        // at 0.2.
        world.Step(c.seconds);

        const FrameTime& time = world.Time();
        EXPECT_FLOAT_EQ(time.deltaTime, c.deltaTime) << c.seconds << " x" << c.timeScale;
        EXPECT_FLOAT_EQ(time.unscaledDeltaTime, c.unscaledDeltaTime) << c.seconds << " x" << c.timeScale;
        EXPECT_FLOAT_EQ(float(time.time), 2 * c.deltaTime) << c.seconds << " x" << c.timeScale;
        EXPECT_FLOAT_EQ(float(time.unscaledTime), 2 * c.unscaledDeltaTime) << c.seconds << " x" << c.timeScale;
        // Frames are counted even when they take no time, as in the paused, negative and NaN
        // cases.
        EXPECT_EQ(time.frameCount, 2u);
        // The wall clock moves by the unscaled time, whatever the game's speed.
        const auto moved = std::chrono::duration<double>(world.GetClock().Now() - start).count();
        EXPECT_NEAR(moved, 2.0 * c.unscaledDeltaTime, 1e-6) << c.seconds << " x" << c.timeScale;
    }
}

TEST(Frame, TheFrameRateCapRestsOnlyWhatIsLeftOfTheFramesShare) {
    struct Case {
        double spent;
        int rate;
        double rest;
    };
    constexpr std::array<Case, 5> cases{{
        {0.004, 60, 1.0 / 60 - 0.004},
        {0.020, 60, 0}, // a slow frame does not rest
        {0.004, 30, 1.0 / 30 - 0.004},
        {0.004, 0, 0}, // no cap
        {0.004, -5, 0},
    }};
    // At a rate of 60 the share is about 16.7 ms: 4 ms spent leaves 12.7 to rest, while 20 ms
    // spent would leave less than nothing and gives 0. Rates of zero and below also give 0, with
    // no division by zero.
    for (const Case& c : cases)
        EXPECT_NEAR(FrameCapRest(c.spent, c.rate), c.rest, 1e-12) << c.spent << " at " << c.rate;
}

TEST(Frame, APausedGameHoldsTimedWaitsButNotFrameWaits) {
    Log log;
    World world({});
    GameObject& o = world.CreateObject("o");
    world.Time().timeScale = 0;
    world.StartRoutine(o, NoteAfterSeconds(&log, 0.5f, "seconds"));
    world.StartRoutine(o, NoteAfterNextFrame(&log));
    // Two seconds of real steps, four times the timed wait, so only the zero time scale can be
    // holding it back.
    for (int frame = 0; frame < 120; ++frame)
        world.Step(STEP);
    EXPECT_EQ(log, (Log{"next frame"}));

    world.Time().timeScale = 1;
    // 29 steps make about 0.483 s, just short of the half second. The paused frames have added
    // nothing to the wait.
    for (int frame = 0; frame < 29; ++frame)
        world.Step(STEP);
    EXPECT_EQ(log.size(), 1u);
    world.Step(STEP); // thirty frames of 1/60 s make half a second
    EXPECT_EQ(log, (Log{"next frame", "seconds"}));
}

TEST(Frame, DecorationNeverShiftsTheGamesRandomNumbers) {
    constexpr int DRAWS = 200;
    std::vector<std::uint64_t> plain, decorated, decor, otherSeed;
    {
        World world({.seed = 1234});
        for (int i = 0; i < DRAWS; ++i)
            plain.push_back(world.GameRandom().NextU64());
    }
    {
        World world({.seed = 1234});
        for (int i = 0; i < DRAWS; ++i) {
            // Between two game numbers the decoration draws 0 to 3 values here and then one range,
            // an uneven amount. With a shared generator the game's sequence would shift from the
            // first pass on.
            for (int sparkle = 0; sparkle < i % 4; ++sparkle)
                decor.push_back(world.DecorRandom().NextU64());
            // The result is dropped: only the draw matters, and it covers the ranged call as well
            // as the raw one.
            world.DecorRandom().Range(0, 10);
            decorated.push_back(world.GameRandom().NextU64());
        }
    }
    {
        World world({.seed = 1235});
        for (int i = 0; i < DRAWS; ++i)
            otherSeed.push_back(world.GameRandom().NextU64());
    }
    EXPECT_EQ(plain, decorated);
    // Even a neighbouring seed has to give another sequence. Without this, a generator that
    // ignored its seed could pass the comparison above.
    EXPECT_NE(plain, otherSeed);
    // The decoration's generator is a sequence of its own, not the game's shifted along.
    EXPECT_EQ(std::find_first_of(decor.begin(), decor.end(), plain.begin(), plain.end()), decor.end());
    // The seed alone sets the game's numbers: it is the one named by the world's options.
    Random expected(1234);
    EXPECT_EQ(plain.front(), expected.NextU64());
}

// Counts how often it is asked for its quads.
class CountingSprite : public SpriteRenderer {
public:
    int collected = 0;
    void Collect(DrawContext& context) override {
        // Counted before the call goes on to the base class, so the sprite is still drawn as
        // usual.
        ++collected;
        SpriteRenderer::Collect(context);
    }
};

TEST(Frame, IdleObjectsCostNothingPerFrame) {
    World world({});
    int ticking = 0, idle = 0, inactive = 0, disabled = 0;
    world.CreateObject("ticking").AddComponent<Probe>(Tick::Update).onUpdate = [&](float) { ++ticking; };
    // A component that asked for no tick is never called, even though it overrides Update.
    world.CreateObject("idle").AddComponent<Probe>(Tick::None).onUpdate = [&](float) { ++idle; };
    // The component below sits on a child that is active itself. It has to stay silent because its
    // parent is off.
    GameObject& sleeper = world.CreateObject("sleeper");
    sleeper.SetActive(false);
    world.CreateObject("child", &sleeper).AddComponent<Probe>(Tick::Update).onUpdate = [&](float) { ++inactive; };
    auto& off = world.CreateObject("off").AddComponent<Probe>(Tick::Update);
    off.onUpdate = [&](float) { ++disabled; };
    // Switches off the component alone while its object stays active, the other way to be left out
    // of the update.
    off.SetEnabled(false);
    auto& sprite = world.CreateObject("sprite").AddComponent<CountingSprite>();
    sprite.m_Picture = "pictures/piece_0.png";

    constexpr int FRAMES = 10;
    for (int frame = 0; frame < FRAMES; ++frame)
        world.Step(STEP);
    EXPECT_EQ(ticking, FRAMES);
    EXPECT_EQ(idle, 0);
    EXPECT_EQ(inactive, 0);
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(sprite.collected, 0) << "headless, with no device, nothing is drawn";

    sleeper.SetActive(true);
    off.SetEnabled(true);
    world.Step(STEP); // they start in this frame and are updated from it on
    world.Step(STEP);
    // Both steps count, the one in which the component starts and the one after it. The ten frames
    // spent switched off are not made up for.
    EXPECT_EQ(inactive, 2);
    EXPECT_EQ(disabled, 2);

    FakeDevice device;
    world.SetRenderDevice(&device);
    world.Step(STEP);
    // One step with a device asks for the quads exactly once.
    EXPECT_EQ(sprite.collected, 1);
    sprite.Object().SetActive(false);
    world.Step(STEP);
    EXPECT_EQ(sprite.collected, 1);
    // The device was declared after the world and so is destroyed before it. Detaching it keeps
    // the world from holding a pointer to a device that is gone.
    world.SetRenderDevice(nullptr);
}

TEST(Frame, AnObjectMadeAndDestroyedInOneFrameNeverStarts) {
    Log log;
    World world({});
    world.CreateObject("spawner").AddComponent<Probe>(Tick::Update).onUpdate = [&](float) {
        // Limits the spawner to one spark, in the first frame. The later steps show that no call
        // reaches it afterwards.
        if (world.Time().frameCount != 1) return;
        GameObject& spark = world.CreateObject("spark");
        AddNoter(spark, log, "spark");
        world.Destroy(spark);
    };
    for (int frame = 0; frame < 3; ++frame)
        world.Step(STEP);
    // The spark is woken and enabled, then disabled and destroyed in pairs, but there is no
    // "spark.start": starting waits for a later point, and by then the object is already
    // destroyed.
    EXPECT_EQ(log, (Log{"spark.awake", "spark.enable", "spark.disable", "spark.destroy"}));
}

// What a poller that adds another poller needs; held apart so that the poller itself stays small.
struct Chain {
    // The pointers are borrowed from the test's locals. The flag is what keeps the poller from
    // adding another one in each frame.
    World* world = nullptr;
    GameObject* owner = nullptr;
    Log* log = nullptr;
    bool added = false;
};

TEST(Frame, APollerMayAddPollersWhilePolling) {
    Log log;
    World world({});
    GameObject& owner = world.CreateObject("online");
    Chain chain{&world, &owner, &log};
    world.AddFramePoller(
        [state = &chain] {
            if (!state->added) {
                state->added = true;
                Log* const notes = state->log;
                // Called from inside a running poller, so the world's pollers grow while they are
                // being gone through.
                state->world->AddFramePoller([notes] { notes->push_back("second"); }, *state->owner);
            }
            // The capture is read again after the addition, so this closure has to stay alive and
            // in place while a new poller is added.
            state->log->push_back("first");
        },
        owner);
    world.Step(STEP);
    world.Step(STEP);
    // The new poller is not called from within the addition but has its turn later in the same
    // frame, hence "first" before "second" already in the first step.
    EXPECT_EQ(log, (Log{"first", "second", "first", "second"}));
}

} // namespace
} // namespace wc::engine

namespace wc::engine {
namespace {

// Never ends by itself. It sleeps once per frame inside the routine step, so that this step has a
// known least duration to be measured.
Routine HoldTheFrame(std::chrono::milliseconds how) {
    for (;;) {
        co_await NextFrame{};
        std::this_thread::sleep_for(how);
    }
}

TEST(FrameProfile, AFrameThatWaitsInARoutineSaysSoAndNoClockIsReadWhileProfilingIsOff) {
    World world{World::Options{.seed = 1}};
    GameObject& root = world.CreateObject("root");
    world.StartRoutine(root, HoldTheFrame(std::chrono::milliseconds(20)));
    world.Step(STEP);
    world.Step(STEP);
    // The two steps above really slept in the routine, so a zero here means that the time was not
    // recorded, not that there was none.
    for (const double micros : world.LastFrameProfile().micros)
        EXPECT_EQ(micros, 0) << "profiling is off";
    world.SetProfiling(true);
    world.Step(STEP);
    const FrameProfile& profile = world.LastFrameProfile();
    // Profile values are in microseconds, so 20 ms is 20'000. Only a lower bound is checked, since
    // a sleep may last longer than asked but not shorter.
    EXPECT_GE(profile[FrameStage::Routines], 20'000);
    // Only the start of the text is compared because the measured figure changes from run to run.
    EXPECT_TRUE(world.LastFrameProfile().Slowest(1).starts_with("routines ")) << profile.Slowest(3);
}

TEST(FrameProfile, TheSlowestStepsComeFirstAndTiesKeepTheFrameOrder) {
    FrameProfile profile;
    profile[FrameStage::Draw] = 3'100;
    profile[FrameStage::Update] = 41'250;
    // Set after Draw but equal to it, so the expected "input" before "draw" comes from the order
    // of the stages and not from the order of assignment.
    profile[FrameStage::Input] = 3'100;
    // 41'250 microseconds are 41.25 ms, shown with one decimal as 41.2. The argument limits how
    // many stages are listed.
    EXPECT_EQ(profile.Slowest(3), "update 41.2 ms, input 3.1 ms, draw 3.1 ms");
    EXPECT_EQ(profile.Slowest(1), "update 41.2 ms");
}

} // namespace
} // namespace wc::engine
