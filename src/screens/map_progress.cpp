/*
 * Answers each question from the main or the event progress, as `isEvent` says; without a game
 * manager the answers are level 1 and 0 stars.
 */
#include "screens/map_progress.h"

#include "core/game_manager.h"
#include "core/refrigerator.h"

#include <fmt/format.h>

namespace wc {

int MapCurrentLevel(bool isEvent) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return 1;
    return isEvent ? gm->GetCurrentLevelEvent() : gm->GetCurrentLevel();
}

int MapLevelStars(bool isEvent, int level) {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return 0;
    return isEvent ? gm->GetLevelResultEvent(level) : gm->GetLevelResult(level);
}

// A level opened by the event gives false for the main map, and the other way round.
bool MapHasNewLevel(bool isEvent) {
    const Refrigerator& fridge = Refrigerator::Instance();
    return fridge.HaveNewLevel() && fridge.IsEvent() == isEvent;
}

std::string MapLevelFile(bool isEvent, int level) {
    return fmt::format("{}{}", isEvent ? "ev_" : "", level);
}

} // namespace wc
