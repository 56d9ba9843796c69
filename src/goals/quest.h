#pragma once
// A daily quest: a small goal that spans levels (collect so many candies of one colour, rescue so many friends,
// complete so many levels), with its target count, the coins it pays and whether they were paid.
//
// A quest is an observer of the quest manager, which tells every quest of every notification; a quest counts those
// of its own kind (`targetID`) one by one, and progress stays between 0 and the target, so a completed quest keeps
// counting at its target. Whoever pays the reward marks the quest claimed. There is one class per kind, made by
// `MakeQuest`; the fields are what the quest list stores, by these names, in this order.
#include "core/quest_target.h"
#include "core/subject.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wc {

class Quest : public Observer {
public:
    static constexpr int KIND_COUNT = 11;  // CANDY 0 to LEVEL 10
    static constexpr int COLOUR_COUNT = 6; // the candy colours 0 to 5

    // The base quest hears nothing.
    void onNotify(QuestTargetID id, std::string info) override;
    // The line that tells the player what to do.
    virtual std::string GetDescription() const;

    // Adds `count` to the progress, held within 0 and the target.
    void OnCollect(int count);
    // Whether the progress has reached the target.
    bool IsCompleted() const { return collected >= targetNumber; }
    void SetTarget(QuestTargetID kind, int count);

    QuestTargetID targetID = QuestTargetID::CANDY;
    int targetNumber = 0;
    int collected = 0;
    int color = 0;  // the candy colour a candy quest counts
    int reward = 0; // coins
    bool claimed = false;
    std::string title;
};

// A quest that counts every notification of its kind and says so in its kind's own sentence.
class KindQuest : public Quest {
public:
    void onNotify(QuestTargetID id, std::string info) override;
    std::string GetDescription() const override;

protected:
    KindQuest(QuestTargetID kind, int count);

private:
    QuestTargetID m_Kind; // picks the sentence, whatever the target is set to later
};

// Counts only the candies of its colour: the notification's detail is the colour as a decimal number.
class CandyQuest final : public Quest {
public:
    CandyQuest(int count, int colour);
    void onNotify(QuestTargetID id, std::string info) override;
    std::string GetDescription() const override;
};

// The quest of one of the kinds that count every notification of their own.
template <QuestTargetID Kind> class CountingQuest final : public KindQuest {
public:
    explicit CountingQuest(int count) : KindQuest(Kind, count) {}
};
using FishQuest = CountingQuest<QuestTargetID::FISH>;
using CookieQuest = CountingQuest<QuestTargetID::COOKIE>;
using StarQuest = CountingQuest<QuestTargetID::STAR>;
using FriendQuest = CountingQuest<QuestTargetID::FRIEND>;
using IceCubeQuest = CountingQuest<QuestTargetID::ICE_CUBE>;
using ChocoBallQuest = CountingQuest<QuestTargetID::CHOCOBALL>;
using ButterFlyQuest = CountingQuest<QuestTargetID::BUTTERFLY>;
using CheshireQuest = CountingQuest<QuestTargetID::CHESHIRE>;
using CreamCakeQuest = CountingQuest<QuestTargetID::CREAMCAKE>;
using LevelQuest = CountingQuest<QuestTargetID::LEVEL>;

// A new quest of that kind's class with its target count (and, for candies, its colour); none for a kind outside
// CANDY to LEVEL.
std::unique_ptr<Quest> MakeQuest(QuestTargetID kind, int count, int colour = 0);
// A word of the quest table, or a notification's detail, as a whole decimal number (a sign allowed before the
// digits only as "-"); none for anything else.
std::optional<int> QuestNumber(std::string_view word);
// The kind a quest table names by its word ("CANDY") or its number ("0"); none for anything else.
std::optional<QuestTargetID> QuestKindFromWord(std::string_view word);

} // namespace wc
