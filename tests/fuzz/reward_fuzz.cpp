// The challenge's reward text comes from the cloud: any bytes must parse to a reward or be refused, never crash,
// and what parses must be exactly a kind, a dash and a whole number that fits.
#include "screens/ui_panel_result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto reward = wc::UIPanelResult::ParseChallengeReward(text);
    if (!reward) return 0;
    if (reward->amount < 0 || reward->booster < 0 || reward->booster > 4) __builtin_trap();
    // Printed in its one form, it reads back the same (leading zeros are the only other spelling of a number).
    const std::string kind = reward->booster == 0 ? "COIN" : "BOOST" + std::to_string(reward->booster);
    const auto again = wc::UIPanelResult::ParseChallengeReward(kind + "-" + std::to_string(reward->amount));
    if (!again || again->booster != reward->booster || again->amount != reward->amount) __builtin_trap();
    return 0;
}
