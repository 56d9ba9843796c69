// Boss levels with the game's own mode, queen and fairies: a fairy that leaves the board at a save zone breaks out
// of her bubble, flies to the queen and hits her. The goal counts a fairy from the start of her release, the level
// is judged only once every fairy in the air has landed, and the queen flinches at each hit but the last.
#include "board/cell_types.h"
#include "core/score_config.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "goals/boss_mode.h"
#include "goals/fairy.h"
#include "goals/queen.h"
#include "mode_fixture.h"
#include "scenes/boss_templates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using enum TileType;

// Column 0 holds the fairies ('*') over the save zone at (2, 0); the swap of (2, 3) and (3, 3) lines up three reds
// along the bottom row, and the refill that follows lets column 0 pass the zone one piece a round.
struct Stack {
    std::vector<std::string> rows;
    int fairies;
};
const Stack ONE{{"YBOGP", "POGBO", "*BYRG", "GRRYB"}, 1};
const Stack TWO{{"YBOGP", "*OGBO", "*BYRG", "GRRYB"}, 2};
const Stack THREE{{"*BOGP", "*OGBO", "*BYRG", "GRRYB"}, 3};
constexpr BoardPosition ZONE{2, 0};

class BossModeTest : public testing::ModeFixture {
protected:
    explicit BossModeTest(bool playtest = false) : ModeFixture(playtest) {
        m_TileLook.m_FairyTemplate = FairyTemplate();
        SimplePool::Preload(m_Pooled.at(BossMode::HIT_EFFECT_POOL), 2, BossMode::HIT_EFFECT_POOL);
    }
    // A boss level of that goal and moves on the stack's board, its fairies made and registered as the board would.
    void PlayBoss(int target, int moves, const Stack& stack) {
        LevelTarget t = Target(LevelTargetType::BOSS, moves);
        t.m_Fairies = target;
        Play(t, stack.rows);
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c)
                if (stack.rows[std::size_t(r)][std::size_t(c)] == '*') At(r, c).GetTile()->SetTile(FAIRY, 0);
        board().AddSaveZone(ZONE.row(), ZONE.col());
    }
    void Move() { world.StartRoutine(board().Object(), board().SwapCell(At(2, 3), At(3, 3))); }
    BossMode& Mode() { return *dynamic_cast<BossMode*>(m_Mission->Mode()); }
    Queen& TheQueen() { return *Mode().GetQueen(); }
    const std::string& QueenState() { return TheQueen().GetAnimator()->CurrentState(); }
    int BigSlotCount() { return Box().Order(0)->GetNumber(); }
};

TEST_F(BossModeTest, TheGoalSetsUpTheBigSlotAndEachFairyTakesTheFirstFreeSlotUntilNoneIsLeft) {
    PlayBoss(2, 5, THREE);
    EXPECT_EQ(Shown(), (std::vector<std::pair<int, int>>{{int(OrderType::BOSS), 2}}));
    EXPECT_EQ(Mode().Spawned(), (std::vector<bool>{true, true})) << "two of the three registered";
    EXPECT_FLOAT_EQ(Mode().GetProgress(), 0);
    for (const int row : {0, 1, 2}) {
        const Fairy* fairy = At(row, 0).GetTile()->GetFairy();
        ASSERT_NE(fairy, nullptr);
        EXPECT_TRUE(fairy->ShowsPicture()) << "row " << row << ": trapped, registered or not";
        EXPECT_EQ(fairy->Render()->m_SortingOrder, Fairy::TRAPPED_FIGURE_ORDER) << "row " << row;
        EXPECT_EQ(fairy->Render()->m_Mask, Tile::BOARD_MASK) << "clipped to the board while trapped";
    }
    EXPECT_TRUE(TheQueen().Girl() && !TheQueen().Girl()->ActiveSelf()) << "the girl hides until the queen is beaten";

    // A goal of no fairies is met from the start, and its progress is 0, not a division by zero.
    PlayBoss(0, 5, ONE);
    EXPECT_TRUE(m_Mission->IsMissionComplete());
    EXPECT_FLOAT_EQ(Mode().GetProgress(), 0);
}

// What one move that lets the stack's fairies out does, frame by frame, for a goal of `target`.
struct Release {
    const char* name;
    const Stack* stack;
    int target;
    int moves;
    bool won;
};

class BossReleaseTest : public BossModeTest, public ::testing::WithParamInterface<Release> {};

TEST_P(BossReleaseTest, FairiesCountFromTheirReleaseTheLevelWaitsForTheirFlightsAndTheQueenFallsAtTheLastHit) {
    const Release& c = GetParam();
    PlayBoss(c.target, c.moves, *c.stack);
    Move();
    int cracked = 0, landed = 0, inTheAirAtOnce = 0;
    bool judgedEarly = false, completeBeforeGoal = false;
    std::vector<std::string> queenAtHit;
    std::vector<int> boxAtHit;
    const int frames = StepsUntil(
        [&] {
            if (Mode().Cracked() != cracked) {
                cracked = Mode().Cracked();
                if (cracked < c.target && m_Mission->IsMissionComplete()) completeBeforeGoal = true;
            }
            inTheAirAtOnce = std::max(inTheAirAtOnce, board().FishFlying());
            if (c.won && cracked < c.target && board().LevelResult()) judgedEarly = true;
            if (Mode().DisplayCracked() != landed) {
                landed = Mode().DisplayCracked();
                queenAtHit.push_back(QueenState());
                boxAtHit.push_back(BigSlotCount());
            }
            return board().LevelResult().has_value() && landed == c.stack->fairies;
        },
        60 * 8);
    ASSERT_GT(frames, 0) << "cracked " << Mode().Cracked() << ", landed " << landed;

    EXPECT_EQ(Mode().Cracked(), c.stack->fairies) << "every release counts, registered or not";
    EXPECT_FALSE(completeBeforeGoal);
    EXPECT_EQ(m_Mission->IsMissionComplete(), c.won);
    EXPECT_FALSE(judgedEarly) << "won only once the goal's last fairy has begun her release";
    EXPECT_EQ(inTheAirAtOnce, c.stack->fairies) << "they leave a round apart and fly side by side";
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(c.won));

    // The queen flinches at every hit short of the goal and is beaten at the hit that meets it (once the level is
    // lost she only gloats); the box counts the fairies still to reach her down to 0 and no further.
    std::vector<std::string> expectQueen;
    std::vector<int> expectBox;
    for (int hit = 1; hit <= c.stack->fairies; ++hit) {
        expectQueen.push_back(!c.won ? "Lose" : hit < c.target ? "Damage" : "Win");
        expectBox.push_back(std::max(c.target - hit, 0));
    }
    EXPECT_EQ(queenAtHit, expectQueen);
    EXPECT_EQ(boxAtHit, expectBox);
    EXPECT_EQ(TheQueen().IsBeaten(), c.won);
    if (c.won) {
        EXPECT_GT(StepsUntil([&] { return TheQueen().Girl()->ActiveSelf(); }, 120), 0);
        EXPECT_EQ(QueenState(), Queen::ENDED_STATE) << "the girl shows once the queen's defeat has played";
    } else {
        EXPECT_EQ(QueenState(), "Lose") << "the moves ran out: the queen triumphs";
        EXPECT_FALSE(TheQueen().Girl()->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Stacks, BossReleaseTest,
                         ::testing::Values(Release{"TheThirdOfThreeWins", &THREE, 3, 5, true},
                                           Release{"TwoInTheAirDamageThenDefeat", &TWO, 2, 5, true},
                                           Release{"AThirdBeyondAGoalOfTwoStillWins", &THREE, 2, 5, true},
                                           Release{"OneOfThreeWithNoMoveLeftLoses", &ONE, 3, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two moves: the first frees the fairy of column 0; while she is in the air the second swaps (1, 4) and (1, 5) for a
// column of greens and frees the fairy of column 5, whose save zone is laid only then. Her break meets the goal;
// the level is judged only once the first has landed.
TEST_F(BossModeTest, WhileAFairyIsInTheAirTheLevelWaitsForHerThoughTheGoalIsMet) {
    // The bottom row keeps a good move for after both, so that the board takes moves again.
    PlayBoss(2, 5, Stack{{"YBOGGB", "POGBOG", "*BYRG*", "GRRYBO", "OBOOPG"}, 2});
    Tile& first = *At(2, 0).GetTile();
    Move();
    ASSERT_GT(StepsUntil([&] { return first.IsFlying(); }), 0);
    ASSERT_FALSE(board().IsBoardLockedDuringMove()) << "the move is over as she takes off";
    EXPECT_EQ(m_Mission->GetScore(), ScoreConfig::FormationScore(3) + ScoreConfig::FAIRY) << "scored as she flies off";
    EXPECT_FALSE(first.GetFairy()->ShowsPicture()) << "out of her bubble";
    EXPECT_EQ(first.GetFairy()->Render()->m_SortingOrder, Fairy::FREED_ORDER);
    EXPECT_EQ(first.GetFairy()->Render()->m_Mask, 0) << "unclipped, over the board";
    board().AddSaveZone(2, 5);
    world.StartRoutine(board().Object(), board().SwapCell(At(1, 4), At(1, 5)));

    bool judgedWhileSheFlew = false;
    int flyingAtSecondRelease = -1;
    ASSERT_GT(StepsUntil([&] {
                  if (Mode().Cracked() == 2 && flyingAtSecondRelease < 0) flyingAtSecondRelease = board().FishFlying();
                  if (Mode().DisplayCracked() == 0 && board().LevelResult()) judgedWhileSheFlew = true;
                  return Mode().DisplayCracked() == 2;
              }),
              0);
    EXPECT_EQ(flyingAtSecondRelease, 1) << "the goal is met while the first is in the air";
    EXPECT_FALSE(judgedWhileSheFlew);
    EXPECT_GT(StepsUntil([&] { return board().LevelResult().has_value(); }, 60), -1);
    EXPECT_EQ(board().LevelResult(), std::optional<bool>(true));
    EXPECT_TRUE(TheQueen().IsBeaten());
}

TEST_F(BossModeTest, TheQueenPlaysHerSecondIdleOnceAfterAHitAndDozesOffEveryEightSeconds) {
    PlayBoss(3, 5, ONE);
    Queen& queen = TheQueen();
    Steps(int(Queen::IDLE_SECONDS * 60) + 2);
    EXPECT_TRUE(queen.PlayedIdle());
    EXPECT_EQ(QueenState(), "Idle2");
    Steps(int((Queen::SLEEP_SECONDS - Queen::IDLE_SECONDS) * 60) + 2);
    EXPECT_EQ(QueenState(), "sleep");
    EXPECT_LT(queen.IdleTime(), 0.1f);
    Steps(int(Queen::IDLE_SECONDS * 60) + 2);
    EXPECT_EQ(QueenState(), "sleep") << "her second idle plays once until the next hit";
    queen.TakeDamage();
    Steps(1);
    EXPECT_EQ(QueenState(), "Damage");
    EXPECT_FALSE(queen.PlayedIdle());
    queen.SetWinTrigger();
    Steps(int(Queen::SLEEP_SECONDS * 60) + 2);
    EXPECT_EQ(QueenState(), "Lose") << "triumphant, she no longer dozes";
}

// A boss mode with the optional label of the fairies still to free (and its animator for the highlight), in place of
// the game's own, which shows that count only in the order box. It has no queen: the fairies fly to the mode itself.
engine::Template LabelledBossMode() {
    return {"BossMode", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& o = w.CreateObject("BossMode", parent);
                engine::GameObject& label = w.CreateObject("FairiesLeft", &o);
                BossMode::Scene scene;
                scene.m_TextOrderLeft = engine::MakeHandle(label.AddComponent<engine::TextRenderer>());
                label.AddComponent<engine::Animator>();
                o.AddComponent<BossMode>(std::move(scene));
                return o;
            }};
}

class LabelledBossTest : public BossModeTest {
protected:
    LabelledBossTest() {
        world.Destroy(m_Mission->Object());
        m_Goals.m_GameModeTemplate[std::size_t(LevelTargetType::BOSS)] = LabelledBossMode();
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>(m_Goals);
        Steps(1);
    }
    engine::TextRenderer& Label() {
        return *Mode().Object().FindChild("FairiesLeft")->GetComponent<engine::TextRenderer>();
    }
    bool Highlighted() {
        auto* animator = Label().Object().GetComponent<engine::Animator>();
        const bool set = animator->IsTriggerSet("Hightlight");
        animator->ResetTrigger("Hightlight");
        return set;
    }
};

// The three reds of the move stand on a green and a red jelly floor; the fairy on the save zone leaves in the refill.
TEST_F(LabelledBossTest, AJellyFloorReplaysTheLabelAndTheCountFallsOnlyOnceAFairysBreakHasPlayed) {
    PlayBoss(2, 5, ONE);
    At(3, 1).SetCell(CellType::CELL_GREEN_JELLY);
    At(3, 2).SetCell(CellType::CELL_RED_JELLY);
    Tile& fairy = *At(ZONE.row(), ZONE.col()).GetTile();
    EXPECT_EQ(Label().m_Text, "2");
    EXPECT_TRUE(Highlighted()) << "shown at set-up";

    Move();
    ASSERT_GT(StepsUntil([&] { return At(3, 1).IsNormal() && At(3, 2).IsNormal(); }), 0);
    EXPECT_EQ(Mode().Cracked(), 0);
    EXPECT_EQ(Label().m_Text, "2") << "a jelly floor frees no fairy";
    EXPECT_TRUE(Highlighted());
    EXPECT_EQ(Mode().GetGreenLeft(), -1);
    EXPECT_EQ(Mode().GetRedLeft(), -1);

    ASSERT_GT(StepsUntil([&] { return Mode().Cracked() == 1; }), 0);
    EXPECT_EQ(Label().m_Text, "2") << "her release has begun, but her break still plays";
    EXPECT_FALSE(Highlighted());
    ASSERT_GT(StepsUntil([&] { return fairy.IsFlying(); }), 0);
    EXPECT_EQ(Label().m_Text, "1") << "her break is over and she flies to the queen";
    EXPECT_TRUE(Highlighted());
    ASSERT_GT(StepsUntil([&] { return Mode().DisplayCracked() == 1; }), 0);
    EXPECT_EQ(Label().m_Text, "1") << "her arrival counts in the order box only";
    EXPECT_EQ(BigSlotCount(), 1);
}

class PlaytestBossTest : public BossModeTest {
protected:
    PlaytestBossTest() : BossModeTest(true) {}
};

TEST_F(PlaytestBossTest, InThePlayTestTheBreakTheFlightAndTheQueensDefeatTakeNoTime) {
    PlayBoss(1, 5, ONE);
    Tile* fairy = At(ZONE.row(), ZONE.col()).GetTile();
    Move();
    ASSERT_GT(StepsUntil([&] { return Mode().Cracked() == 1; }), 0);
    // The release began in this frame: the break is over at once and her flight lands in the next frame.
    EXPECT_TRUE(fairy->GetFairy()->IsFinishBreakAnim());
    EXPECT_TRUE(fairy->IsFlying());
    Steps(2);
    EXPECT_EQ(Mode().DisplayCracked(), 1);
    EXPECT_TRUE(TheQueen().IsBeaten());
    EXPECT_TRUE(TheQueen().Girl()->ActiveSelf()) << "no wait for the queen's defeat";
    EXPECT_EQ(BigSlotCount(), 0);
}

} // namespace
} // namespace wc
