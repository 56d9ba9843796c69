#include "screens/ui_score_text.h"

#include "screens/approach.h"

#include <cmath>
#include <string>

namespace wc {

void UIScoreText::Start() {
    if (engine::TextRenderer* text = m_Text.Get()) text->m_Text = "0";
    if (Approximately(m_CurrentDisplay, m_Target)) SetEnabled(false);
}

void UIScoreText::SetScore(int score) {
    m_Target = float(score);
    SetEnabled(true); // counts again from where it stands
}

void UIScoreText::Update(float deltaTime) {
    if (Approximately(m_CurrentDisplay, m_Target)) {
        SetEnabled(false); // arrived: nothing to do until the next score
        return;
    }
    m_CurrentDisplay = Approach(m_CurrentDisplay, m_Target, deltaTime, FOLLOW_RATE);
    Show();
}

void UIScoreText::Show() {
    if (engine::TextRenderer* text = m_Text.Get()) text->m_Text = std::to_string(std::lround(m_CurrentDisplay));
}

} // namespace wc
