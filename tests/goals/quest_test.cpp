// The daily quests: the quest table's lines, each kind's counting and description, the list kept in the settings
// store, the day a new list is due, and the row that shows a quest.
#include "engine/clock.h"
#include "goals/quest_manager.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "scenes/quest_row.h"
#include "screens/layout_rect.h"
#include "screens/ui_quest.h"
#include "tests/core/core_test_support.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a quest holds, to compare a quest with what is expected of it in one go.
struct Seen {
    QuestTargetID kind;
    int target, collected, colour, reward;
    bool claimed;
    std::string title, description;
    // Compares every field, so a field added to Seen is checked by all the tests that compare
    // quests through it.
    bool operator==(const Seen&) const = default;
};
// GoogleTest finds this through the argument's namespace and prints it when a comparison of Seen
// values fails, so it has to stay in the same namespace as Seen.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << fmt::format("{{kind {}, {}/{} colour {} reward {} claimed {} \"{}\" \"{}\"}}", int(s.kind), s.collected,
                       s.target, s.colour, s.reward, s.claimed, s.title, s.description);
}
// Fills Seen by position, so the order here must follow the order of its fields. The strings are
// copies, which lets a snapshot outlive the quest it was taken from.
Seen SeenOf(const Quest& q) {
    return {q.targetID, q.targetNumber, q.collected, q.color, q.reward, q.claimed, q.title, q.GetDescription()};
}
// Keeps the list's order, so comparing two results also checks that the quests stand in the same
// places.
std::vector<Seen> SeenOf(const QuestList& quests) {
    std::vector<Seen> seen;
    for (const auto& q : quests)
        seen.push_back(SeenOf(*q));
    return seen;
}

TEST(QuestTable, EachLineMakesItsQuestOrIsRefusedWhole) {
    struct Case {
        const char* line;
        std::optional<Seen> quest; // none: refused
    };
    using K = QuestTargetID;
    // A line gives kind, target and reward, then free words with the title last and underscores
    // for its spaces. "CANDY 30 50 4 Red_candies" is target 30, reward 50, colour 4. Other kinds
    // ignore the words between reward and title and keep colour 0, and may have none at all, as
    // FISH shows. The kind may also be its number: 10 is LEVEL.
    const std::vector<Case> cases{
        {"CANDY 30 50 4 Red_candies", Seen{K::CANDY, 30, 0, 4, 50, false, "Red candies", "Collect 30 red candies"}},
        {"STAR 10 20 x Star_hunter", Seen{K::STAR, 10, 0, 0, 20, false, "Star hunter", "Collect 10 stars"}},
        {"10 3 80 - Full_menu", Seen{K::LEVEL, 3, 0, 0, 80, false, "Full menu", "Complete 3 levels"}},
        {"FISH 5 60 Fishing", Seen{K::FISH, 5, 0, 0, 60, false, "Fishing", "Collect 5 fisheds"}},
        {"FRIEND 2 10 a b c Last_word", Seen{K::FRIEND, 2, 0, 0, 10, false, "Last word", "Rescue 2 friends"}},
        {"CANDY 30 50 6 Red_candies", std::nullopt},  // no seventh colour
        {"CANDY 30 50 -1 Red_candies", std::nullopt}, // nor one below the first
        {"CANDY 30 50 4", std::nullopt},              // a candy quest needs its title after its colour
        {"CANDY 30 50 red Red_candies", std::nullopt},
        {"STAR 10 20", std::nullopt},
        {"STAR ten 20 x Stars", std::nullopt},
        {"STAR 10 20.5 x Stars", std::nullopt},
        {"STAR  10 20 x Stars", std::nullopt}, // two spaces make an empty word
        {"WIZARD 1 1 x Magic", std::nullopt},
        {"11 1 1 x Magic", std::nullopt},
        {"star 1 1 x Magic", std::nullopt},
    };
    for (const Case& c : cases) {
        // Made afresh for each case, so a message left by an earlier line can't pass for this
        // one's.
        std::string problem;
        const std::unique_ptr<Quest> quest = QuestFromLine(c.line, &problem);
        if (c.quest) {
            ASSERT_TRUE(quest) << c.line << ": " << problem;
            EXPECT_EQ(SeenOf(*quest), *c.quest) << c.line;
        } else {
            EXPECT_FALSE(quest) << c.line;
            EXPECT_FALSE(problem.empty()) << c.line;
        }
    }
    // A null quest alone does not mean a bad line: the problem text is what tells a fault from a
    // blank line.
    std::string problem;
    EXPECT_FALSE(QuestFromLine("", &problem));
    EXPECT_EQ(problem, "") << "an empty line is no fault";
}

TEST(QuestTable, ATableReadsLineByLineAndSaysWhichLinesItSkipped) {
    // Has to exist before the table is read, since it gathers what is logged during its lifetime.
    const testing::LogCapture log;
    const QuestList quests = ReadQuestTable("LEVEL 3 80 - Full_menu\r\n\r\nCANDY 9 9 9 Bad\nCOOKIE 20 60 - Jar\r");
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0]->title, "Full menu") << "the carriage return goes";
    EXPECT_EQ(quests[1]->title, "Jar");
    EXPECT_EQ(quests[1]->GetDescription(), "Collect 20 cookies");
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("line 3"), std::string::npos) << log.All();
}

TEST(QuestTable, EveryKindDescribesItselfInItsOwnWords) {
    const std::vector<std::pair<QuestTargetID, const char*>> kinds{
        {QuestTargetID::CANDY, "Collect 7 yellow candies"},
        {QuestTargetID::FISH, "Collect 7 fisheds"},
        {QuestTargetID::COOKIE, "Collect 7 cookies"},
        {QuestTargetID::STAR, "Collect 7 stars"},
        {QuestTargetID::FRIEND, "Rescue 7 friends"},
        {QuestTargetID::ICE_CUBE, "Break 7 IceCubes"},
        {QuestTargetID::CHOCOBALL, "Ate 7 ChocoBall"},
        {QuestTargetID::BUTTERFLY, "Catch 7 Butterflies"},
        {QuestTargetID::CHESHIRE, "Enter Chesire mode 7 times"},
        {QuestTargetID::CREAMCAKE, "Ate 7 creamcakes"},
        {QuestTargetID::LEVEL, "Complete 7 levels"},
    };
    for (const auto& [kind, description] : kinds) {
        // Every kind is given colour 5, but only the candy quest names it, as yellow.
        const std::unique_ptr<Quest> quest = MakeQuest(kind, 7, 5);
        ASSERT_TRUE(quest);
        EXPECT_EQ(quest->targetID, kind);
        EXPECT_EQ(quest->GetDescription(), description);
    }
    // LEVEL is number 10, so 11 is one past the last kind and the factory answers null.
    EXPECT_FALSE(MakeQuest(QuestTargetID(11), 7));
    EXPECT_EQ(Quest().GetDescription(), "Default Description");
    const std::unique_ptr<Quest> candy = MakeQuest(QuestTargetID::CANDY, 7, 2);
    candy->color = 9; // set by hand past the six colours: left unnamed, never read past the names
    EXPECT_EQ(candy->GetDescription(), "Collect 7 candies");
}

// A quest manager over a settings store, a content folder holding `table` as the quest table (none: no table) and
// a clock that stands still.
class QuestManagerTest : public ::testing::Test {
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. Whatever an earlier run left under that name is removed first, and the folder must
    // exist before the store opens its file in it.
    void SetUp() override {
        m_Dir =
            fs::temp_directory_path() / fmt::format("wobblecrest-quests-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "content");
        m_Store = platform::SettingsStore::Open(m_Dir / "settings.db");
    }
    // The content and the store are let go before their folder is deleted. A manager made in a
    // test is a local of the test body, so it is already gone by now.
    void TearDown() override {
        m_Content.reset();
        m_Store.reset();
        fs::remove_all(m_Dir);
    }
    // Written in binary so that line ends reach the reader unchanged. The stream is a temporary
    // that closes at the end of its statement, so the text is in the file when this returns.
    void Table(const std::string& text) {
        const fs::path file = m_Dir / "content" / QuestManager::QUEST_TABLE;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Each call gives a new, empty manager over the same store, which is how the tests play a
    // restart of the game. Nothing is loaded or created until the test asks for it. The content is
    // opened at the first call and shared by later ones.
    std::unique_ptr<QuestManager> Manager() {
        if (!m_Content) m_Content = std::make_unique<platform::Content>(m_Dir / "content", std::nullopt, "quest_test");
        return std::make_unique<QuestManager>(*m_Store, *m_Content, m_Clock);
    }

    fs::path m_Dir;
    std::unique_ptr<platform::SettingsStore> m_Store;
    std::unique_ptr<platform::Content> m_Content;
    // Nine in the morning, UTC. The cases for a new list count from this hour: midnight of the
    // same day is 9 hours back and so not yet a day ago.
    engine::ManualClock m_Clock{std::chrono::sys_days{std::chrono::year{2027} / 1 / 3} + 9h};
};

// The tests index the list by line: 0 and 1 are candy quests of colours 2 and 4, 2 is the stars
// and 3 the levels.
constexpr const char* TABLE = "CANDY 30 50 2 Blue\n"
                              "CANDY 5 50 4 Red\n"
                              "STAR 10 20 x Stars\n"
                              "LEVEL 3 80 x Levels\n";

TEST_F(QuestManagerTest, EveryQuestHearsEveryNotificationAndCountsItsOwnUpToItsTarget) {
    Table(TABLE);
    const auto quests = Manager();
    // The list is still empty, so this fills it from the table.
    quests->CheckToAddNewQuest();
    const QuestList& list = quests->Quests();
    ASSERT_EQ(list.size(), 4u);
    // Reads the counts anew at each call through the reference to the manager's own list.
    const auto progress = [&] {
        return std::vector<int>{list[0]->collected, list[1]->collected, list[2]->collected, list[3]->collected};
    };

    quests->OnStarCollected(3);
    EXPECT_EQ(progress(), (std::vector<int>{0, 0, 3, 0}));
    quests->OnCandyCollected(2);
    quests->OnCandyCollected(3);
    EXPECT_EQ(progress(), (std::vector<int>{1, 0, 3, 0})) << "only the candies of its colour";
    for (int i = 0; i < 6; ++i) // one past the red quest's target
        quests->OnCandyCollected(4);
    quests->OnLevelCollected();
    quests->OnFishCollected(); // nobody counts fish
    // The red quest heard six candies but stops at its target of 5, and the blue one still has the
    // single candy of colour 2.
    EXPECT_EQ(progress(), (std::vector<int>{1, 5, 3, 1}));
    EXPECT_TRUE(list[1]->IsCompleted());

    // Told to the quest directly, a negative amount does subtract: 1 - 50 is held at 0. Told to
    // the manager, as with the stars below, it never reaches the quest and the count stays at 3.
    list[3]->OnCollect(-50);
    EXPECT_EQ(list[3]->collected, 0) << "progress never falls below 0";
    quests->OnStarCollected(-2);
    EXPECT_EQ(list[2]->collected, 3) << "a negative amount tells nothing";

    quests->CheckToAddNewQuest();
    EXPECT_EQ(list.size(), 4u) << "a list that has quests is kept";
}

TEST_F(QuestManagerTest, AQuestFourOfFiveThatHearsTwiceStandsAtFive) {
    const auto quests = Manager();
    ASSERT_TRUE(quests->AddQuestFromString("BUTTERFLY 5 10 x Net"));
    Quest& net = *quests->Quests()[0];
    // One short of the target, so the first notification completes the quest and the second must
    // change nothing.
    net.collected = 4;
    quests->OnButterFlyCollected();
    quests->OnButterFlyCollected();
    EXPECT_EQ(net.collected, 5);
    // The line has no title, so it is refused and the list keeps its one quest.
    EXPECT_FALSE(quests->AddQuestFromString("BUTTERFLY 5 10"));
    EXPECT_EQ(quests->Quests().size(), 1u);
}

TEST_F(QuestManagerTest, AQuestOfNoTargetIsCompleteFromTheStart) {
    const auto quests = Manager();
    ASSERT_TRUE(quests->AddQuestFromString("CHESHIRE 0 10 x Grin"));
    // 0 collected of 0 already counts as complete, so the reward can be claimed before anything is
    // heard. The count is capped at the target and stays at 0 afterwards.
    EXPECT_TRUE(quests->AnyToClaim());
    quests->OnCheshireCollected();
    EXPECT_EQ(quests->Quests()[0]->collected, 0);
}

TEST_F(QuestManagerTest, OnlyACompletedQuestNotYetPaidWaitsToBeClaimed) {
    const auto quests = Manager();
    quests->AddQuestFromString("COOKIE 1 10 x Jar");
    quests->AddQuestFromString("ICE_CUBE 1 10 x Ice");
    EXPECT_FALSE(quests->AnyToClaim());
    quests->OnCookieCollected();
    EXPECT_TRUE(quests->AnyToClaim());
    // With the cookie quest marked as paid, only the ice quest could still be waiting, and it has
    // heard nothing yet.
    quests->Quests()[0]->claimed = true;
    EXPECT_FALSE(quests->AnyToClaim());
    quests->OnIceCubeCollected();
    EXPECT_TRUE(quests->AnyToClaim());
}

TEST_F(QuestManagerTest, ASavedListLoadsBackWholeAndKeepsCounting) {
    Table(TABLE);
    // Lives outside the block so that the snapshot survives the manager. The next manager can then
    // have its quests only from the store.
    std::vector<Seen> saved;
    {
        const auto quests = Manager();
        quests->CreateQuestList();
        quests->OnCandyCollected(2);
        quests->OnStarCollected(10);
        quests->Quests()[2]->claimed = true;
        quests->Save();
        saved = SeenOf(quests->Quests());
    }
    EXPECT_EQ(saved[2].collected, 10);

    const auto again = Manager();
    again->Load();
    EXPECT_EQ(SeenOf(again->Quests()), saved);
    again->OnLevelCollected();
    EXPECT_EQ(again->Quests()[3]->collected, 1) << "a loaded quest hears notifications";

    // The first four quests keep what they counted since the first load, while the added four come
    // back as saved: the level quest stands at 1 in place 3 and at 0 in place 7.
    again->Load(); // appended after those already there
    ASSERT_EQ(again->Quests().size(), 8u);
    EXPECT_EQ(again->Quests()[7]->collected, 0);
    // Both copies of the blue quest were saved with 1 candy, and both hear this one, so each goes
    // to 2.
    again->OnCandyCollected(2);
    EXPECT_EQ(again->Quests()[0]->collected, 2);
    EXPECT_EQ(again->Quests()[4]->collected, 2);
}

TEST_F(QuestManagerTest, TheStoredListIsFieldsByNameAndSkipsWhatIsNoQuest) {
    const auto quests = Manager();
    quests->AddQuestFromString("CANDY 30 50 4 Red_candies");
    quests->Save();
    // Compared as exact text, which pins the field names and their order. The kind is stored as
    // its number, 0 for CANDY.
    EXPECT_EQ(m_Store->GetString(QuestManager::QUEST_LIST_KEY),
              R"([{"targetID":0,"targetNumber":30,"collected":0,"color":4,"reward":50,"claimed":false,)"
              R"("title":"Red candies"}])");

    // Of the five entries only the last is a quest: 11 and -1 lie outside the kinds, 7 is no
    // object, and a kind given as a word is not accepted here, though the table allows it. The
    // last one has no colour field and loads with colour 0.
    m_Store->SetString(QuestManager::QUEST_LIST_KEY,
                       R"([{"targetID":11,"targetNumber":3},{"targetID":-1},7,{"targetID":"STAR"},)"
                       R"({"targetID":3,"targetNumber":4,"collected":2,"reward":9,"claimed":true,"title":"Stars"}])");
    const testing::LogCapture log;
    const auto loaded = Manager();
    loaded->Load();
    EXPECT_EQ(SeenOf(loaded->Quests()),
              (std::vector<Seen>{{QuestTargetID::STAR, 4, 2, 0, 9, true, "Stars", "Collect 4 stars"}}));

    // A title from the table need not be UTF-8; the list is still stored, the odd byte replaced.
    const auto odd = Manager();
    ASSERT_TRUE(odd->AddQuestFromString("LEVEL 3 10 x Caf\xE9"));
    odd->Save();
    const auto oddAgain = Manager();
    oddAgain->Load();
    ASSERT_EQ(oddAgain->Quests().size(), 1u);
    // These three bytes are U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(oddAgain->Quests()[0]->title, "Caf\xEF\xBF\xBD");

    // A text cut off inside a record and an object where the list should be both load as no
    // quests.
    for (const char* broken : {"{\"targetID\":", "{}", ""}) {
        m_Store->SetString(QuestManager::QUEST_LIST_KEY, broken);
        const auto none = Manager();
        none->Load();
        EXPECT_TRUE(none->Quests().empty()) << broken;
    }
}

TEST_F(QuestManagerTest, WithoutAQuestTableTheListStaysEmptyAndIsSaved) {
    const testing::LogCapture log;
    const auto quests = Manager();
    quests->CreateQuestList();
    EXPECT_TRUE(quests->Quests().empty());
    // Save is not called here: CreateQuestList stores the list itself, even an empty one.
    EXPECT_EQ(m_Store->GetString(QuestManager::QUEST_LIST_KEY), "[]");
    EXPECT_EQ(log.Problems().size(), 1u) << log.All();
}

TEST_F(QuestManagerTest, ANewListIsDueADayAfterTheLastOrWhenNoneCanBeRead) {
    const auto quests = Manager();
    // The clock does not move, so the cases can sit right at the limit: 23 hours and 59 minutes is
    // not due, 24 hours is.
    const auto now = m_Clock.Now();
    const auto at = [](std::chrono::system_clock::time_point t) { return engine::FormatIsoTime(t); };
    // A text that can't be read as a time counts like no time at all. A bare date is read as its
    // midnight, and a time in the future is less than a day ago, so no list is due.
    const std::vector<std::pair<std::optional<std::string>, bool>> cases{
        {std::nullopt, true},   {"", true},
        {"last Tuesday", true}, {at(now - 23h - 59min), false},
        {at(now - 24h), true},  {at(now + 1h), false}, // a clock set back
        {"2027-01-02", true},                          // midnight, 33 hours ago
        {"2027-01-03", false},
    };
    // One manager answers all the cases, so the stored time has to be read at each question and
    // not once when the manager is made.
    for (const auto& [stored, due] : cases) {
        if (stored)
            m_Store->SetString(QuestManager::LAST_LIST_KEY, *stored);
        else
            m_Store->DeleteKey(QuestManager::LAST_LIST_KEY);
        EXPECT_EQ(quests->HasNewQuest(), due) << stored.value_or("(none)");
    }
}

TEST(QuestTable, TheShippedTableIsWholeAndSound) {
    std::ifstream in(fs::path(WOBBLE_CONTENT_DIR) / QuestManager::QUEST_TABLE, std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const testing::LogCapture log;
    const QuestList quests = ReadQuestTable(text);
    EXPECT_GE(quests.size(), 3u);
    // A bad line is skipped, so the count above would not show it; the empty log does.
    EXPECT_TRUE(log.Problems().empty()) << log.All();
    // A target of 0 would make the quest complete, and its reward claimable, from the start.
    for (const auto& quest : quests)
        EXPECT_GT(quest->targetNumber, 0) << quest->title;
}

class QuestRowTest : public testing::RunTest {};

TEST_F(QuestRowTest, TheRowShowsTheDescriptionTheCountAndTheShareCollected) {
    // Set inside the scene's build callback, so it is null until Load has run it.
    UIQuest* row = nullptr;
    Load("QuestScene",
         [&](engine::World& w, engine::Scene&) { row = hud::BuildQuestRow(w, w.CreateObject("Canvas"), 0).Get(); });
    Steps(1);
    ASSERT_NE(row, nullptr);
    const auto width = [&] { return row->m_ImageProgress.Get()->Size().x; };

    const std::unique_ptr<Quest> candy = MakeQuest(QuestTargetID::CANDY, 10, 1);
    candy->collected = 3;
    row->SetQuest(*candy);
    EXPECT_EQ(row->m_TextDescription.Get()->m_Text, "Collect 10 orange candies");
    EXPECT_EQ(row->m_TextProgress.Get()->m_Text, "3/10");
    EXPECT_FLOAT_EQ(width(), 3 * UIQuest::FULL_WIDTH / 10);

    const std::unique_ptr<Quest> nothing = MakeQuest(QuestTargetID::LEVEL, 0);
    row->SetQuest(*nothing); // nothing to collect: done, and a full bar rather than a division by zero
    EXPECT_EQ(row->m_TextProgress.Get()->m_Text, "0/0");
    EXPECT_FLOAT_EQ(width(), UIQuest::FULL_WIDTH);

    // The row is given the quest again after its count changes, having shown another quest in
    // between.
    candy->collected = 10;
    row->SetQuest(*candy);
    EXPECT_FLOAT_EQ(width(), UIQuest::FULL_WIDTH);
}

} // namespace
} // namespace wc
