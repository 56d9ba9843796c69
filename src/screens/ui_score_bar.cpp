#include "screens/ui_score_bar.h"

#include "engine/tween.h"
#include "engine/world.h"
#include "screens/approach.h"
#include "screens/layout_rect.h"
#include "screens/ui_score_text.h"

#include <algorithm>
#include <cstdint>

namespace wc {

void UIScoreBar::Start() {
    m_Current = 0;
    if (LayoutRect* fill = m_Scene.m_MidImage.Get()) fill->SetWidth(m_Current);
    if (Approximately(m_Current, m_Target)) SetEnabled(false);
}

void UIScoreBar::SetStarScore(int s1, int s2, int s3) {
    m_StarScore = {s1, s2, s3};
}

void UIScoreBar::SetScore(int score) {
    const std::array<float, 4>& widths = m_Scene.m_StarRot;
    int index = -1;
    float fill = widths[0];
    for (int i = 0; i < 3; ++i) {
        if (score < m_StarScore[std::size_t(i)]) continue;
        fill = widths[std::size_t(i) + 1];
        index = i;
        if (i > m_CurrentStart) {
            m_CurrentStart = i;
            UnlockStar(i);
        }
    }
    // Short of the last star, the fill goes part of the way along the segment the score is in.
    if (index <= 1) {
        const int next = index + 1; // the threshold the score is heading for, and its segment of the fill
        // Wide enough for any two scores' difference; a score below the segment (below nothing) fills none of it.
        const std::int64_t from = index < 0 ? 0 : m_StarScore[std::size_t(index)];
        const std::int64_t to = m_StarScore[std::size_t(next)];
        const double share = to > from ? double(score - from) / double(to - from) : 0.0;
        const float a = float(std::clamp(share, 0.0, 1.0));
        fill += a * (widths[std::size_t(next) + 1] - widths[std::size_t(next)]);
    }
    m_Target = fill;
    if (UIScoreText* number = m_Scene.m_ScoreText.Get()) number->SetScore(score);
    SetEnabled(true);
}

void UIScoreBar::Update(float deltaTime) {
    if (Approximately(m_Current, m_Target)) {
        SetEnabled(false);
        return;
    }
    m_Current = Approach(m_Current, m_Target, deltaTime, FOLLOW_RATE);
    if (LayoutRect* bar = m_Scene.m_MidImage.Get()) bar->SetWidth(m_Current);
}

void UIScoreBar::UnlockStar(int i) {
    engine::GameObject* star = m_Scene.m_StarList[std::size_t(i)].Get();
    if (!star) return;
    star->SetActive(true);
    star->SetLocalScale({0, 0, 1});
    GetWorld().GetTweens().Scale(*star, {1, 1, 1}, STAR_POP_SECONDS, engine::Ease::OutBounce);
    if (Object().ActiveInHierarchy()) GetWorld().StartRoutine(Object(), ShowEffectLater(i));
}

engine::Routine UIScoreBar::ShowEffectLater(int i) {
    co_await engine::WaitSeconds{STAR_EFFECT_DELAY};
    if (engine::GameObject* effect = m_Scene.m_StarEffect[std::size_t(i)].Get()) effect->SetActive(true);
}

} // namespace wc
