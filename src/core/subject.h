#pragma once
// The observer pair the daily quests are built on: the quest manager is a `Subject`, each quest an `Observer`, and
// every notification goes to every observer, which counts it when it concerns its own kind.
//
// A subject does not own its observers: whoever adds one removes it before it ends. Notifying walks the list as it
// stands, so an observer added during a notification hears it too.
#include "core/quest_target.h"

#include <string>
#include <vector>

namespace wc {

class Observer {
public:
    virtual ~Observer() = default;
    // Called for each notification of a subject it was added to; `info` is the notification's detail (a candy
    // colour as a decimal number, for one).
    virtual void onNotify(QuestTargetID id, std::string info) = 0;

protected:
    Observer() = default;
    Observer(const Observer&) = default;
    Observer& operator=(const Observer&) = default;
};

class Subject {
public:
    // Appends the observer; one added twice is notified twice.
    void addObserver(Observer& observer);
    // Removes its first occurrence; nothing when it is not listed.
    void removeObserver(const Observer& observer);
    // Calls `onNotify(id, info)` on each observer in the order they were added.
    void Notify(QuestTargetID id, const std::string& info);

private:
    std::vector<Observer*> observers;
};

} // namespace wc
