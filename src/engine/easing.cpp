/*
 * Looks up easing curves in one fixed table that ties each `Ease` value to its name and its
 * function. The table is indexed by the enum's value, so the two orders must match, and a
 * compile-time check holds them together. `ApplyEase` and `EaseName` go by value through
 * `EntryOf`, while `EaseFromName` searches by name. Nothing here keeps state between calls, so a
 * curve's result depends only on its arguments.
 */
#include "engine/easing.h"

#include <array>
#include <glm/gtx/easing.hpp>

namespace wc::engine {
namespace {

using Curve = float (*)(const float&);

// The first half runs the out curve, the second the in curve, each over half the way.
template <Curve OUT, Curve IN> float OutIn(const float& t) {
    // With the quadratic curves, t = 0.25 gives OUT(0.5) / 2 = 0.375 and t = 0.75 gives IN(0.5) /
    // 2 + 0.5 = 0.625. Both halves meet at 0.5.
    if (t < 0.5f) return OUT(2 * t) / 2;
    return IN(2 * t - 1) / 2 + 0.5f;
}

// The name is a view, not a copy. The table's names are string literals, so the views that
// `EaseName` hands out stay valid for the whole run.
struct EaseEntry {
    Ease ease;
    std::string_view name;
    Curve curve;
};

// In the order of `Ease`, so that a curve's entry is found by its value.
constexpr std::array<EaseEntry, EASE_COUNT> EASES{{
    {Ease::Linear, "linear", glm::linearInterpolation<float>},
    {Ease::InQuad, "easeInQuad", glm::quadraticEaseIn<float>},
    {Ease::OutQuad, "easeOutQuad", glm::quadraticEaseOut<float>},
    {Ease::InOutQuad, "easeInOutQuad", glm::quadraticEaseInOut<float>},
    {Ease::InCubic, "easeInCubic", glm::cubicEaseIn<float>},
    {Ease::OutCubic, "easeOutCubic", glm::cubicEaseOut<float>},
    {Ease::InOutCubic, "easeInOutCubic", glm::cubicEaseInOut<float>},
    {Ease::InQuart, "easeInQuart", glm::quarticEaseIn<float>},
    {Ease::OutQuart, "easeOutQuart", glm::quarticEaseOut<float>},
    {Ease::InOutQuart, "easeInOutQuart", glm::quarticEaseInOut<float>},
    {Ease::InQuint, "easeInQuint", glm::quinticEaseIn<float>},
    {Ease::OutQuint, "easeOutQuint", glm::quinticEaseOut<float>},
    {Ease::InOutQuint, "easeInOutQuint", glm::quinticEaseInOut<float>},
    {Ease::InSine, "easeInSine", glm::sineEaseIn<float>},
    {Ease::OutSine, "easeOutSine", glm::sineEaseOut<float>},
    {Ease::InOutSine, "easeInOutSine", glm::sineEaseInOut<float>},
    {Ease::InExpo, "easeInExpo", glm::exponentialEaseIn<float>},
    {Ease::OutExpo, "easeOutExpo", glm::exponentialEaseOut<float>},
    {Ease::InOutExpo, "easeInOutExpo", glm::exponentialEaseInOut<float>},
    {Ease::InCirc, "easeInCirc", glm::circularEaseIn<float>},
    {Ease::OutCirc, "easeOutCirc", glm::circularEaseOut<float>},
    {Ease::InOutCirc, "easeInOutCirc", glm::circularEaseInOut<float>},
    {Ease::InBack, "easeInBack", glm::backEaseIn<float>},
    {Ease::OutBack, "easeOutBack", glm::backEaseOut<float>},
    {Ease::InOutBack, "easeInOutBack", glm::backEaseInOut<float>},
    {Ease::InElastic, "easeInElastic", glm::elasticEaseIn<float>},
    {Ease::OutElastic, "easeOutElastic", glm::elasticEaseOut<float>},
    {Ease::InOutElastic, "easeInOutElastic", glm::elasticEaseInOut<float>},
    {Ease::InBounce, "easeInBounce", glm::bounceEaseIn<float>},
    {Ease::OutBounce, "easeOutBounce", glm::bounceEaseOut<float>},
    {Ease::InOutBounce, "easeInOutBounce", glm::bounceEaseInOut<float>},
    {Ease::OutInQuad, "easeOutInQuad", OutIn<glm::quadraticEaseOut<float>, glm::quadraticEaseIn<float>>},
    {Ease::OutInCubic, "easeOutInCubic", OutIn<glm::cubicEaseOut<float>, glm::cubicEaseIn<float>>},
    {Ease::OutInQuart, "easeOutInQuart", OutIn<glm::quarticEaseOut<float>, glm::quarticEaseIn<float>>},
    {Ease::OutInQuint, "easeOutInQuint", OutIn<glm::quinticEaseOut<float>, glm::quinticEaseIn<float>>},
    {Ease::OutInSine, "easeOutInSine", OutIn<glm::sineEaseOut<float>, glm::sineEaseIn<float>>},
    {Ease::OutInExpo, "easeOutInExpo", OutIn<glm::exponentialEaseOut<float>, glm::exponentialEaseIn<float>>},
    {Ease::OutInCirc, "easeOutInCirc", OutIn<glm::circularEaseOut<float>, glm::circularEaseIn<float>>},
    {Ease::OutInBack, "easeOutInBack", OutIn<glm::backEaseOut<float>, glm::backEaseIn<float>>},
}};

// Also catches a missing row: the array fills the gap at its end with zeroed entries, whose `ease`
// reads as `Linear` and so does not match their index. A row too many does not compile at all.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < EASES.size(); ++i)
        if (std::size_t(EASES[i].ease) != i) return false;
    return true;
}
// A curve added to `Ease` needs its row at the same position here. `EASE_COUNT` is taken from
// `OutInBack`, so a curve placed after that one must also move the count.
static_assert(InEnumOrder(), "the table of curves must follow the order of Ease");

// A value outside the enum, such as one cast from a number, falls back to the linear entry instead
// of reading past the table.
const EaseEntry& EntryOf(Ease ease) {
    const auto index = std::size_t(ease);
    return index < EASES.size() ? EASES[index] : EASES[0];
}

} // namespace

float ApplyEase(Ease ease, float t) {
    // The curves are only defined on [0, 1], and some (the exponential and elastic ones) stop a hair short of their
    // ends there: a tween must land exactly where it was sent, so the ends are pinned.
    if (!(t > 0)) return 0; // also not-a-number
    // The curve itself is called only for t strictly between 0 and 1, so an infinite t also ends
    // here.
    if (t >= 1) return 1;
    return EntryOf(ease).curve(t);
}

// The whole name must match, upper and lower case included: "easeInQuad" is found, "EaseInQuad" is
// not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& entry : EASES)
        if (entry.name == name) return entry.ease;
    return std::nullopt;
}

// An out-of-range value reads as "linear", the same curve `ApplyEase` would run for it.
std::string_view EaseName(Ease ease) {
    return EntryOf(ease).name;
}

} // namespace wc::engine
