#pragma once
// One flight to a goal, counted in the board's `FishFlying` from take-off until it lands or is stopped on the way:
// the end test waits while any is counted, so a flight that never lands must not stay counted.
#include "board/board.h"
#include "core/game_manager.h"
#include "engine/handle.h"

namespace wc {

class GoalFlight {
public:
    GoalFlight() {
        GameManager* gm = GameManager::Instance();
        if (Board* board = gm ? gm->BoardInstance() : nullptr) {
            board->FishFlying(board->FishFlying() + 1);
            m_Board = board->HandleOf(board);
        }
    }
    ~GoalFlight() { Land(); }
    GoalFlight(const GoalFlight&) = delete;
    GoalFlight& operator=(const GoalFlight&) = delete;

    // The flight has ended: counted out once.
    void Land() {
        if (Board* board = m_Board.Get()) board->FishFlying(board->FishFlying() - 1);
        m_Board = {};
    }
    // Whether the board plays its flights at once (the play test).
    static bool InPlaytest() {
        GameManager* gm = GameManager::Instance();
        const Board* board = gm ? gm->BoardInstance() : nullptr;
        return board && board->IsPlaytest();
    }

private:
    engine::Handle<Board> m_Board;
};

} // namespace wc
