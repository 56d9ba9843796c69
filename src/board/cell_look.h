#pragma once
// The pictures of the floors, the checkerboard, the lock layers and the fixtures: the cell and fixture templates'
// data, made by the scene builder and shared by the board.
#include "board/cell_types.h"

#include <array>
#include <string>
#include <vector>

namespace wc {

struct CellLook {
    std::array<std::string, CELL_TYPE_COUNT> m_CellSprites; // floor pictures by floor value ("" for none)
    std::vector<std::string> m_EventPathSprite;             // grass-path variants, one drawn at random per cell
    std::array<std::string, 2> m_SpriteList;                // the checkerboard: even and odd squares
    std::string m_NetLockSprite;                            // the net of a WIRE_LOCK
    std::string m_LockSprite;                               // what other lock kinds show
};

} // namespace wc
