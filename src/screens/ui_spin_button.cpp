#include "screens/ui_spin_button.h"

#include "core/game_manager.h"
#include "engine/world.h"

#include <cmath>
#include <numbers>

namespace wc {

namespace {
bool FreeSpinThere() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->GetFreeSpin() > 0;
}
} // namespace

void UIButtonSpin::Update(float /*deltaTime*/) {
    const bool free = FreeSpinThere();
    if (engine::GameObject* badge = m_ImageNoti.Get()) badge->SetActive(free);
    if (engine::GameObject* face = m_Face.Get()) {
        const double phase = GetWorld().Time().time * 2 * std::numbers::pi / ROCK_SECONDS;
        face->SetLocalRotation(free ? ROCK_DEGREES * float(std::sin(phase)) : 0.f);
    }
}

std::string UIFreeSpinTimer::Text() {
    if (FreeSpinThere()) return AVAILABLE;
    const GameManager* gm = GameManager::Instance();
    return std::string(NEXT) + (gm ? gm->GetTimeToNextFreeSpin() : "");
}

void UIFreeSpinTimer::Update(float /*deltaTime*/) {
    if (engine::TextRenderer* text = m_Text.Get()) text->m_Text = Text();
}

} // namespace wc
