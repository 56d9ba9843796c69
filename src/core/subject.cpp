#include "core/subject.h"

#include <algorithm>

namespace wc {

void Subject::addObserver(Observer& observer) {
    observers.push_back(&observer);
}

void Subject::removeObserver(const Observer& observer) {
    const auto it = std::find(observers.begin(), observers.end(), &observer);
    if (it != observers.end()) observers.erase(it);
}

void Subject::Notify(QuestTargetID id, const std::string& info) {
    // By index: an observer may add another while it is being told.
    for (std::size_t i = 0; i < observers.size(); ++i)
        observers[i]->onNotify(id, info);
}

} // namespace wc
