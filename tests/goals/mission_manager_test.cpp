// The goal keeper: set-up from the level's goal, moves and stars, the end test, and the two-step delivery of goal
// pieces with the Cheshire sub-mode switched on and off between reservation and arrival.
#include "core/score_config.h"
#include "goals/game_mode.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "tests/core/core_test_support.h"

#include <gtest/gtest.h>
#include <set>

namespace wc {
namespace {

// An order mode of plain colours: one slot per order, served in slot order, done when every slot is down to 0.
class SlotMode : public GameMode {
public:
    // Starts with nothing reserved and returns an empty routine, so there is no set-up to wait
    // for. WillBeEarn walks the kinds and uses the same index in the other two lists, so both
    // lists of the target must have equal length.
    engine::Routine SetTarget(const LevelTarget& target) override {
        kinds = target.m_TypeNeed;
        counts = target.m_Quantity;
        reserved.assign(counts.size(), 0);
        return {};
    }
    // Looks at what has been delivered, not at what is reserved: a piece still on its way does not
    // complete the order.
    bool IsCompleted(bool) const override {
        for (int c : counts)
            if (c > 0) return false;
        return true;
    }
    // Reserves a place for a piece before it lands. The first slot of the same colour with fewer
    // reservations than its count takes it, and its index goes out as orderID for OnTileEarn to
    // use on arrival. A refusal leaves both outputs as they were.
    bool WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID) override {
        for (std::size_t i = 0; i < kinds.size(); ++i)
            if (type == TileType::COLOR && kinds[i] == color && reserved[i] < counts[i]) {
                ++reserved[i];
                orderID = int(i);
                targetPos = {float(i), 7, 0};
                return true;
            }
        return false;
    }
    void OnTileEarn(TileType, int, int orderID) override { --counts[std::size_t(orderID)]; }
    // The range of slots that OnTileEarn can index, as that method does no check of its own.
    bool IsOrderSlot(int orderID) const override { return orderID >= 0 && orderID < int(counts.size()); }
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const override {
        type = kinds;
        amount = counts;
    }
    std::vector<int> kinds, counts, reserved;
};

// The Cheshire's order: takes any plain piece until its quantity is reserved.
class CatOrder : public CheshireGoal {
public:
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }
    // Keeps only the quantity, which is what the tests read to see when and with what number the
    // cat's order was set.
    void SetTarget(const std::array<int, 4>&, int q) override { quantity = q; }
    // Answers by type alone and keeps no count; the target position is written even for a piece it
    // turns down.
    bool WillBeEarn(TileType type, int, glm::vec3& targetPos) override {
        targetPos = {0, 8, 0};
        return type == TileType::COLOR;
    }
    bool OnTileEarn(TileType, int) override {
        ++delivered;
        return true;
    }
    bool enabled = false;
    int quantity = 0, delivered = 0;
};

// The template is a factory: each call builds a new object with its own SlotMode, so no counts
// carry over from one level to the next.
engine::Template SlotModeTemplate() {
    return {"GuestMode", [](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& o = w.CreateObject("GuestMode", parent);
                o.AddComponent<SlotMode>();
                return o;
            }};
}

LevelInfo OrderLevel(std::vector<int> kinds, std::vector<int> counts, int moves) {
    LevelInfo li;
    li.m_LevelTarget.m_TargetType = LevelTargetType::ORDER;
    li.m_LevelTarget.m_TypeNeed = std::move(kinds);
    li.m_LevelTarget.m_Quantity = std::move(counts);
    li.m_LevelTarget.m_Moves = moves;
    li.m_LevelTarget.m_Star1 = 100;
    li.m_LevelTarget.m_Star2 = 200;
    li.m_LevelTarget.m_Star3 = 300;
    return li;
}

class MissionManagerTest : public testing::RunTest {
protected:
    MissionManagerTest() {
        Load("PlayScene", [this](engine::World& w, engine::Scene&) {
            engine::GameObject& catObject = w.CreateObject("Cheshire");
            cat = &catObject.AddComponent<CatOrder>();
            MissionManager::Scene scene;
            // Only this slot is filled. Order levels get their mode from it, while a cookie level
            // finds none, which one of the tests relies on.
            scene.m_GameModeTemplate[0] = SlotModeTemplate();
            // The cat has to exist before the manager, since its handle travels in the scene data
            // that the manager is built from.
            scene.m_CheshireMode = cat->HandleOf<CheshireGoal>(cat);
            manager = &w.CreateObject("MissionManager").AddComponent<MissionManager>(std::move(scene));
        });
        Steps(1);
    }
    SlotMode& Mode() { return *dynamic_cast<SlotMode*>(manager->Mode()); }

    MissionManager* manager = nullptr;
    CatOrder* cat = nullptr;
};

TEST_F(MissionManagerTest, StarsFollowTheSecondAndThirdThresholdsOnly) {
    manager->SetMissionFromLevelInfo(OrderLevel({0}, {1}, 5));
    struct Case {
        int score, stars;
    };
    // The scores sit on both sides of each threshold. Passing the first one at 100 changes
    // nothing, as 0, 99 and 150 all give one star; 200 and 300 themselves already count.
    for (const Case c : {Case{0, 1}, Case{99, 1}, Case{150, 1}, Case{199, 1}, Case{200, 2}, Case{299, 2}, Case{300, 3},
                         Case{5000, 3}}) {
        // AddScore adds to the total, so the difference is passed: going from 99 to 150 adds 51.
        manager->AddScore(c.score - manager->GetScore());
        EXPECT_EQ(manager->GetStar(), c.stars) << c.score;
    }
}

TEST_F(MissionManagerTest, TheEndTestWinsAsSoonAsTheGoalIsMetAndLosesOnlyWhenTheMovesRunOut) {
    manager->SetMissionFromLevelInfo(OrderLevel({2}, {1}, 2));
    // Both flags start as the opposite of the first answer expected of them, so an output left
    // unwritten would fail the test.
    bool ended = true, won = true;
    manager->CheckEndGame(ended, won);
    EXPECT_FALSE(ended);
    manager->OnTileMoved();
    manager->OnTileMoved();
    EXPECT_EQ(manager->GetMovesLeft(), 0);
    manager->CheckEndGame(ended, won);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(won);

    // With no argument this adds five moves, 0 to 5, and a level that had ended as lost is open
    // again.
    manager->AddMoves(); // a bought continue
    EXPECT_EQ(manager->GetMovesLeft(), 5);
    manager->CheckEndGame(ended, won);
    EXPECT_FALSE(ended);

    glm::vec3 target;
    int slot = -1;
    bool cheshire = true;
    // Delivery takes two steps: the reservation fills in slot and cheshire, and both are handed
    // back unchanged when the piece lands. The count then drops from 1 to 0 and the goal is met.
    ASSERT_TRUE(manager->WillBeEarn(TileType::COLOR, 2, target, slot, cheshire));
    EXPECT_FALSE(cheshire);
    manager->OnTileEarn(TileType::COLOR, 2, slot, cheshire);
    EXPECT_EQ(manager->GetScore(), ScoreConfig::ORDER);
    manager->CheckEndGame(ended, won);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(won) << "met with moves left: won at once";
}

TEST_F(MissionManagerTest, AnAllowanceOfNoMovesEndsAtOnce) {
    manager->SetMissionFromLevelInfo(OrderLevel({0}, {3}, 0));
    bool ended = false, won = true;
    manager->CheckEndGame(ended, won);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(won);
}

TEST_F(MissionManagerTest, OrderListsOfDifferentLengthsKeepTheirCommonPairsWithOneLogLine) {
    testing::LogCapture log;
    // Three kinds against two amounts leave two pairs: kind 0 with 4 and kind 1 with 5. Kind 2 has
    // no amount and is dropped.
    manager->SetMissionFromLevelInfo(OrderLevel({0, 1, 2}, {4, 5}, 10));
    EXPECT_EQ(Mode().kinds, (std::vector<int>{0, 1}));
    EXPECT_EQ(Mode().counts, (std::vector<int>{4, 5}));
    EXPECT_EQ(log.Problems().size(), 1u);

    // The surplus can be on the other side too: one kind against three amounts keeps only 3 with
    // 1.
    manager->SetMissionFromLevelInfo(OrderLevel({3}, {1, 2, 3}, 10));
    EXPECT_EQ(Mode().kinds, (std::vector<int>{3}));
    EXPECT_EQ(Mode().counts, (std::vector<int>{1}));
}

TEST_F(MissionManagerTest, PiecesGoWhereTheyWereReservedAcrossTheCheshireSwitch) {
    manager->SetMissionFromLevelInfo(OrderLevel({1}, {5}, 10));
    glm::vec3 target;
    // The starting values differ from the expected results, so the checks on the second
    // reservation show that the manager wrote them.
    int beforeSlot = -5, duringSlot = 7;
    bool beforeCheshire = true, duringCheshire = false;
    ASSERT_TRUE(manager->WillBeEarn(TileType::COLOR, 1, target, beforeSlot, beforeCheshire));

    manager->EnterCheshrieMode();
    EXPECT_TRUE(cat->enabled);
    EXPECT_TRUE(manager->IsInChesireMode());
    // The order still wants colour 1, yet the cat gets the piece: while the sub-mode is on it
    // comes before the order.
    ASSERT_TRUE(manager->WillBeEarn(TileType::COLOR, 1, target, duringSlot, duringCheshire));
    EXPECT_TRUE(duringCheshire);
    EXPECT_EQ(duringSlot, -1) << "a Cheshire reservation names no order slot";

    // 0.6 s is 36 steps, just past the 34.2 steps that 0.57 s takes.
    Steps(int(0.6 * 60)); // the cat's order is set 0.57 s after the switch
    EXPECT_GE(cat->quantity, 15);
    EXPECT_LE(cat->quantity, 19);

    // Reserved for the order before the switch: still its slot and 50 points.
    manager->OnTileEarn(TileType::COLOR, 1, beforeSlot, beforeCheshire);
    // The sub-mode is still on here, so the flag kept from the reservation decides where the piece
    // counts, not the mode at landing.
    EXPECT_EQ(manager->GetScore(), ScoreConfig::ORDER);
    EXPECT_EQ(Mode().counts[0], 4);

    manager->ExitCheshrieMode();
    EXPECT_FALSE(cat->enabled);
    // Reserved for the cat, landing after its order ended: counted nowhere.
    EXPECT_FALSE(manager->OnTileEarn(TileType::COLOR, 1, duringSlot, duringCheshire));
    EXPECT_EQ(manager->GetScore(), ScoreConfig::ORDER);
    EXPECT_EQ(Mode().counts[0], 4);
    EXPECT_EQ(cat->delivered, 0);
}

TEST_F(MissionManagerTest, TheCheshireAsksForFifteenToNineteenPiecesAtRandom) {
    manager->SetMissionFromLevelInfo(OrderLevel({1}, {5}, 10));
    std::set<int> asked;
    // If the five amounts are equally likely, one given amount stays away from 100 draws with a
    // chance of 0.8 to the power 100, about 2 in 10 billion, so the test practically never fails
    // by luck.
    for (int entry = 0; entry < 100; ++entry) {
        manager->EnterCheshrieMode();
        // The quantity is set only after the delay; without this wait the loop would read the
        // previous round's number again.
        Steps(int(0.6 * 60));
        asked.insert(cat->quantity);
        manager->ExitCheshrieMode();
    }
    EXPECT_EQ(asked, (std::set<int>{15, 16, 17, 18, 19}));
}

TEST_F(MissionManagerTest, ANonOrderLevelReservesNothingAndIgnoresStrayDeliveries) {
    LevelInfo li;
    li.m_LevelTarget.m_TargetType = LevelTargetType::COOKIE;
    li.m_LevelTarget.m_Moves = 10;
    manager->SetMissionFromLevelInfo(li);
    EXPECT_EQ(manager->Mode(), nullptr) << "the scene has no cookie template";
    glm::vec3 target;
    int slot = 0;
    bool cheshire = true;
    EXPECT_FALSE(manager->WillBeEarn(TileType::COLOR, 0, target, slot, cheshire));
    // Capture starts after the set-up and the refused reservation, so the one problem counted
    // below comes from the stray delivery.
    testing::LogCapture log;
    EXPECT_FALSE(manager->OnTileEarn(TileType::COLOR, 0, 0, false));
    EXPECT_EQ(manager->GetScore(), 0);
    EXPECT_EQ(log.Problems().size(), 1u);
    bool ended = true, won = true;
    manager->CheckEndGame(ended, won);
    EXPECT_FALSE(ended) << "no mode: the goal is never met, so only the moves end it";
}

TEST_F(MissionManagerTest, TheMovesLabelShowsMovesLeftOnceTheLevelIsKnown) {
    engine::TextRenderer* moves = nullptr;
    engine::TextRenderer* level = nullptr;
    // Loads a scene of its own in place of the fixture's and points manager at the new one. This
    // manager has no mode templates; the label needs only the move count.
    Load("PlayScene", [&](engine::World& w, engine::Scene&) {
        manager = &w.CreateObject("MissionManager").AddComponent<MissionManager>();
        engine::GameObject& box = w.CreateObject("MovesBox");
        moves = &w.CreateObject("MoveText", &box).AddComponent<engine::TextRenderer>();
        level = &w.CreateObject("LevelText", &box).AddComponent<engine::TextRenderer>();
        box.AddComponent<MovesBox>(moves->HandleOf(moves), level->HandleOf(level));
    });
    Steps(1);
    EXPECT_EQ(moves->m_Text, "") << "no level data yet";
    EXPECT_EQ(level->m_Text, "Level 1");
    manager->SetMissionFromLevelInfo(OrderLevel({0}, {1}, 12));
    // No step runs between a change and its check, so the label has to follow within the call
    // itself: 12, then 11 after a move, then 16 with five added.
    EXPECT_EQ(moves->m_Text, "12");
    manager->OnTileMoved();
    EXPECT_EQ(moves->m_Text, "11");
    manager->AddMoves();
    EXPECT_EQ(moves->m_Text, "16");
    // Level 0 has no number to show and is labelled by name.
    SharedReference::movesBox->SetLevel(0);
    EXPECT_EQ(level->m_Text, "Challenge");
}

} // namespace
} // namespace wc
