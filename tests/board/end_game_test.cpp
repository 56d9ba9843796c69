// A won level's end: each move left scores 400 a fifth of a second after the last and, while plain pieces remain,
// sends a star that makes one of them striped, across or down as the game's draw says; the striped pieces blast, the
// result is saved once, and a second ending (the player leaving during the bonus) is refused. The results wait at
// most three seconds for the mode's win effect, and a lost level shows them a quarter of a second after its end.
#include "board/effects/bonus_star.h"
#include "core/score_config.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goal_board_fixture.h"
#include "tests/support/log_capture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

constexpr int LIMIT = 60 * 30; // frames any ending here takes at most

class EndGameTest : public testing::GoalBoardFixture {
protected:
    EndGameTest() {
        m_StarTemplate = {"BonusStar", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                              engine::GameObject& o = w.CreateObject("BonusStar", parent);
                              o.AddComponent<BonusStar>();
                              return o;
                          }};
        SimplePool::Preload(m_StarTemplate, 4, "BonusStar");
    }
    void LeaveMoves(int moves) {
        while (m_Mission->GetMovesLeft() > moves)
            m_Mission->OnTileMoved();
    }
    // Steps until the goal keeper is told to show the results, which this scene has no panel for; answers the
    // frames taken, or -1.
    int FramesToTheResults(const testing::LogCapture& log) {
        const auto told = [&] {
            const std::vector<std::string> lines = log.Problems();
            return std::any_of(lines.begin(), lines.end(),
                               [](const std::string& line) { return line.starts_with("the level ended"); });
        };
        for (int frame = 0; frame <= LIMIT; ++frame) {
            if (told()) return frame;
            Steps(1);
        }
        return -1;
    }
    engine::Template m_StarTemplate;
};

TEST_F(EndGameTest, EachMoveLeftScoresAFifthOfASecondApartAndSendsAStarWhilePlainPiecesRemain) {
    constexpr std::uint64_t SEED = 3;
    constexpr int MOVES = 5;
    Draw({"BOP"}); // three plain pieces: stars for the first three moves left, none for the last two
    LeaveMoves(MOVES);
    GameManager& gm = *GameManager::Instance();
    const int level = board().CurrentLevel();
    const int score = Score();
    // The bonus picks its pieces and their stripes from the game's draw: the same draw, replayed, says which.
    world.GameRandom().Reseed(SEED);
    engine::Random draw(SEED);
    std::vector<int> candidates{0, 1, 2}; // the plain pieces' columns, as the bonus lists them
    std::string expected = "...";         // each column's stripe: across (H) or down (V)
    while (!candidates.empty()) {
        const auto pick = std::size_t(draw.Range(0, int(candidates.size())));
        expected[std::size_t(candidates[pick])] = draw.Range(0, 2) == 0 ? 'H' : 'V';
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
    }

    board().OnLevelEnded(true, true);
    // Leaving through the settings panel now must not end the level a second time.
    board().OnHomeConfirmed();
    using Countdown = std::array<int, 3>; // the frame, the moves left, the score the bonus has added
    std::vector<Countdown> countdowns;
    std::string turned = "...";
    int movesLeft = MOVES;
    for (int frame = 0; frame < LIMIT && gm.GetLevelScore(level) == 0; ++frame) {
        if (m_Mission->GetMovesLeft() != movesLeft) {
            movesLeft = m_Mission->GetMovesLeft();
            countdowns.push_back({frame, movesLeft, Score() - score});
        }
        for (std::size_t col = 0; col < turned.size(); ++col)
            if (turned[col] == '.') {
                const TileType kind = KindAt(0, int(col));
                turned[col] = kind == TileType::HORIZONAL ? 'H' : kind == TileType::VERTICAL ? 'V' : '.';
            }
        Steps(1);
    }
    constexpr int MOVE = ScoreConfig::MOVE_LEFT;
    const std::vector<Countdown> twelveFramesApart{
        {0, 4, MOVE}, {12, 3, 2 * MOVE}, {24, 2, 3 * MOVE}, {36, 1, 4 * MOVE}, {48, 0, 5 * MOVE}};
    EXPECT_EQ(countdowns, twelveFramesApart) << "the moves label counts down with the 400s, with a star or without";
    EXPECT_EQ(turned, expected) << "a draw of 0 stripes a piece across, 1 down";
    EXPECT_EQ(Score() - score, MOVES * MOVE + 3 * ScoreConfig::STRIPPED_TILE) << "and each striped piece blasts";
    EXPECT_EQ(gm.GetLevelScore(level), Score()) << "saved once, with the bonus";
    EXPECT_EQ(gm.GetLevelResult(level), m_Mission->GetStar());
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true)) << "still won: leaving did not turn it into a loss";
}

TEST_F(EndGameTest, TheResultsWaitAtMostThreeSecondsForTheWinEffectToLetThemOpen) {
    struct Case {
        const char* what;
        bool letOpen; // the win effect lets the results open at once
    };
    const Case cases[] = {{"let open at once", true}, {"never let open", false}};
    int frames[2] = {};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        Boot(false);
        Draw({"_"}); // nothing to set off or refill: the bonus settles in the same frames both times
        LeaveMoves(0);
        testing::LogCapture log;
        board().OnLevelEnded(true, true);
        // The mode's own win effect would let the results open two seconds on; this one stops it.
        m_Mission->Object().SetActive(false);
        m_Mission->Object().SetActive(true);
        if (c.letOpen) board().SetCanShowEndGame(true);
        frames[i] = FramesToTheResults(log);
        ASSERT_GT(frames[i], 0) << c.what;
    }
    EXPECT_EQ(frames[1] - frames[0], 3 * 60);
}

TEST_F(EndGameTest, ALostLevelShowsItsResultsAQuarterOfASecondAfterItEnds) {
    DrawFullBoard();
    testing::LogCapture log;
    board().OnLevelEnded(false, true);
    EXPECT_EQ(FramesToTheResults(log), 15);
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(false));
}

} // namespace
} // namespace wc
