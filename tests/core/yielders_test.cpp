// The shared waits.
#include "core/yielders.h"
#include "core_test_support.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace wc {
namespace {

// The routine notes the frame number after each of its two waits, writing through references that
// must stay valid until it has finished. One test compares the addresses of the shared waits; the
// other runs this routine and reads its notes.
engine::Routine TwoWaits(std::uint64_t& afterSeconds, std::uint64_t& afterEndOfFrame, const engine::World& world) {
    co_await Yielders::Get(0.1f);
    afterSeconds = world.Time().frameCount;
    co_await Yielders::EndOfFrame();
    afterEndOfFrame = world.Time().frameCount;
}

class YieldersTest : public testing::RunTest {};

TEST_F(YieldersTest, OneSharedWaitPerValue) {
    const engine::WaitSeconds& tenth = Yielders::Get(0.1f);
    EXPECT_EQ(&tenth, &Yielders::Get(0.1f));
    EXPECT_NE(&tenth, &Yielders::Get(0.2f));
    EXPECT_FLOAT_EQ(Yielders::Get(0.2f).seconds, 0.2f);
    EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
    EXPECT_FLOAT_EQ(Yielders::ExplosionStep().seconds, 0.05f);
    // At i = 100 the loop asks for 0.1 again. The reference taken at the top must still name the
    // same wait after all this growth.
    for (int i = 1; i <= 200; ++i)
        Yielders::Get(float(i) / 1000); // growing past its first room
    EXPECT_EQ(&tenth, &Yielders::Get(0.1f));
}

TEST_F(YieldersTest, RoutinesAwaitTheSharedWaits) {
    Load("Play", [](engine::World& w, engine::Scene&) { w.CreateObject("Board"); });
    std::uint64_t afterSeconds = 0;
    std::uint64_t afterEndOfFrame = 0;
    world.StartRoutine(Named("Board"), TwoWaits(afterSeconds, afterEndOfFrame, world));
    Steps(8);
    EXPECT_EQ(afterSeconds, 6u); // six frames of 1/60 s make a tenth
    // The end-of-frame wait resumes within the frame it began in, so the count is still six.
    EXPECT_EQ(afterEndOfFrame, 6u);
}

} // namespace
} // namespace wc
