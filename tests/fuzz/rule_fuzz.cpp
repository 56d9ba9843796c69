// Drop-rule files come from the archive and the cloud: any text must read without a crash, and every draw after it
// must give a piece the board can place.
#include "board/drop_rule.h"
#include "engine/random.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wc::DropRule rules;
    rules.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    wc::engine::Random random(size);
    for (int draw = 0; draw < 8; ++draw) {
        wc::TileType kind = wc::TileType::COLOR;
        int colour = 0;
        rules.GetDropTileByRule(kind, colour, draw % 3, draw % 2 == 0, draw % 2, draw, random);
        const bool placeable = (kind == wc::TileType::COLOR && colour >= 0 && colour < wc::COLOUR_COUNT) ||
                               kind == wc::TileType::CREAMCAKE_3 || kind == wc::TileType::CHOCOLATE_BALL ||
                               kind == wc::TileType::FAIRY;
        if (!placeable) __builtin_trap();
    }
    return 0;
}
