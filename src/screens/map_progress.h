#pragma once
// What a map reads of the player's progress: the main map the main levels', the event map the event levels'.
#include <string>

namespace wc {

// The map's current level (the highest the player may start); 1 without a game manager.
int MapCurrentLevel(bool isEvent);
// The best stars of a level of that map.
int MapLevelStars(bool isEvent, int level);
// Whether the map is to show the advance to a newly opened level: one was opened, and by a level of this map.
bool MapHasNewLevel(bool isEvent);
// The name of a level's file in the archive: "12" or "ev_3".
std::string MapLevelFile(bool isEvent, int level);

} // namespace wc
