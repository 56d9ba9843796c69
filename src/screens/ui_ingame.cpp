/*
 * Connects the play scene's buttons, popups and boosters with the board and the game manager. It
 * registers itself with the game manager in `Awake` so that others can reach it, and withdraws in
 * `OnDestroy`. Booster taps keep two records in step, the board's armed booster and the buttons'
 * selected look. The level intro runs as a routine whose last step lets the board start play.
 */
#include "screens/ui_ingame.h"

#include "board/board.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/goal_types.h"
#include "goals/mission_manager.h"
#include "screens/ui_booster.h"
#include "screens/ui_continue.h"
#include "screens/ui_level_popup.h"
#include "screens/ui_panel_booster.h"
#include "screens/ui_popup.h"

namespace wc {

namespace {
constexpr float INTRO_DELAY = 1.3f;   // before the goal is named
constexpr float INTRO_READING = 1.0f; // the goal shown before the board takes moves
} // namespace

void UIIngame::Awake() {
    // The count is shared by all popups, and `Update` ignores Back while it is above 0. A count
    // left over from an earlier scene would keep Back from opening the settings.
    UIPopup::ResetPopupCount();
    if (GameManager* gm = GameManager::Instance()) gm->UIIngameInstance(HandleOf(this));
}

void UIIngame::OnDestroy() {
    GameManager* gm = GameManager::Instance();
    // Withdraws only if this screen is still the registered one, so that a newer screen that has
    // taken its place stays registered.
    if (gm && gm->UIIngameInstance() == this) gm->UIIngameInstance({});
    EventManager::StopListening("ShowLoading", m_ShowLoadingListener);
    EventManager::StopListening("HideLoading", m_HideLoadingListener);
}

void UIIngame::Start() {
    RefreshBoost();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayInGameBG();
        sound->FadeFromProgMapToGame();
    }
    // Both callbacks hold a bare `this`, which is why `OnDestroy` has to stop them by the ids kept
    // here.
    m_ShowLoadingListener = EventManager::StartListening("ShowLoading", [this] { OnShowLoading(); }, Object());
    m_HideLoadingListener = EventManager::StartListening("HideLoading", [this] { OnHideLoading(); }, Object());
}

void UIIngame::OnShowLoading() {
    if (auto* panel = m_Scene.m_PanelLoading.Get()) panel->SetActive(true);
}

void UIIngame::OnHideLoading() {
    if (auto* panel = m_Scene.m_PanelLoading.Get()) panel->SetActive(false);
}

void UIIngame::Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void UIIngame::Update(float) {
    engine::World& world = GetWorld();
    if (!world.GetInput().BackPressed()) return;
    // A press that a popup took to close itself does not also open the settings.
    if (UIPopup::PopupCount() > 0 || UIPopup::BackClosedThisFrame(world.Time().frameCount)) return;
    const UIPopup* setting = m_Scene.m_UIPanelSetting.Get();
    // Settings already on screen are not opened a second time.
    if (setting && setting->Object().ActiveInHierarchy()) return;
    OnSetting();
}

void UIIngame::OnSetting() {
    Click();
    if (UIPopup* setting = m_Scene.m_UIPanelSetting.Get()) setting->Show();
}

void UIIngame::ShowLevelInfo() {
    Click();
    UIPopup* popup = m_Scene.m_UILevelInfo.Get();
    if (!popup) return;
    popup->Show();
    // The level shown is the one the map stored in the shared `Refrigerator` before it switched
    // scenes.
    if (UILevelInfo* info = popup->Object().GetComponent<UILevelInfo>())
        info->SetLevelInfo(Refrigerator::Instance().LevelToPlay());
}

void UIIngame::ShowSpecialOffer() {
    if (UIPopup* offer = m_Scene.m_PanelSpecialOffer.Get()) offer->Show();
}

UIBooster* UIIngame::Booster(int id) const {
    // Ids run from 1 and the array from 0, so id 1 is element 0. Other ids give null, which
    // callers already handle as a missing button.
    if (id < 1 || id > BOOSTER_COUNT) return nullptr;
    return m_Scene.m_Boosters[std::size_t(id - 1)].Get();
}

void UIIngame::OnBoosterSelect(int id) {
    if (id < 1 || id > BOOSTER_COUNT) return;
    GameManager* gm = GameManager::Instance();
    Board* board = gm ? gm->BoardInstance() : nullptr;
    // While a move is running, a tap neither arms nor disarms a booster.
    if (board && board->IsBoardLockedDuringMove()) return;
    UIBooster* button = Booster(id);
    // A second tap on the armed booster puts it back and ends here, without looking at the stock.
    if (button && button->IsSelected()) {
        button->OnDeSelect();
        if (board)
            board->ClearBoostSelect();
        else
            DeSelectBoost();
        return;
    }
    // One booster is armed at most, and the buttons show which: the one armed before is disarmed with its button.
    if (board && board->IsBoostSelected())
        board->ClearBoostSelect();
    else
        DeSelectBoost();
    if (!gm) return;
    // With none left, nothing ends up armed: the earlier booster was already put back above, and
    // the buy popup opens for this id instead.
    if (gm->GetBoostLeft(id) < 1) {
        if (UIPopup* offer = m_Scene.m_UIBuyBooster.Get()) {
            offer->Show();
            if (auto* panel = offer->Object().GetComponent<UIPanelBooster>()) panel->SetBoostID(0, id);
        }
        return;
    }
    // A booster reaches this point only with at least one in stock and no other armed. Board and
    // button are set together, since the next tap reads the button to tell arming from disarming.
    if (board) board->OnBoosterSelecte(id);
    if (button) button->OnSelect();
}

void UIIngame::RefreshBoost() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (int id = 1; id <= BOOSTER_COUNT; ++id)
        if (UIBooster* button = Booster(id)) button->SetBoosterLeft(gm->GetBoostLeft(id));
}

void UIIngame::DeSelectBoost() {
    for (int id = 1; id <= BOOSTER_COUNT; ++id)
        if (UIBooster* button = Booster(id)) button->OnDeSelect();
}

bool UIIngame::AskForRebuy() {
    UIPopup* popup = m_Scene.m_UIRebuy.Get();
    // False tells the caller that no offer was opened, so no answer will come from one.
    if (!popup) return false;
    // The offer's own `Show` must be used when there is one: it clears the answer of the last
    // showing, and without that Yes and No would be ignored.
    if (auto* offer = popup->Object().GetComponent<UIContinue>())
        offer->Show();
    else
        popup->Show();
    return true;
}

void UIIngame::ShowRateUs() {
    if (UIPopup* rate = m_Scene.m_PanelRateUs.Get()) rate->Show();
}

void UIIngame::OnWatchToContinue() {
    Click();
}

const char* UIIngame::LevelDescription(int mode) {
    // A mode that matches no case also ends at the null below, just as `CHICKEN_RUN` does.
    switch (LevelTargetType(mode)) {
    case LevelTargetType::ORDER:
        return "Fulfill all orders!";
    case LevelTargetType::ICE_CREAM:
        return "Find all the bears!";
    case LevelTargetType::COOKIE:
        return "Find all the cookies!";
    case LevelTargetType::BOSS:
        return "Collect all teacups!";
    case LevelTargetType::CHICKEN_RUN:
        break;
    }
    return nullptr;
}

engine::Routine UIIngame::coShowLevelDescription() {
    co_await engine::WaitSeconds{INTRO_DELAY};
    // Looked up after the wait, so the goal comes from the mission manager registered at that
    // moment.
    GameManager* gm = GameManager::Instance();
    MissionManager* goals = gm ? gm->MissionMgrInstance() : nullptr;
    if (engine::TextRenderer* line = m_Scene.m_LevelDescriptionText.Get()) {
        // With no text for the mode, the line keeps what the scene gave it, and its parent, the
        // banner, is switched on all the same.
        if (const char* text = goals ? LevelDescription(goals->GetMode()) : nullptr) line->m_Text = text;
        if (engine::GameObject* banner = line->Object().Parent()) banner->SetActive(true);
    }
    co_await engine::WaitSeconds{INTRO_READING};
    // This comes 1.3 + 1.0 = 2.3 seconds after the routine began. It stands outside the text
    // check, so a scene without a description line still starts play.
    if (Board* board = gm ? gm->BoardInstance() : nullptr) board->StartPlay();
}

} // namespace wc
