/*
 * Keeps one list of quests, passes game events on to them and moves the list to and from the
 * settings store. Table lines and stored entries alike enter through Append, so a quest in the
 * list is also an observer. Progress made through notifications is stored only when Save runs.
 * Load belongs before CheckToAddNewQuest: on a manager that is still empty, the latter builds from
 * the table and saves over the stored list.
 */
#include "goals/quest_manager.h"

#include "engine/clock.h"
#include "platform/content.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <string>

namespace wc {

QuestManager::QuestManager(platform::SettingsStore& store, const platform::Content& content, const engine::Clock& clock)
    : m_Store(&store), m_Content(&content), m_Clock(&clock) {}

void QuestManager::Append(std::unique_ptr<Quest> quest) {
    // Registered before the move, which leaves `quest` null. The observer is the Quest on the
    // heap, so its address holds when the vector grows.
    addObserver(*quest);
    m_QuestList.push_back(std::move(quest));
}

void QuestManager::CheckToAddNewQuest() {
    if (m_QuestList.empty()) CreateQuestList();
}

void QuestManager::CreateQuestList() {
    if (const auto table = m_Content->ReadText(QUEST_TABLE)) {
        for (auto& quest : ReadQuestTable(*table))
            Append(std::move(quest));
    } else {
        spdlog::warn("the game has no quest table ({}): no quests are added", QUEST_TABLE);
    }
    // Runs without a table too, so a list that is still empty is stored as "[]".
    Save();
}

bool QuestManager::AddQuestFromString(std::string_view line) {
    std::string problem;
    std::unique_ptr<Quest> quest = QuestFromLine(line, &problem);
    if (!quest) {
        if (!problem.empty()) spdlog::warn("a quest line is malformed and skipped: {}", problem);
        return false;
    }
    Append(std::move(quest));
    return true;
}

void QuestManager::Save() {
    m_Store->SetString(QUEST_LIST_KEY, QuestListToJson(m_QuestList));
}

void QuestManager::Load() {
    const std::string stored = m_Store->GetString(QUEST_LIST_KEY);
    if (stored.empty()) return;
    // Nothing is cleared first, so loading twice lists the stored quests twice.
    for (auto& quest : QuestListFromJson(stored))
        Append(std::move(quest));
}

bool QuestManager::HasNewQuest() const {
    const std::string stored = m_Store->GetString(LAST_LIST_KEY);
    if (stored.empty()) return true;
    const auto last = engine::ParseIsoTime(stored);
    if (!last) return true; // a day that cannot be read counts as none
    // Exactly 24 hours counts as due; a stored time ahead of the clock gives a negative difference
    // and does not.
    return m_Clock->Now() - *last >= NEW_LIST_AFTER;
}

bool QuestManager::AnyToClaim() const {
    return std::ranges::any_of(m_QuestList, [](const auto& q) { return q->IsCompleted() && !q->claimed; });
}

void QuestManager::OnCandyCollected(int colour) {
    // The colour travels as decimal text, 4 as "4"; the other notifications send an empty string.
    Notify(QuestTargetID::CANDY, std::to_string(colour));
}
void QuestManager::OnFishCollected() {
    Notify(QuestTargetID::FISH, "");
}
void QuestManager::OnCookieCollected() {
    Notify(QuestTargetID::COOKIE, "");
}
void QuestManager::OnStarCollected(int amount) {
    for (int i = 0; i < amount; ++i)
        Notify(QuestTargetID::STAR, "");
}
void QuestManager::OnFriendCollected() {
    Notify(QuestTargetID::FRIEND, "");
}
void QuestManager::OnIceCubeCollected() {
    Notify(QuestTargetID::ICE_CUBE, "");
}
void QuestManager::OnChocoBallCollected() {
    Notify(QuestTargetID::CHOCOBALL, "");
}
void QuestManager::OnButterFlyCollected() {
    Notify(QuestTargetID::BUTTERFLY, "");
}
void QuestManager::OnCheshireCollected() {
    Notify(QuestTargetID::CHESHIRE, "");
}
void QuestManager::OnCreamCakeCollected() {
    Notify(QuestTargetID::CREAMCAKE, "");
}
void QuestManager::OnLevelCollected() {
    Notify(QuestTargetID::LEVEL, "");
}

} // namespace wc
