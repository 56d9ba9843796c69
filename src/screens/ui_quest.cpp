/*
 * Copies a quest's current numbers into the row on each call, skipping widgets whose handle is
 * empty.
 */
#include "screens/ui_quest.h"

#include "goals/quest.h"
#include "screens/layout_rect.h"

#include <fmt/format.h>

namespace wc {

void UIQuest::SetQuest(const Quest& q) {
    if (engine::TextRenderer* description = m_TextDescription.Get()) description->m_Text = q.GetDescription();
    if (engine::TextRenderer* progress = m_TextProgress.Get())
        progress->m_Text = fmt::format("{}/{}", q.collected, q.targetNumber);
    // 3 of 12 collected gives 3 * 6 / 12 = 1.5 units.
    if (LayoutRect* bar = m_ImageProgress.Get())
        bar->SetWidth(q.targetNumber > 0 ? float(q.collected) * FULL_WIDTH / float(q.targetNumber) : FULL_WIDTH);
}

} // namespace wc
