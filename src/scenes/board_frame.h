#pragma once
// Frames the board on the play screen. The board stands where its level puts it in the world; the view comes to it.
// `BoardFrame` moves the play scene's screen object, which carries the camera and everything the display shows in
// world units (the background, the moves box, the order box and the guest, the ribbons), so that the board's playable
// cells, border included, stand centred in the room the head-up display leaves between the score bar and the booster
// bar. The display's canvas is drawn apart from the camera, so it keeps its place on the screen too. The room is in
// the design's units, which every window shape shows whole, so one framing serves every window.
#include "board/board.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec2.hpp>

namespace wc {

// The world rectangle the board's playable cells and their border cover: its lower left and upper right corners.
struct BoardBounds {
    glm::vec2 lo{0}, hi{0};
};

// What the playable cells of `board` cover, border included; nothing (both corners at 0) for a board of no cell.
BoardBounds BoundsOf(const Board& board);

// Where the screen stands (and with it the camera) so that `bounds` sit centred in the display's room for the board.
glm::vec2 ScreenFor(const BoardBounds& bounds);

class BoardFrame : public engine::Component {
public:
    explicit BoardFrame(engine::Handle<Board> board) : m_Board(std::move(board)) {}
    // Frames the board its scene has just built: the board builds its level when it starts, before this does.
    void Start() override;

private:
    engine::Handle<Board> m_Board;
};

} // namespace wc
