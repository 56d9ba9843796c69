#include "screens/ui_boss_bar.h"

#include "engine/random.h"
#include "engine/world.h"
#include "screens/approach.h"
#include "screens/layout_rect.h"

#include <algorithm>

namespace wc {

void UIBossBar::Start() {
    m_Current = m_Target = 0.5f;
    Draw(m_Current);
}

void UIBossBar::SetScore(int green, int red) {
    if (green + red == 0) return;
    m_Target = float(red) / float(green + red);
}

void UIBossBar::Update(float deltaTime) {
    m_Current = Approach(m_Current, m_Target, deltaTime, FOLLOW_RATE);
    Draw(m_Current + m_Offset);
    // The tremble is decoration: it draws from the decoration generator and never changes a game.
    const bool up = GetWorld().DecorRandom().Range(0, 2) == 1;
    m_Offset = std::clamp(m_Offset + (up ? m_Delta : -m_Delta), -m_Bound, m_Bound);
}

void UIBossBar::Draw(float share) {
    const float x = share * WIDTH;
    // Both halves stand where they meet: the green one reaches back to the left end, the red one on to the right.
    if (LayoutRect* green = m_Green.Get()) {
        green->Object().SetLocalPosition({x - WIDTH / 2, 0, green->Object().LocalPosition().z});
        green->SetSize({x, HEIGHT});
    }
    if (LayoutRect* red = m_Red.Get()) {
        red->Object().SetLocalPosition({x - WIDTH / 2, 0, red->Object().LocalPosition().z});
        red->SetSize({WIDTH - x, HEIGHT});
    }
}

} // namespace wc
