/*
 * Ranks the swaps open on a board by trying each one on paper, then plays down that ranking
 * through the driver. The ranking works on the state JSON alone and never alters it: a swap is
 * judged by looking up colours as if its two pieces had changed places. Playing reads the state
 * once, ranks it, and goes down the list until a swap costs a move or ends the level.
 */
#include "tests/driver/greedy_player.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace wc::test {

using nlohmann::json;

namespace {

constexpr int FAIRY = 22;
constexpr int BOMB = 5;
constexpr double COMBO_SCORE = 100;      // a bomb or two specials: swapped before any line
constexpr double GOAL_CELL_SCORE = 3;    // each cell of a line over a cookie, ice or a fairy's way down
constexpr double WANTED_SCORE = 1.5;     // each piece of a line of a colour still ordered
constexpr double LOWER_ROW_SCORE = 0.05; // of two equal swaps the lower one, whose cascade reaches further

// Floors whose hit serves a goal: cookies and the three layers of ice.
bool GoalFloor(int floor) {
    return floor == 2 || floor == 3 || floor == 5 || floor == 6 || floor == 13;
}

} // namespace

std::vector<std::array<int, 4>> RankedSwaps(const json& state) {
    const json& board = state["board"];
    const int width = board["m_Width"].get<int>(), height = board["m_Height"].get<int>();
    std::map<int, int> wanted;
    // An order with nothing left is dropped. Scoring asks only whether a colour is here, not how
    // many pieces it still needs.
    for (const auto& order : state["orders"])
        if (order[1].get<int>() > 0) wanted[order[0].get<int>()] = order[1].get<int>();
    const auto index = [width](int row, int col) { return row * width + col; };
    const auto inside = [&](int row, int col) { return row >= 0 && row < height && col >= 0 && col < width; };
    const auto type = [&](int row, int col) { return board["m_TileType"][index(row, col)].get<int>(); };
    const auto movable = [&](int row, int col) {
        const int i = index(row, col);
        return board["m_CellType"][i] != 0 && board["m_UpperTileType"][i] != 1 && type(row, col) >= 1 &&
               type(row, col) <= BOMB;
    };
    std::set<int> underFairy;
    // With a width of 9, a fairy at index 20 stands at row 2, column 2, so the cells 29, 38 and so
    // on down to the bottom row are added.
    for (int i = 0; i < width * height; ++i)
        if (board["m_TileType"][i] == FAIRY)
            for (int row = i / width + 1; row < height; ++row)
                underFairy.insert(index(row, i % width));
    std::vector<std::pair<double, std::array<int, 4>>> scored;
    // Looking only right and down meets each pair of neighbours once.
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col)
            for (const auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const std::array<int, 4> swap{row, col, row + dr, col + dc};
                if (!inside(swap[2], swap[3]) || !movable(row, col) || !movable(swap[2], swap[3])) continue;
                const int a = type(row, col), b = type(swap[2], swap[3]);
                // Pairs taken here get no line score and no row bonus, so they tie at 100 and the
                // sort places them by position.
                if (a == BOMB || b == BOMB || (a > 1 && b > 1)) {
                    scored.push_back({COMBO_SCORE, swap});
                    continue;
                }
                // The colour that stands on a cell once the two pieces have traded places.
                const auto colour = [&](int r, int c) {
                    if (r == swap[0] && c == swap[1])
                        std::tie(r, c) = std::pair{swap[2], swap[3]};
                    else if (r == swap[2] && c == swap[3])
                        std::tie(r, c) = std::pair{swap[0], swap[1]};
                    // The bounds test must come first: with a width of 9, row 2 column 9 would
                    // otherwise read index 27, the start of row 3.
                    if (!inside(r, c) || !movable(r, c) || type(r, c) == BOMB) return -1;
                    return board["m_TileColor"][index(r, c)].get<int>();
                };
                double score = 0;
                for (const auto [r, c] : {std::pair{swap[0], swap[1]}, std::pair{swap[2], swap[3]}}) {
                    const int own = colour(r, c);
                    // Cells beyond the edge also give -1, so walking on with an own colour of -1
                    // would never stop.
                    if (own < 0) continue;
                    for (const auto [sr, sc] : {std::pair{0, 1}, std::pair{1, 0}}) {
                        std::vector<int> line{index(r, c)};
                        for (int step = 1; colour(r + sr * step, c + sc * step) == own; ++step)
                            line.push_back(index(r + sr * step, c + sc * step));
                        for (int step = 1; colour(r - sr * step, c - sc * step) == own; ++step)
                            line.push_back(index(r - sr * step, c - sc * step));
                        if (line.size() < 3) continue;
                        // Three in a line give 1, four give 8 and five give 12.
                        score += line.size() > 3 ? 4.0 * double(line.size() - 2) : 1.0;
                        for (const int cell : line) {
                            if (GoalFloor(board["m_CellType"][cell].get<int>())) score += GOAL_CELL_SCORE;
                            // A goal floor that also lies under a fairy counts twice, for 6.
                            if (underFairy.contains(cell)) score += GOAL_CELL_SCORE;
                        }
                        if (wanted.contains(own)) score += WANTED_SCORE * double(line.size());
                    }
                }
                // A swap that makes no line scores 0 and is left out. Line scores are multiples of
                // 0.5, so the bonus, at most 0.45 down to row 9, only parts equal ones there.
                if (score > 0) scored.push_back({score + LOWER_ROW_SCORE * swap[2], swap});
            }
    // Equal scores fall back to the coordinates, so the same state gives the same order although
    // the sort is not stable.
    std::ranges::sort(scored, [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first > y.first : x.second < y.second;
    });
    std::vector<std::array<int, 4>> swaps;
    swaps.reserve(scored.size());
    for (const auto& [score, swap] : scored)
        swaps.push_back(swap);
    return swaps;
}

bool PlayBestMove(Driver& driver) {
    const json state = driver.Execute("state");
    const int moves = state["movesLeft"].get<int>();
    for (const auto& swap : RankedSwaps(state)) {
        if (!driver.Execute(fmt::format("swap {} {} {} {}", swap[0], swap[1], swap[2], swap[3]))["ok"].get<bool>())
            continue;
        driver.Execute("settle");
        const json after = driver.Execute("state");
        // An accepted swap that leaves the count as it was and the level undecided is not a move,
        // so the next one is tried.
        if (after["movesLeft"].get<int>() < moves || !after["result"].is_null()) return true;
    }
    return false;
}

} // namespace wc::test
