// Arming and disarming the in-level boosters from the booster bar, and the lock a booster's use holds.
#include "board/board.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "screens/ui_ingame.h"

namespace wc {

void Board::OnBoosterSelecte(int type) {
    m_IsBoostSelected = true;
    m_CurrentBoost = BoosterType(type);
}

void Board::ClearBoostSelect() {
    m_IsBoostSelected = false;
    m_CurrentBoost = BoosterType::BOOSTER_NONE;
    DropSelection(); // the frame goes, and with it the selection it showed
    GameManager* gm = GameManager::Instance();
    if (UIIngame* hud = gm ? gm->UIIngameInstance() : nullptr) hud->DeSelectBoost();
}

void Board::BeginUseBoost() {
    m_BoardLockedDuringBoost = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStartuseBooster();
}

} // namespace wc
