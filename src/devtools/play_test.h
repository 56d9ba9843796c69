#pragma once
// The play test: the open level played over and over by a greedy automatic player, with the moves each run needed
// shown on a small dashboard, so that a designer sees how hard a level is before a player does.
//
// The level editor's play-test button sets the play-test request (`GameManager::RequestPlaytest`) and opens the play
// scene; the board, starting with the request set, turns to play-test mode (the presentation cut short, no hints, no
// end-of-level check) and starts `PlayTesting` on itself. Each run is played by `AutoplayUntilWin` until the level's
// goals are met or a hundred moves have been made; the level is then loaded again for the next run. All of it runs
// on the board's own object, so it ends with the board, and it interleaves with the board's routines only at waits.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wc {

class Board;
class Cell;

// The runs of one play test.
inline constexpr int PLAYTEST_RUNS = 100;
// The moves after which the automatic player gives a run up: such a run counts as this many moves.
inline constexpr int AUTOPLAY_MAX_MOVES = 100;

// One run's outcome: the play test writes only the moves; the score and the completion stay 0 and false.
struct TestResult {
    int moves = 0;
    int score = 0;
    bool completed = false;
};

// The running figures of a play test: how many runs, the fewest and the most moves a run needed, and their sum.
struct PlaytestStats {
    int runs = 0;
    int smallest = AUTOPLAY_MAX_MOVES;
    int largest = 0;
    int sum = 0;

    // Counts one more run of `moves` moves.
    void Add(int moves);
    // The dashboard's text: the run count, the fewest, the most and the average moves (a whole number, rounded
    // down), each on a line of its own ended by a carriage return and a line feed.
    std::string Text() const;
};

// The panel that shows a play test's figures. It keeps the text as given and shows each of its lines on a text
// element of its own, from the top; lines beyond the elements are kept but not shown. The scene builds the panel,
// hidden, and gives the board its dashboard.
class TestingDashboard : public engine::Component {
public:
    explicit TestingDashboard(std::vector<engine::Handle<engine::TextRenderer>> text) : m_Text(std::move(text)) {}
    // Shows `s`.
    void SetText(std::string s);
    // What the dashboard shows now.
    const std::string& Text() const { return m_Shown; }

    // The text elements it writes to, one a line.
    std::vector<engine::Handle<engine::TextRenderer>> m_Text;

private:
    std::string m_Shown;
};

// What a play test runs, and what it tells as it goes. The level editor's play test takes the defaults; the
// developers' program asks for a number of runs and follows each.
struct PlaytestOptions {
    int runs = PLAYTEST_RUNS;
    // Called after each run, before the level is loaded again: the run's result; the goal keeper still holds it.
    std::function<void(const TestResult&)> onRun;
    // Called once the last run has been counted, with the figures the dashboard shows.
    std::function<void(const PlaytestStats&)> onEnd;
};

// The play test's routine on the board: shows the dashboard, then plays the runs one after another, two frames and
// a reload of the level between them, and shows the figures after each.
engine::Routine PlayTesting(Board& board, PlaytestOptions options = {});
// Plays one run: a move at a time, each the automatic player's choice played through the whole move pipeline, until
// the goals are met (the moves made go into `result`) or the hundredth move has been made (100 goes there). A move
// for which no swap is found still counts, and the next one follows at once.
engine::Routine AutoplayUntilWin(Board& board, TestResult& result);
// Loads the level to play again, from the scene-to-scene values, on the same board.
void ResetLevel(Board& board);

// The swap the automatic player makes now, the cell scanned first and then its neighbour; none when no swap makes a
// formation or a combo. The scan takes the rows from the bottom up, each from the left, and each cell's neighbours
// left, up, right and down; the first combo pair found is taken at once, otherwise the swap whose formations are
// worth most to the goal (`GetFormationScore`), the first found of equals. Pieces the player could not swap (a net,
// an obstacle) are passed over. Clears the board's formation marks first, and leaves those its searches set.
std::optional<std::pair<Cell*, Cell*>> ChooseAutoplaySwap(Board& board);

} // namespace wc
