/*
 * Fills the level popup for one level and carries out its three exits: play, close and cancel.
 * SetLevelInfo reads the level's document and passes the level on to the star bar and the friends'
 * bar, so one call brings the whole popup up to date. OnPlay leaves the level, the event flag and
 * the camera's position in the Refrigerator before it switches scene. The exits that switch scene
 * share the m_Leaving latch, which nothing here resets, so a single popup starts at most one
 * switch.
 */
#include "screens/ui_level_popup.h"

#include "board/level_info.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "screens/map_controller.h"
#include "screens/map_progress.h"
#include "screens/scene_switch.h"
#include "screens/style_text.h"
#include "screens/ui_level_popup_friends.h"
#include "screens/ui_popup.h"

#include <algorithm>
#include <fmt/format.h>

namespace wc {

namespace {

constexpr const char* PLAY_SCENE = "PlayScene";
constexpr const char* MAIN_MAP = "ProgMap";
constexpr const char* EVENT_MAP = "ProgMapEvent1";

// Indexed by the level's goal kind, in the same order as the scene's m_ModeSprite.
constexpr std::array<const char*, UILevelInfo::MODE_COUNT> GOAL_LINES = {
    "Fulfill all orders!", "Find all the bears!", "Find all the cookies!", "Collect all teacups!",
    "Lead all the chickens home!"};

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

// The level's document, from the archive of its map.
std::optional<LevelInfo> ReadLevel(bool isEvent, int level) {
    // Main levels go through LevelInfo's own lookup; event levels are fetched by file name and
    // parsed here. A missing game manager or file gives an empty result, which the caller shows as
    // no mode.
    if (!isEvent) return LevelInfo::GetLevelInfo(level);
    const GameManager* gm = GameManager::Instance();
    const auto text = gm ? gm->GetMap(MapLevelFile(true, level)) : std::nullopt;
    return text ? LevelInfo::LoadFromJson(*text) : std::nullopt;
}

} // namespace

// With n = 2 stars 0 and 1 are shown and star 2 is hidden; 0 or less hides the row.
void UIStarBar::ShowStar(int n) {
    for (int i = 0; i < STAR_COUNT; ++i)
        if (engine::GameObject* star = m_Stars[std::size_t(i)].Get()) star->SetActive(i < n);
}

void UIStarBar::PlayEffect(int n) {
    GetWorld().StartRoutine(Object(), coStarEffect(n));
}

// Shrinks the row to nothing, then grows the stars in turn. With n = 2 the first grows from 0 to
// 0.5 s and sparkles, and the second follows from 0.5 to 1 s.
engine::Routine UIStarBar::coStarEffect(int n) {
    for (int i = 0; i < STAR_COUNT; ++i) {
        if (engine::GameObject* star = m_Stars[std::size_t(i)].Get()) star->SetLocalScale({0, 0, 1});
        if (engine::GameObject* effect = m_StarsEffect[std::size_t(i)].Get()) effect->SetActive(false);
    }
    for (int i = 0; i < std::min(n, STAR_COUNT); ++i) {
        if (engine::GameObject* star = m_Stars[std::size_t(i)].Get())
            GetWorld().GetTweens().Scale(*star, {GROWN_SCALE, GROWN_SCALE, GROWN_SCALE}, GROW_SECONDS,
                                         engine::Ease::OutBounce);
        // The wait runs even when a star's handle is empty, so the rhythm stays the same and the
        // sparkle comes after the growth.
        co_await engine::WaitSeconds{GROW_SECONDS};
        if (engine::GameObject* effect = m_StarsEffect[std::size_t(i)].Get()) effect->SetActive(true);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayStarEffect();
            sound->PlayStarUp();
        }
    }
}

void UILevelInfo::Awake() {
    if (engine::GameObject* bar = Object().FindInSubtree("StarBar"))
        if (auto* stars = bar->GetComponent<UIStarBar>()) m_StarBar = engine::MakeHandle(*stars);
}

const char* UILevelInfo::GoalLine(int mode) {
    return mode >= 0 && mode < MODE_COUNT ? GOAL_LINES[std::size_t(mode)] : nullptr;
}

void UILevelInfo::SetLevelInfo(int level) {
    m_Level = level;
    if (StyleText* title = m_Scene.m_LevelText.Get()) title->SetText(fmt::format("Level {}", level));
    const auto info = level > 0 ? ReadLevel(m_Scene.m_IsEvent, level) : std::nullopt;
    // The -1 for an unreadable level fails the range checks below, which clears the picture and
    // the goal line left by the level shown before.
    const int mode = info ? int(info->m_LevelTarget.m_TargetType) : -1;
    if (engine::SpriteRenderer* image = m_Scene.m_ModeImage.Get()) {
        image->m_Picture = mode >= 0 && mode < MODE_COUNT ? m_Scene.m_ModeSprite[std::size_t(mode)] : std::string();
        image->m_NativeSize = true;
    }
    if (engine::TextRenderer* goal = m_Scene.m_ModeDesText.Get()) {
        const char* line = GoalLine(mode);
        goal->m_Text = line ? line : "";
    }
    if (UIStarBar* stars = m_StarBar.Get()) stars->ShowStar(MapLevelStars(m_Scene.m_IsEvent, level));
    if (UIPlayerBar* bar = m_Scene.m_PlayerBar.Get()) bar->SetLevel(level, false);
}

void UILevelInfo::OnPlay() {
    if (m_Leaving) return;
    m_Leaving = true;
    engine::World& world = GetWorld();
    Refrigerator& fridge = Refrigerator::Instance();
    // Taken before the switch, while the map's camera is still the main one.
    if (const engine::Camera* camera = world.MainCamera()) fridge.previousCameraPos = camera->Object().Position();
    Click();
    fridge.SetLevelToPlay(m_Level);
    fridge.SetIsEvent(m_Scene.m_IsEvent);
    SwitchScene(world, PLAY_SCENE, SwitchMode::OnTop);
    if (const GameManager* gm = GameManager::Instance())
        if (UIProgMap* map = gm->UIProgMapInstance()) map->IsLockBackButton(true);
}

void UILevelInfo::OnClose() {
    Click();
    engine::World& world = GetWorld();
    const engine::Scene* active = world.ActiveScene();
    // Outside the play scene closing only hides the popup and leaves m_Leaving alone, so Play
    // still works when it is opened again.
    if (!active || active->Name() != PLAY_SCENE) {
        if (UIPopup* popup = Object().GetComponent<UIPopup>()) popup->Hide();
        return;
    }
    if (m_Leaving) return;
    m_Leaving = true;
    SwitchScene(world, MAIN_MAP, SwitchMode::OnlyScene);
}

void UILevelInfo::OnCancelReplay() {
    if (m_Leaving) return;
    m_Leaving = true;
    SwitchScene(GetWorld(), Refrigerator::Instance().IsEvent() ? EVENT_MAP : MAIN_MAP, SwitchMode::OnlyScene);
}

} // namespace wc
