/*
 * Pins down the easing curves from outside: a sweep by index over the whole enumeration checks the
 * rules that hold for every curve, then single curves are compared with values worked out by hand,
 * and last the name lookup is tried with strings it has to refuse. The sweep takes each name from
 * its curve and looks it up again, so the two directions must agree.
 */
#include "engine/easing.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace wc::engine {
namespace {

TEST(Easing, EveryCurveIsNamedStartsAtZeroAndEndsAtOne) {
    std::set<std::string_view> names;
    for (int i = 0; i < EASE_COUNT; ++i) {
        const auto ease = Ease(i);
        const std::string_view name = EaseName(ease);
        // The set refuses a name it already holds, so second is false for a repeat.
        EXPECT_TRUE(names.insert(name).second) << "two curves named " << name;
        EXPECT_EQ(EaseFromName(name), ease) << name;
        EXPECT_TRUE(name == "linear" || name.starts_with("easeIn") || name.starts_with("easeOut")) << name;
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << name;
        // Outside [0, 1] a curve holds its ends instead of running off.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << name;
        EXPECT_EQ(ApplyEase(ease, 2.0f), 1.0f) << name;
        const float middle = ApplyEase(ease, 0.5f);
        EXPECT_GT(middle, -0.5f) << name;
        EXPECT_LT(middle, 1.5f) << name;
    }
}

TEST(Easing, CurvesHaveTheirShapes) {
    EXPECT_FLOAT_EQ(ApplyEase(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InQuad, 0.5f), 0.25f);
    // Out mirrors in: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ApplyEase(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);  // winds back before it goes
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f); // overshoots and settles
    EXPECT_FLOAT_EQ(ApplyEase(Ease::OutBounce, 0.5f) + ApplyEase(Ease::InBounce, 0.5f), 1.0f);
}

TEST(Easing, UnknownNamesAnswerNone) {
    // The lookup is exact: case, a trailing space and a bare prefix each make it fail.
    for (const std::string_view name : {"", "Linear", "easeinquad", "easeInQuad ", "easeSideways", "easeIn", "ease"})
        EXPECT_FALSE(EaseFromName(name).has_value()) << '"' << name << '"';
    EXPECT_EQ(EaseFromName("easeInOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(EaseFromName("easeOutElastic"), Ease::OutElastic);
}

} // namespace
} // namespace wc::engine
