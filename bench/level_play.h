#pragma once
// Level 1 played as the play test plays it, for the figures that time moves: the board of `level_board.h` started in
// play-test mode (presentation cut short), with the game manager and the goal keeper beside it, so that moves count
// down and every piece takes its play-test path, and moves picked at random among the legal ones.
#include "level_board.h"

#include <memory>
#include <string>

namespace wc {
class Board;
class MissionManager;
namespace platform {
class Content;
class SettingsStore;
} // namespace platform
} // namespace wc

namespace wc::bench {

class LevelPlay {
public:
    // The measured level opened in play-test mode and built for a first run; none, with the reason in `why`, when
    // the level board cannot be opened. `argv0` is the program's own path, which the content's file system asks for.
    static std::unique_ptr<LevelPlay> Open(const char* argv0, std::string& why);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    // Builds the level afresh, with all its moves to play.
    void NewRun();
    // Whether the level has moves left and a legal move to play.
    bool CanPlay();
    // Plays one random legal move through the move pipeline, stepping 1/60 s frames until the board takes moves
    // again; answers the frames it took, 0 when there was no legal move.
    int PlayMove();
    // Moves of a whole run of the level.
    int MovesPerRun() const { return m_Moves; }
    // What stands on the board, for a figure's name.
    std::string Describe() const { return m_Level->Describe(); }

private:
    LevelPlay() = default;

    // Declared first, so that they outlive the world of the level board, whose game manager points at them.
    std::unique_ptr<platform::SettingsStore> m_Store;
    std::unique_ptr<platform::Content> m_Content;
    std::unique_ptr<LevelBoard> m_Level;
    Board* m_Board = nullptr;
    MissionManager* m_Goals = nullptr;
    LevelInfo m_Info; // the measured level, readied for play
    int m_Moves = 0;
    bool m_WasPlaytest = false;
};

} // namespace wc::bench
