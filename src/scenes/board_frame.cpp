#include "scenes/board_frame.h"

#include "board/cell.h"
#include "board/level_info.h"
#include "scenes/hud_bars.h"

#include <algorithm>
#include <limits>

namespace wc {

namespace {

// The border's pictures reach 10 of their 16 pixels past a cell's edge, and are an eighth of a cell high.
constexpr float BORDER_REACH = Board::m_CellSize / 8 * 10 / 16;
constexpr glm::vec2 ROOM_CENTRE{0, (hud::BOARD_ROOM_TOP + hud::BOARD_ROOM_BOTTOM) / 2};

// The tallest and widest board a level may have fits the room as it stands, on every window.
constexpr float LARGEST_BOARD = LevelInfo::MAX_SIDE * Board::m_CellSize + 2 * BORDER_REACH;
static_assert(LARGEST_BOARD <= hud::BOARD_ROOM_TOP - hud::BOARD_ROOM_BOTTOM);
static_assert(LARGEST_BOARD <= 2 * hud::BOARD_ROOM_HALF_WIDTH);

} // namespace

BoardBounds BoundsOf(const Board& board) {
    constexpr float BIG = std::numeric_limits<float>::max();
    glm::vec2 lo{BIG}, hi{-BIG};
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            const Cell* cell = board.GetCellByRowAndColumn(row, col);
            if (!cell || cell->IsInvalid()) continue;
            const glm::vec3 centre = cell->Object().Position();
            lo = glm::min(lo, glm::vec2(centre) - Board::m_CellSize / 2);
            hi = glm::max(hi, glm::vec2(centre) + Board::m_CellSize / 2);
        }
    if (lo.x > hi.x) return {};
    return {lo - BORDER_REACH, hi + BORDER_REACH};
}

glm::vec2 ScreenFor(const BoardBounds& bounds) {
    // A world point shows where the display's point of the same value less the camera's position shows.
    return (bounds.lo + bounds.hi) / 2.f - ROOM_CENTRE;
}

void BoardFrame::Start() {
    const Board* board = m_Board.Get();
    if (!board) return;
    const glm::vec2 at = ScreenFor(BoundsOf(*board));
    Object().SetPosition({at.x, at.y, Object().Position().z});
}

} // namespace wc
