#pragma once
// One row of the daily quests: the quest's description, its progress as "collected/target", and a bar whose width
// shows the share collected, full at the row's bar width.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class LayoutRect;
class Quest;

class UIQuest : public engine::Component {
public:
    static constexpr float FULL_WIDTH = 6.0f; // the bar of a completed quest, in local units (600 design pixels)

    // Shows the quest; a quest with nothing to collect (a target of 0 or less) shows a full bar.
    void SetQuest(const Quest& q);

    engine::Handle<LayoutRect> m_ImageProgress; // keeps its height; its width shows the progress
    engine::Handle<engine::TextRenderer> m_TextProgress;
    engine::Handle<engine::TextRenderer> m_TextDescription;
};

} // namespace wc
