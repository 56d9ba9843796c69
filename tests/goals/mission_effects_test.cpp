// The mode's effects at the end of a level and when the moves run low, on a board with the game manager.
#include "board/board.h"
#include "core/game_manager.h"
#include "goals/game_mode.h"
#include "goals/mission_manager.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "tests/board/board_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;

// Checks which animations MissionManager asks of its mode at a win, a loss, a low move count and a
// rebuy, and when the board may show the end of the game. The mode used here only records: each
// effect call appends a word to a list, which the tests compare whole and in order. The fixture
// puts this mode in every template slot, so any target type given to Level yields one. Level has
// to come before Mode(), which dereferences the manager's mode without a null check.
class EffectsMode : public GameMode {
public:
    engine::Routine SetTarget(const LevelTarget&) override { return {}; }
    // The goal is never met, so a win effect comes only from a test's direct call.
    bool IsCompleted(bool) const override { return false; }
    void GetShownOrders(std::vector<int>&, std::vector<int>&) const override {}
    void PlayWinAnimation() override { played.emplace_back("win"); }
    void PlayLoseAnimation() override { played.emplace_back("lose"); }
    void RunOutOfMoves() override { played.emplace_back("out"); }
    void PlayFearAnimation() override { played.emplace_back("fear"); }
    void PlayRebuyAnimation() override { played.emplace_back("rebuy"); }
    std::vector<std::string> played;
};

class MissionEffectsTest : public testing::BoardFixture {
protected:
    MissionEffectsTest() {
        fs::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "mission_effects_test");
        world.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
        MissionManager::Scene scene;
        for (auto& tmpl : scene.m_GameModeTemplate)
            tmpl = testing::ComponentTemplate<EffectsMode>("Mode", m_TileLook);
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>(std::move(scene));
        board().Awake(); // the board made before the manager signs in now
        Steps(1);
    }
    ~MissionEffectsTest() override {
        // The overload with an error code reports failure instead of throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    void Level(LevelTargetType mode, int moves) {
        LevelInfo li;
        li.m_LevelTarget.m_TargetType = mode;
        li.m_LevelTarget.m_Moves = moves;
        m_Mission->SetMissionFromLevelInfo(li);
    }
    EffectsMode& Mode() { return *dynamic_cast<EffectsMode*>(m_Mission->Mode()); }

    // The process id keeps test processes running side by side out of each other's folder, which
    // the destructor deletes.
    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-effects-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    MissionManager* m_Mission = nullptr;
};

TEST_F(MissionEffectsTest, TheWinEffectLetsTheResultsOpenTwoSecondsLaterButAtOnceForTheQueen) {
    Level(LevelTargetType::ORDER, 5);
    m_Mission->PlayWinEffect();
    EXPECT_EQ(Mode().played, (std::vector<std::string>{"win"}));
    // At 60 steps a second two seconds are 120 steps: 118 stops just short, and 3 more reach 121.
    Steps(118);
    EXPECT_FALSE(board().CanShowEndGame());
    Steps(3);
    EXPECT_TRUE(board().CanShowEndGame());
}

TEST_F(MissionEffectsTest, BossLevelsOpenAtOnceAndLoseWithTheQueensWin) {
    Level(LevelTargetType::BOSS, 5);
    m_Mission->PlayWinEffect();
    EXPECT_TRUE(board().CanShowEndGame());
    EXPECT_TRUE(Mode().played.empty()) << "the queen plays nothing when the player wins";
    // On a boss level the mode's win animation belongs to the queen, so the player's loss is what
    // plays it.
    m_Mission->PlayLostEffect();
    EXPECT_EQ(Mode().played, (std::vector<std::string>{"win"}));
}

TEST_F(MissionEffectsTest, FearOnlyWithThreeMovesOrFewerAndNeverForQueenOrChickens) {
    Level(LevelTargetType::COOKIE, 5);
    m_Mission->OnTileMoved();
    m_Mission->PlayFearAnimation(); // 4 left
    EXPECT_TRUE(Mode().played.empty());
    m_Mission->OnTileMoved();
    m_Mission->PlayFearAnimation(); // 3 left
    m_Mission->PlayRebuyAnimation();
    m_Mission->PlayLostEffect(); // the girl's modes play nothing on a loss
    EXPECT_EQ(Mode().played, (std::vector<std::string>{"fear", "rebuy"}));

    for (const LevelTargetType mode : {LevelTargetType::BOSS, LevelTargetType::CHICKEN_RUN}) {
        // One move is within the fear limit of three, so the empty list is down to the mode and
        // not to the count.
        Level(mode, 1);
        m_Mission->PlayFearAnimation();
        m_Mission->PlayRebuyAnimation();
        EXPECT_TRUE(Mode().played.empty()) << int(mode);
    }
}

TEST_F(MissionEffectsTest, ASecondSetUpReplacesTheModeOfTheLevelBefore) {
    Level(LevelTargetType::ORDER, 5);
    // A handle can tell that its object is gone. Comparing raw pointers would prove nothing,
    // because a new mode may be given the old one's address.
    const engine::Handle<GameMode> first = m_Mission->Mode()->HandleOf(m_Mission->Mode());
    Level(LevelTargetType::ORDER, 5);
    EXPECT_FALSE(first.Valid()) << "the old mode object is gone";
    EXPECT_NE(m_Mission->Mode(), nullptr);
}

} // namespace
} // namespace wc
