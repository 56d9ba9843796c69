#pragma once
// The game's own board in a headless world, for the figures that measure a level rather than the plain board of
// `board.h`: a play scene holding a `Board` with plain pictures (nothing is drawn headless), and level 1's document
// and drop rules as the game reads them, from the level archive in the content folder.
#include "board/board.h"
#include "board/cell_look.h"
#include "board/fixture_look.h"
#include "board/tile_look.h"
#include "engine/world.h"

#include <memory>
#include <optional>
#include <string>

namespace wc::bench {

// The level measured: the first one a player meets.
constexpr int MEASURED_LEVEL = 1;

class LevelBoard {
public:
    // The measured level read from the level archive beside the program and its board built once; none, with the
    // reason in `why`, when the archive has no such level or the reader refuses it. `argv0` is the program's own
    // path, which the content's file system asks for.
    static std::unique_ptr<LevelBoard> Open(const char* argv0, std::string& why);
    LevelBoard(const LevelBoard&) = delete;
    LevelBoard& operator=(const LevelBoard&) = delete;

    // Builds the level's board from its document as a load does: parsed, readied for play, the last level taken
    // down, the board built and its border drawn. Answers false, and builds nothing, when the reader refuses it.
    bool Build();
    // Advances the world by `frames` frames of 1/60 s.
    void Step(int frames);
    // The level's document, as read from the archive.
    const std::string& Document() const { return m_Document; }
    // What stands on the board, for a figure's name: "level 1, 7x7, 45 pieces".
    std::string Describe() const;

private:
    // A world at seed 1 with the play scene loaded and its board started (on the random board that a run with no
    // game manager plays), and the level's drop rules in place.
    LevelBoard(std::string document, const std::optional<std::string>& rules);

    std::string m_Document;
    // The pictures outlive the world: its objects point at them until they go.
    TileLook m_TileLook;
    CellLook m_CellLook;
    FixtureLook m_FixtureLook;
    engine::World m_World{{.seed = 1, .headless = true}};
    Board* m_Board = nullptr;
};

} // namespace wc::bench
