#pragma once
// The pictures of the fixtures that stand on cells: the fixture templates' data.
#include <array>
#include <string>

namespace wc {

struct FixtureLook {
    std::array<std::string, 2> m_SpriteTeleList;    // portal: exit, entrance
    std::array<std::string, 3> m_BeltSprites;       // conveyor: two bends and the straight belt
    std::array<std::string, 3> m_StartBoostSprites; // start-boost markers, by type 1 to 3
    std::string m_ArrowSprite;                      // a start-boost marker's arrow, pointing right
    std::string m_SpawnerSprite, m_SaveZoneSprite;
    std::array<std::string, 4> m_FishSprites;   // a fish of 1 by 1, n by n, two cells and six cells
    std::array<std::string, 3> m_BorderSprites; // a border end: closing an outer corner, an inner turn, straight on
};

} // namespace wc
