// A won level's end on a full board of plain pieces with no line on it: each move left scores 400 and sends a
// star that makes a striped piece, the striped pieces blast, the result is saved once, and a second ending (the
// player leaving during the bonus) is refused.
#include "board/effects/bonus_star.h"
#include "core/score_config.h"
#include "engine/world.h"
#include "goal_board_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

class EndGameTest : public testing::GoalBoardFixture {
protected:
    EndGameTest() {
        m_StarTemplate = {"BonusStar", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                              engine::GameObject& o = w.CreateObject("BonusStar", parent);
                              o.AddComponent<BonusStar>();
                              return o;
                          }};
        SimplePool::Preload(m_StarTemplate, 4, "BonusStar");
        DrawFullBoard();
    }
    engine::Template m_StarTemplate;
};

TEST_F(EndGameTest, EachMoveLeftScoresAndSendsAStarWhosePieceBlastsThenTheResultIsSavedOnce) {
    GameManager& gm = *GameManager::Instance();
    const int level = board().CurrentLevel();
    const int moves = m_Mission->GetMovesLeft();
    ASSERT_GT(moves, 0);
    const int score = Score();
    board().OnLevelEnded(true, true);
    // Leaving through the settings panel now must not end the level a second time.
    board().OnHomeConfirmed();
    int fewestMoves = moves;
    for (int frame = 0; frame < 60 * 30 && gm.GetLevelScore(level) == 0; ++frame) {
        Steps(1);
        fewestMoves = std::min(fewestMoves, m_Mission->GetMovesLeft());
    }
    EXPECT_EQ(m_Mission->GetMovesLeft(), 0) << "the moves count down with the stars";
    EXPECT_EQ(fewestMoves, 0);
    // Every move left: 400, and a striped piece whose blast sweeps a line; the refills may match more.
    EXPECT_GE(Score() - score, moves * (ScoreConfig::MOVE_LEFT + ScoreConfig::STRIPPED_TILE));
    EXPECT_EQ(gm.GetLevelScore(level), Score()) << "saved once, with the bonus";
    EXPECT_EQ(gm.GetLevelResult(level), m_Mission->GetStar());
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true)) << "still won: leaving did not turn it into a loss";
}

} // namespace
} // namespace wc
