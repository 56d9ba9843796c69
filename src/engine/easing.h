#pragma once
// Easing curves: how a tween spends its time between its start and its end.
//
// Each curve maps the share of time gone, 0 to 1, onto the share of the way gone, starting at exactly 0 and ending
// at exactly 1 (back and elastic curves overshoot in between). Tweens ease with them; level and scene data name
// them as tweening tools usually do ("linear", "easeInQuad", "easeOutBounce"), so a designer's word reads as-is.
#include <cstdint>
#include <optional>
#include <string_view>

namespace wc::engine {

enum class Ease : std::uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    // Out then in: fast at both ends, a pause halfway.
    OutInQuad,
    OutInCubic,
    OutInQuart,
    OutInQuint,
    OutInSine,
    OutInExpo,
    OutInCirc,
    OutInBack,
};

// How many curves there are.
inline constexpr int EASE_COUNT = int(Ease::OutInBack) + 1;

// The share of the way gone at share of time `t` (held to [0, 1]).
float ApplyEase(Ease ease, float t);
// The curve of that name ("linear", "easeInQuad", ...), or none.
std::optional<Ease> EaseFromName(std::string_view name);
// The name of the curve, as `EaseFromName` reads it.
std::string_view EaseName(Ease ease);

} // namespace wc::engine
