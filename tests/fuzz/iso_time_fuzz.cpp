// Date-time texts come from the settings store and the cloud: any bytes must parse or be refused, never crash.
#include "engine/clock.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto time = wc::engine::ParseIsoTime(text)) {
        // What parses must print and parse back to the same instant (to the second).
        const auto again = wc::engine::ParseIsoTime(wc::engine::FormatIsoTime(*time));
        if (!again ||
            std::chrono::floor<std::chrono::seconds>(*again) != std::chrono::floor<std::chrono::seconds>(*time))
            __builtin_trap();
    }
    return 0;
}
