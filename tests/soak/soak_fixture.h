#pragma once
// A headless play scene in play-test mode with the game manager and the goal keeper, reading the levels from the
// level folder as the game reads them, where moves are picked at random among the legal ones and played through the
// real move pipeline, and the board's invariants are checked once it takes moves again.
#include "board/board.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "tests/board/board_fixture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wc {
class MissionManager;
}

namespace wc::testing {

// A level file of the level folder: main level n, or event level n.
struct LevelFile {
    int number = 0;
    bool isEvent = false;
    // "7" or "ev_2": the level's asset name.
    std::string Name() const;
};

// Every level of the level folder, main levels first, each in the order of its number.
std::vector<LevelFile> LevelFiles();

class SoakFixture : public BoardFixture {
protected:
    SoakFixture();
    ~SoakFixture() override;
    SoakFixture(const SoakFixture&) = delete;
    SoakFixture& operator=(const SoakFixture&) = delete;

    // Loads the level through the board, as the game loads it, and steps until the board takes moves (a board dealt
    // without a legal move reshuffles first). Answers whether a legal move is left.
    bool LoadLevel(const LevelFile& level);
    // Whether the last load reshuffled before the board took moves: the lines its deal made then cleared themselves,
    // breaking what stood on them, so the load's objects are not those of the level as drawn.
    bool ShuffledAtLoad() const { return m_ShuffledAtLoad; }
    // Steps at 1/60 s until the board takes moves, no move or reshuffle holding it; answers false when it still does
    // not after a minute of game time. Sets `shuffled` when a reshuffle held it.
    bool StepUntilTheBoardTakesMoves(bool* shuffled = nullptr);
    // Every neighbour pair of movable pieces whose swap the board accepts, each pair once.
    std::vector<std::pair<Cell*, Cell*>> LegalMoves();
    // Starts the swap of the two cells through the move pipeline and steps at 1/60 s until the board takes moves
    // again; answers false when it still has not after a minute of game time.
    bool PlayMove(Cell& a, Cell& b);
    // Arms the booster, gives the player one, and uses it on the cell as a tap would; steps until the use ends.
    // Answers false when it has not after a minute of game time.
    bool UseBooster(BoosterType type, Cell& cell);
    // How many objects are active in the loaded scenes: pooled ones count while out of their pools.
    std::size_t ActiveObjects() const;
    // Every piece out of its pool, in the loaded scenes.
    std::vector<const Tile*> ActivePieces() const;
    // What is wrong with the board at rest, one line each; empty when every invariant holds.
    std::vector<std::string> BrokenInvariants();
    // The board as rows of letters: "BOPGRY" plain pieces of colours 0 to 5, '.' another colour, '#' a hole, '_' an
    // empty cell, '*' a piece of another kind.
    std::vector<std::string> Rows();
    // Whether the goal keeper has moves left for the level.
    bool MovesLeft() const;

    std::filesystem::path m_Dir;
    bool m_ShuffledAtLoad = false;
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    MissionManager* m_Mission = nullptr;
};

// Every neighbour pair of movable pieces whose swap `board` accepts, each pair once.
std::vector<std::pair<Cell*, Cell*>> LegalMoves(Board& board);
// A random plain piece of `board` becomes a striped, wrapped or bomb piece.
void MakeSpecial(Board& board, engine::Random& random);
// Every piece out of its pool, in the loaded scenes of `world`.
std::vector<const Tile*> ActivePieces(const engine::World& world);
// What is wrong with `board` at rest in `world`, one line each; empty when every invariant holds.
std::vector<std::string> BrokenInvariants(Board& board, const engine::World& world);

// A whole number from the environment, or `fallback` when the variable is unset or not a number.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback);

} // namespace wc::testing
