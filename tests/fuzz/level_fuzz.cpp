// Level documents come from the archive, the cloud and the editor: any bytes must be read or refused whole, never
// crash, and what is read must write and read back to the same level.
#include "board/level_info.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto level = wc::LevelInfo::LoadFromJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!level) return 0;
    if (level->Problem()) __builtin_trap();
    const auto again = wc::LevelInfo::LoadFromJson(level->ToJson());
    if (!again || !(*again == *level)) __builtin_trap();
    return 0;
}
