#pragma once
// The row that shows one daily quest: a card with the quest's description over a bar that fills as the quest is
// collected, and its progress beside the bar.
#include "engine/handle.h"
#include "engine/world.h"

namespace wc {

class UIQuest;

namespace hud {

// The row's card size, in the units of its parent; rows stack this far apart.
inline constexpr float QUEST_ROW_WIDTH = 8.0f, QUEST_ROW_HEIGHT = 1.6f;

// A quest row under `parent`, showing nothing until its quest is set.
engine::Handle<UIQuest> BuildQuestRow(engine::World& world, engine::GameObject& parent, int order);

} // namespace hud
} // namespace wc
