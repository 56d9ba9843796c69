/*
 * Passes a number on to the `ScoreText` child and keeps no copy of it, so reading it back asks the
 * child and gives 0 when there is none.
 */
#include "board/effects/chesire_label.h"

namespace wc {

void ChesireLabel::Start() {
    if (!m_ScoreText.Get())
        if (auto* text = Object().GetComponentInChildren<ScoreText>()) m_ScoreText = engine::MakeHandle(*text);
    if (ScoreText* text = m_ScoreText.Get()) {
        engine::GameObject& digits = text->Object();
        // A shift from the template's place, made once; forced repositioning overwrites it with
        // its own z.
        digits.SetLocalPosition(digits.LocalPosition() - glm::vec3(0, 0, TOWARDS_VIEWER));
    }
}

void ChesireLabel::LateUpdate(float /*deltaTime*/) {
    if (!m_ForceReposition) return;
    if (ScoreText* text = m_ScoreText.Get()) text->Object().SetLocalPosition(FORCED_AT);
}

void ChesireLabel::SetTurnLeft(int n) {
    // A caller may set the number before `Start` has run, so the child is looked up here too.
    if (!m_ScoreText.Get())
        if (auto* text = Object().GetComponentInChildren<ScoreText>()) m_ScoreText = engine::MakeHandle(*text);
    if (ScoreText* text = m_ScoreText.Get()) text->SetScore(n);
}

int ChesireLabel::TurnLeft() const {
    const ScoreText* text = m_ScoreText.Get();
    return text ? text->Score() : 0;
}

} // namespace wc
