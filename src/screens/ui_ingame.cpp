#include "screens/ui_ingame.h"

#include "board/board.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "goals/goal_types.h"
#include "goals/mission_manager.h"

namespace wc {

namespace {
constexpr float INTRO_DELAY = 1.3f;   // before the goal is named
constexpr float INTRO_READING = 1.0f; // the goal shown before the board takes moves
} // namespace

void UIIngame::Awake() {
    if (GameManager* gm = GameManager::Instance()) gm->UIIngameInstance(HandleOf(this));
}

void UIIngame::OnDestroy() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->UIIngameInstance() == this) gm->UIIngameInstance({});
    EventManager::StopListening("ShowLoading", m_ShowLoadingListener);
    EventManager::StopListening("HideLoading", m_HideLoadingListener);
}

void UIIngame::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayInGameBG();
        sound->FadeFromProgMapToGame();
    }
    engine::Handle<engine::GameObject> loading = m_Scene.m_PanelLoading;
    m_ShowLoadingListener = EventManager::StartListening(
        "ShowLoading",
        [loading] {
            if (auto* panel = loading.Get()) panel->SetActive(true);
        },
        Object());
    m_HideLoadingListener = EventManager::StartListening(
        "HideLoading",
        [loading] {
            if (auto* panel = loading.Get()) panel->SetActive(false);
        },
        Object());
}

void UIIngame::DeSelectBoost() {
    // The booster buttons come with the booster bar.
}

const char* UIIngame::LevelDescription(int mode) {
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
    GameManager* gm = GameManager::Instance();
    MissionManager* goals = gm ? gm->MissionMgrInstance() : nullptr;
    if (engine::TextRenderer* line = m_Scene.m_LevelDescriptionText.Get()) {
        if (const char* text = goals ? LevelDescription(goals->GetMode()) : nullptr) line->m_Text = text;
        if (engine::GameObject* banner = line->Object().Parent()) banner->SetActive(true);
    }
    co_await engine::WaitSeconds{INTRO_READING};
    if (Board* board = gm ? gm->BoardInstance() : nullptr) board->StartPlay();
}

} // namespace wc
