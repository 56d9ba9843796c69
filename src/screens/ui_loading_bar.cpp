/*
 * Turns a percentage into the fill's local x.
 */
#include "screens/ui_loading_bar.h"

namespace wc {

void UILoadingBar::Start() {
    m_Progress = float(startProgres);
    SetProgress(float(startProgres));
}

void UILoadingBar::SetProgress(float progress) {
    m_Progress = progress;
    engine::GameObject* fill = m_ProgressImage.Get();
    if (!fill) return;
    glm::vec3 at = fill->LocalPosition();
    // From -200 to 0, 25 per cent gives -150; values outside 0 to 100 overshoot the ends.
    at.x = m_StartPos + (m_EndPos - m_StartPos) * progress / 100;
    fill->SetLocalPosition(at);
}

} // namespace wc
