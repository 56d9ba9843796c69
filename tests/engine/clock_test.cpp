/*
 * Checks the conversion between time points and ISO text, and the clocks that supply the time.
 * Formatting and parsing are tested apart and then against each other, with expected values built
 * by At rather than by the parser. The manual clock is compared for exact equality, since a small
 * error in each frame would add up over a long run. The system clock can only be held between two
 * readings of the machine's own.
 */
#include "engine/clock.h"

#include <array>
#include <chrono>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace wc::engine {
namespace {

using namespace std::chrono;
using namespace std::string_view_literals;

// Builds a UTC time from calendar fields, midnight by default. The fields are not checked, so
// callers must pass a real date.
system_clock::time_point At(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days(year(y) / month(mo) / day(d)) + hours(h) + minutes(mi) + seconds(s);
}

TEST(IsoTime, FormatsUtcToTheWholeSecond) {
    EXPECT_EQ(FormatIsoTime(At(2026, 12, 29, 18, 11, 29)), "2026-12-29T18:11:29Z");
    // The fraction is cut off, not rounded: 29.999 seconds still prints as 29.
    EXPECT_EQ(FormatIsoTime(At(2026, 12, 29, 18, 11, 29) + milliseconds(999)), "2026-12-29T18:11:29Z");
    EXPECT_EQ(FormatIsoTime(At(1970, 1, 1)), "1970-01-01T00:00:00Z");
    // Before 1970 the second is still floored, not rounded towards the epoch.
    EXPECT_EQ(FormatIsoTime(At(1969, 12, 31, 23, 59, 59) + milliseconds(500)), "1969-12-31T23:59:59Z");
}

TEST(IsoTime, ParsesTheFormsItAccepts) {
    struct Case {
        std::string_view text;
        system_clock::time_point expected;
    };
    // An offset is subtracted to reach UTC: 20:11:29+02:00 is 18:11:29, 13:41:29-04:30 is 18:11:29
    // too, and 01:00 on the 30th at +07:00 falls back to 18:00 on the 29th. A bare date means
    // midnight, and 29 February is accepted in the leap year 2028.
    const std::array<Case, 8> cases{{
        {"2026-12-29T18:11:29Z", At(2026, 12, 29, 18, 11, 29)},
        {"2026-12-29T18:11:29.250Z", At(2026, 12, 29, 18, 11, 29) + milliseconds(250)},
        {"2026-12-29T18:11:29.5Z", At(2026, 12, 29, 18, 11, 29) + milliseconds(500)},
        {"2026-12-29T20:11:29+02:00", At(2026, 12, 29, 18, 11, 29)},
        {"2026-12-29T13:41:29-04:30", At(2026, 12, 29, 18, 11, 29)},
        {"2026-12-30T01:00:00+07:00", At(2026, 12, 29, 18, 0, 0)},
        {"2026-12-29", At(2026, 12, 29)},
        {"2028-02-29", At(2028, 2, 29)},
    }};
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIsoTime(c.text), std::optional(c.expected)) << c.text;
    }
}

TEST(IsoTime, RefusesEverythingElse) {
    // Mostly near misses of accepted forms: a field one past its range, 29 February in a common
    // year, a time without a zone, text after the end. The last entry needs the sv suffix, because
    // a plain literal would end at the embedded null and merely repeat the entry without a zone.
    constexpr std::array<std::string_view, 26> bad{
        "",
        "garbage",
        "2026",
        "2026-12",
        "2026-13-01",
        "2026-00-10",
        "2026-02-30",
        "2027-02-29",
        "2026-12-32",
        "2026-12-29T",
        "2026-12-29T18:11",
        "2026-12-29T18:11:29",
        "2026-12-29T24:00:00Z",
        "2026-12-29T18:60:00Z",
        "2026-12-29T18:11:60Z",
        "2026-12-29T18:11:29.Z",
        "2026-12-29T18:11:29Zjunk",
        "2026-12-29junk",
        "2026-12-29 18:11:29Z",
        "2026-12-29T18:11:29+0200",
        "2026-12-29T18:11:29+24:00",
        "2026-12-29T18:11:29+02:60",
        "2026-12-29T18:11:29+02:00Z",
        "+026-12-29",
        "2026-1a-29",
        "2026-12-29T18:11:29\0Z"sv,
    };
    for (const std::string_view text : bad)
        EXPECT_FALSE(ParseIsoTime(text).has_value()) << text;
    // Year 1 is valid text; where a time point cannot hold it, it is refused rather than wrapped round.
    const auto ancient = ParseIsoTime("0001-01-01T00:00:00Z");
    // A signed 64-bit count of nanoseconds reaches only about 292 years either side of 1970, so
    // year 1 does not fit; with coarser ticks it does and must parse.
    if constexpr (std::is_same_v<system_clock::duration, nanoseconds>)
        EXPECT_FALSE(ancient.has_value());
    else
        EXPECT_EQ(ancient, std::optional(system_clock::time_point(sys_days(year(1) / 1 / 1))));
}

TEST(IsoTime, RoundTrips) {
    // A whole second is used because formatting drops fractions, which could not come back.
    const auto time = At(2031, 7, 4, 9, 5, 3);
    EXPECT_EQ(ParseIsoTime(FormatIsoTime(time)), time);
    for (const std::string_view text : {"2026-01-01T00:00:00Z", "2099-12-31T23:59:59Z", "1999-02-28T12:30:01Z"}) {
        const auto parsed = ParseIsoTime(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(FormatIsoTime(parsed.value_or(system_clock::time_point{})), text);
    }
}

// A sixtieth of a second is 16,666,666.67 nanoseconds. Cutting each frame to whole nanoseconds
// would lose 40 of them a second and 144,000 over the hour's 216,000 frames, so the clock has to
// carry the remainder from step to step.
TEST(ManualClock, SixtyFramesOfASixtiethMakeExactlyOneSecond) {
    const auto start = At(2026, 12, 29, 18, 11, 29);
    ManualClock clock(start);
    EXPECT_EQ(clock.Now(), start);
    for (int i = 0; i < 60; ++i)
        clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), start + seconds(1));
    // An hour of frames stays exact too.
    for (int i = 0; i < 60 * 60 * 60; ++i)
        clock.Advance(1.0 / 60.0);
    EXPECT_EQ(clock.Now(), start + hours(1) + seconds(1));
}

TEST(ManualClock, SetJumpsAndBadStepsAreIgnored) {
    ManualClock clock(At(2026, 1, 1));
    clock.Set(At(2027, 3, 4, 5, 6, 7));
    EXPECT_EQ(clock.Now(), At(2027, 3, 4, 5, 6, 7));
    // A finite negative step is applied and turns the clock back: 5:06:07 less 1.5 s is 5:06:05.5.
    clock.Advance(-1.5);
    EXPECT_EQ(clock.Now(), At(2027, 3, 4, 5, 6, 5) + milliseconds(500));
    // Steps that are not finite, or too large for a time point to hold such as 1e300, leave the
    // time where it was.
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), At(2027, 3, 4, 5, 6, 5) + milliseconds(500));
    clock.Advance(1e300);
    EXPECT_EQ(clock.Now(), At(2027, 3, 4, 5, 6, 5) + milliseconds(500));
}

TEST(SystemClock, FollowsTheMachine) {
    const SystemClock clock;
    // The order matters: one reading before and one after enclose the clock's own, so no tolerance
    // is needed as long as the machine's time is not set back in between.
    const auto before = system_clock::now();
    const auto now = clock.Now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, system_clock::now());
}

} // namespace
} // namespace wc::engine
