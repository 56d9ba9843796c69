#pragma once
// The daily quests: a list of quests read from the quest table the game ships, kept in the settings store, and
// advanced by the game's notifications, each of which goes to every quest (the manager is the subject, each quest an
// observer, registered in list order).
//
// It is a plain object that lives as long as whoever made it keeps it; its state lasts only through `Save` and
// `Load`. Nothing in the game's own flow makes one yet: the operations below are the whole of its use. Nobody here
// pays rewards or marks quests claimed, and nobody writes the day of the last list; `HasNewQuest` reads it.
#include "core/subject.h"
#include "goals/quest_list.h"

#include <chrono>

namespace wc::platform {
class Content;
class SettingsStore;
} // namespace wc::platform
namespace wc::engine {
class Clock;
}

namespace wc {

class QuestManager : public Subject {
public:
    static constexpr const char* QUEST_LIST_KEY = "DailyQuest";    // the stored list, a JSON array
    static constexpr const char* LAST_LIST_KEY = "LastDailyQuest"; // the date of the last list, as date-time text
    static constexpr const char* QUEST_TABLE = "texts/Config/achievementsConfig.txt";
    static constexpr std::chrono::hours NEW_LIST_AFTER{24};

    // The store, the content and the clock (the world's) must outlive the manager.
    QuestManager(platform::SettingsStore& store, const platform::Content& content, const engine::Clock& clock);
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;
    QuestManager(QuestManager&&) = delete;
    QuestManager& operator=(QuestManager&&) = delete;
    ~QuestManager() = default;

    // Builds the list from the quest table when it is empty.
    void CheckToAddNewQuest();
    // Appends the quests of the quest table (none when the game has no table), then saves the list.
    void CreateQuestList();
    // Appends the quest of one table line and hears notifications on its behalf; answers whether the line made one.
    bool AddQuestFromString(std::string_view line);
    // Stores the list under "DailyQuest".
    void Save();
    // Appends the quests stored under "DailyQuest" after those already in the list; nothing when none are stored.
    void Load();
    // Whether a new daily list is due: no day of the last list is stored (or it cannot be read), or a whole day
    // has passed since it.
    bool HasNewQuest() const;
    // Whether a completed quest waits for its reward to be paid.
    bool AnyToClaim() const;

    // The game's notifications, one for each thing a quest may count.
    void OnCandyCollected(int colour);
    void OnFishCollected();
    void OnCookieCollected();
    void OnStarCollected(int amount); // told `amount` times
    void OnFriendCollected();
    void OnIceCubeCollected();
    void OnChocoBallCollected();
    void OnButterFlyCollected();
    void OnCheshireCollected();
    void OnCreamCakeCollected();
    void OnLevelCollected();

    // The quests, in list order; whoever pays a reward marks its quest claimed here.
    const QuestList& Quests() const { return m_QuestList; }

private:
    void Append(std::unique_ptr<Quest> quest);

    platform::SettingsStore* m_Store;
    const platform::Content* m_Content;
    const engine::Clock* m_Clock;
    QuestList m_QuestList; // each also an observer, in the same order
};

} // namespace wc
