/*
 * Writes the move count and the level name into two labels, and publishes the box through
 * SharedReference in Awake so that other code can reach it.
 */
#include "goals/moves_box.h"

#include "core/refrigerator.h"

#include <fmt/format.h>

namespace wc {

void MovesBox::Awake() {
    SharedReference::movesBox = HandleOf(this);
}

void MovesBox::Start() {
    SetLevel(Refrigerator::Instance().LevelToPlay());
}

void MovesBox::SetMove(int move) {
    if (auto* text = m_MoveText.Get()) text->m_Text = fmt::format("{}", move);
}

void MovesBox::SetLevel(int level) {
    if (auto* text = m_LevelText.Get())
        text->m_Text = level == 0 ? std::string("Challenge") : fmt::format("Level {}", level);
}

glm::vec3 MovesBox::GetBonusStarStartPosition() const {
    // Without a label the box's own position serves instead.
    if (auto* text = m_MoveText.Get()) return text->Object().Position();
    return Object().Position();
}

} // namespace wc
