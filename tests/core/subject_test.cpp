// The observer pair of the daily quests, and the scene-wide singleton base.
#include "core/singleton.h"
#include "core/subject.h"
#include "core_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

// Listeners write what they hear into one shared vector of these records, so a single comparison
// checks who was told, in which order and with what arguments. The singleton half loads scenes
// that hold a Judge each and checks which one Instance() finds.
struct Heard {
    std::string who;
    QuestTargetID id;
    std::string info;
    bool operator==(const Heard&) const = default;
};

class Listener : public Observer {
public:
    // The log is kept by address, so the vector must outlive the listener.
    Listener(std::string name, std::vector<Heard>& log) : m_Name(std::move(name)), m_Log(&log) {}
    void onNotify(QuestTargetID id, std::string info) override { m_Log->push_back({m_Name, id, std::move(info)}); }

private:
    std::string m_Name;
    std::vector<Heard>* m_Log;
};

TEST(SubjectTest, ObserversHearEachNotificationInTheOrderTheyWereAdded) {
    std::vector<Heard> heard;
    Listener candy("candy", heard);
    Listener level("level", heard);
    Subject quests;
    quests.addObserver(candy);
    quests.addObserver(level);
    quests.addObserver(candy); // twice: told twice
    quests.Notify(QuestTargetID::CANDY, "3");
    EXPECT_EQ(heard, (std::vector<Heard>{{"candy", QuestTargetID::CANDY, "3"},
                                         {"level", QuestTargetID::CANDY, "3"},
                                         {"candy", QuestTargetID::CANDY, "3"}}));

    heard.clear();
    // Candy, level, candy becomes level, candy, so level is now heard first.
    quests.removeObserver(candy); // the first of the two goes
    quests.Notify(QuestTargetID::LEVEL, "");
    EXPECT_EQ(heard, (std::vector<Heard>{{"level", QuestTargetID::LEVEL, ""}, {"candy", QuestTargetID::LEVEL, ""}}));
}

class Judge : public Singleton<Judge> {};

class SingletonTest : public testing::RunTest {};

TEST_F(SingletonTest, FindsTheOneOfTheLoadedScenesAndLooksAgainOnceItHasEnded) {
    // Nothing has been loaded yet: the lookup answers null and does not create a Judge.
    EXPECT_EQ(Judge::Instance(), nullptr);
    Load("First", [](engine::World& w, engine::Scene&) { w.CreateObject("Judge").AddComponent<Judge>(); });
    Judge* first = Judge::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->Object(), &Named("Judge"));

    Load("Second", [](engine::World& w, engine::Scene&) { w.CreateObject("Judge").AddComponent<Judge>(); });
    // Instance() has already answered with the Judge of "First", so an answer remembered from then
    // would fail the scene name check below.
    Judge* second = Judge::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Object().GetScene().Name(), "Second");
}

} // namespace
} // namespace wc
