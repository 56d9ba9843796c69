/*
 * Runs the map screen: it turns taps, bus events and the Back key into popups, scene switches or
 * the quit prompt, and lines up marker, scroll and clouds with the player's progress. `Start` and
 * a data sync both begin `Refresh`, which reads the current level, starts the marker, then sets
 * the scroll limits and scrolls. When a new level has a button on the map, `Refresh` locks level
 * taps, and that button's own refresh unlocks them before it asks for the popup. Worlds and
 * buttons are found by name throughout.
 */
#include "screens/map_controller.h"

#include "board/level_info.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/world.h"
#include "platform/settings_store.h"
#include "screens/map_level_button.h"
#include "screens/map_path.h"
#include "screens/map_player_avatar.h"
#include "screens/map_progress.h"
#include "screens/map_scroll.h"
#include "screens/scene_switch.h"
#include "screens/ui_challenge.h"
#include "screens/ui_level_popup.h"
#include "screens/ui_panel_result.h"
#include "screens/ui_popup.h"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr const char* MAIN_MAP = "ProgMap";
constexpr const char* EVENT_MAP = "ProgMapEvent1";
constexpr const char* PLAY_SCENE = "PlayScene";
// 2152 pixels at 100 to the unit make a world 21.52 units high; the scroll limits and the
// map-building tools both count in this height.
constexpr float WORLD_UNITS = UIProgMap::WORLD_PIXELS / UIProgMap::PIXELS_PER_UNIT;

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

bool IsOpen(const engine::Handle<UIPopup>& panel) {
    const UIPopup* popup = panel.Get();
    return popup && popup->Object().ActiveInHierarchy();
}

} // namespace

void UIProgMap::Awake() {
    if (GameManager* gm = GameManager::Instance()) gm->UIProgMapInstance(HandleOf(this));
    // The daily gift and the spin wheel look after themselves from their own start.
    for (const auto* panel : {&m_Scene.m_PanelDailyGift, &m_Scene.m_PanelSpin})
        if (UIPopup* popup = panel->Get()) popup->Object().SetActive(true);
}

void UIProgMap::Start() {
    engine::World& world = GetWorld();
    world.SetActiveScene(Object().GetScene().Name());
    Refrigerator& fridge = Refrigerator::Instance();
    GameManager* gm = GameManager::Instance();
    // Coming back from a level, the boot screen was passed long ago: level popups may open.
    if (gm && fridge.PreviousScene() == PLAY_SCENE) gm->enterProgMap = true;
    // `all_of` is true for an empty list too, so the note covers both no list and a list of blank
    // entries.
    if (gm && !m_Scene.m_IsEvent) {
        const auto& modes = gm->strsGameMode();
        if (std::all_of(modes.begin(), modes.end(), [](const std::string& m) { return m.empty(); }))
            spdlog::info("no level mode list: the map's level buttons keep their plain look");
    }
    world.StartRoutine(Object(), Refresh());
    if (SoundManager* sound = SoundManager::Instance(); sound && fridge.PreviousScene() == PLAY_SCENE)
        sound->FadeFromGameToProgMap();
    // The popup count belongs to the class, not to this map. A count left above zero by the
    // previous scene would make `OnKeyBack` ignore the key here.
    UIPopup::ResetPopupCount();
    m_IsLockBackButton = false;
    RefreshCoinText();
    // The listeners hold a handle instead of `this` and look the map up when the event arrives, so
    // an event that comes after the map is gone does nothing.
    const engine::Handle<UIProgMap> self = HandleOf(this);
    const auto listen = [&](const char* event, void (UIProgMap::*handler)()) {
        EventManager::StartListening(
            event,
            [self, handler] {
                if (UIProgMap* map = self.Get()) (map->*handler)();
            },
            Object());
    };
    listen("CoinChanged", &UIProgMap::OnCoinChange);
    listen("ShowLoading", &UIProgMap::OnShowLoading);
    listen("HideLoading", &UIProgMap::OnHideLoading);
    listen("DataSyncComplete", &UIProgMap::OnDataSync);
}

void UIProgMap::OnDestroy() {
    // Clears the registration only if it is still this map's; another map that has registered in
    // the meantime keeps its place.
    if (GameManager* gm = GameManager::Instance(); gm && gm->UIProgMapInstance() == this) gm->UIProgMapInstance({});
}

void UIProgMap::Update(float deltaTime) {
    engine::World& world = GetWorld();
    // A Back press that closed a popup is that popup's alone.
    if (world.GetInput().BackPressed() && !m_IsLockBackButton && !UIPopup::BackClosedThisFrame(world.Time().frameCount))
        OnKeyBack();
    // Back is handled above before the countdown, so a second press in the very frame the time
    // runs out still quits. On expiry the counter returns to 5, giving the next prompt its full
    // time.
    if (WaitingForQuit) {
        TimeWaitingForQuit -= deltaTime;
        if (TimeWaitingForQuit <= 0) {
            TimeWaitingForQuit = QUIT_SECONDS;
            if (engine::GameObject* prompt = m_Scene.m_QuitObject.Get()) prompt->SetActive(false);
            WaitingForQuit = false;
        }
    }
    // Asked afresh on each update, so the button follows the challenge as it comes in. The badge
    // shows while the stored value is 0, which is also what an unwritten key reads as.
    if (GlobalConfig::ENABLE_CHALLENGE) {
        if (engine::GameObject* button = m_Scene.m_ButtonChallenge.Get()) button->SetActive(ChallengeLoaded());
        if (engine::GameObject* badge = m_Scene.m_ButtonChallengeBadge.Get()) {
            const platform::SettingsStore* store = UIPanelResult::Settings();
            badge->SetActive(store && store->GetInt(UIPanelResult::CHALLENGE_DONE_KEY, 0) == 0);
        }
    }
}

void UIProgMap::OnKeyBack() {
    spdlog::info("POPUP: {}", UIPopup::PopupCount());
    if (UIPopup::PopupCount() == 0) OnExit();
}

// The first call arms the prompt; a second one quits if `Update` has not disarmed it by then.
// Arming does not depend on the prompt object being there.
void UIProgMap::OnExit() {
    if (WaitingForQuit) {
        GetWorld().Quit();
        return;
    }
    if (engine::GameObject* prompt = m_Scene.m_QuitObject.Get()) prompt->SetActive(true);
    WaitingForQuit = true;
}

void UIProgMap::UnlockAfterSeconds(float seconds) {
    GetWorld().StartRoutine(Object(), coUnlockAfter(seconds));
}

engine::Routine UIProgMap::coUnlockAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (GameManager* gm = GameManager::Instance()) gm->enterProgMap = true;
}

// The level popup is held by its info component, not as a `UIPopup`, hence the separate test. The
// lock plays no part here: `OnLevelSelect` checks it. Without a game manager the answer is no.
bool UIProgMap::CanShowLevelPopup() const {
    const UILevelInfo* info = m_Scene.m_PanelLevelInfo.Get();
    if (info && info->Object().ActiveInHierarchy()) return false;
    for (const auto* panel : {&m_Scene.m_PanelSetting, &m_Scene.m_PanelShop, &m_Scene.m_PanelDailyGift,
                              &m_Scene.m_PanelChallenge, &m_Scene.m_PanelSpin, &m_Scene.m_PanelFriends})
        if (IsOpen(*panel)) return false;
    const GameManager* gm = GameManager::Instance();
    return gm && gm->enterProgMap;
}

// A call while locked is dropped, not kept for later, and that holds for automatic opening as
// well. This is why `LevelButton::Refresh` releases the lock before it calls `OnClick(true)`.
void UIProgMap::OnLevelSelect(int level, bool /*isAuto*/) {
    if (m_Locked) return;
    UILevelInfo* info = m_Scene.m_PanelLevelInfo.Get();
    if (!info) return;
    if (UIPopup* popup = info->Object().GetComponent<UIPopup>()) popup->Show();
    info->SetLevelInfo(level);
}

void UIProgMap::ShowPanel(const engine::Handle<UIPopup>& panel) {
    Click();
    if (UIPopup* popup = panel.Get()) popup->Show();
}

void UIProgMap::OnSetting() {
    ShowPanel(m_Scene.m_PanelSetting);
}
void UIProgMap::OnDailyGift() {
    ShowPanel(m_Scene.m_PanelDailyGift);
}
void UIProgMap::SpinByVideo() {
    if (m_SpinByVideo)
        m_SpinByVideo();
    else
        spdlog::info("map: the spin panel has no wheel to turn for the video");
}

void UIProgMap::SpinVideoMissed(bool watched) {
    if (m_SpinVideoMissed) m_SpinVideoMissed(watched);
}

void UIProgMap::OnSpin() {
    ShowPanel(m_Scene.m_PanelSpin);
}
void UIProgMap::OnFriends() {
    ShowPanel(m_Scene.m_PanelFriends);
}
// An unset callback counts as not loaded; calling an empty `std::function` would throw.
bool UIProgMap::ChallengeLoaded() const {
    return m_Scene.m_ChallengeLoaded && m_Scene.m_ChallengeLoaded();
}

void UIProgMap::OnChallenge() {
    Click();
    // The button shows on `ChallengeLoaded` alone, so a tap can arrive while the level text is
    // empty; it then clicks and opens nothing. `Setup` comes before `Show` so that the panel is
    // filled first.
    if (!ChallengeLoaded() || !m_Scene.m_ChallengeLevel || m_Scene.m_ChallengeLevel().empty()) return;
    UIPopup* popup = m_Scene.m_PanelChallenge.Get();
    if (!popup) return;
    if (auto* challenge = popup->Object().GetComponent<UIChallenge>()) challenge->Setup();
    popup->Show();
}

void UIProgMap::OnEventScene() {
    // `OnBackToProgMap` shares this flag, so a double tap starts one switch, not two. Nothing
    // clears it again, as the map is unloaded with its scene.
    if (m_Leaving) return;
    m_Leaving = true;
    Click();
    SwitchScene(GetWorld(), EVENT_MAP, SwitchMode::OnTop);
}

void UIProgMap::OnBackToProgMap() {
    if (m_Leaving) return;
    m_Leaving = true;
    Click();
    SwitchScene(GetWorld(), MAIN_MAP, SwitchMode::OnTop);
}

void UIProgMap::OnDataSync() {
    GetWorld().StartRoutine(Object(), Refresh());
}

void UIProgMap::OnShowLoading() {
    if (engine::GameObject* panel = m_Scene.m_PanelLoading.Get()) panel->SetActive(true);
}

void UIProgMap::OnHideLoading() {
    if (engine::GameObject* panel = m_Scene.m_PanelLoading.Get()) panel->SetActive(false);
}

void UIProgMap::RefreshCoinText() {
    GameManager* gm = GameManager::Instance();
    if (engine::TextRenderer* text = m_Scene.m_CurrentCoinText.Get(); gm && text)
        text->m_Text = std::to_string(gm->GetCoin());
}

engine::GameObject* UIProgMap::World(int number) const {
    engine::GameObject* worlds = m_Scene.m_WorldMapTransform.Get();
    return worlds ? worlds->FindChild(fmt::format("World{}", number)) : nullptr;
}

// Counts up from World1 and stops at the first missing number: with World1, World2 and World4 the
// answer is 2. Worlds must therefore be numbered without gaps.
int UIProgMap::WorldCount() const {
    int count = 0;
    while (World(count + 1))
        ++count;
    return count;
}

void UIProgMap::RefreshCloudState() {
    const int current = MapCurrentLevel(m_Scene.m_IsEvent);
    // Integer division puts levels 1 to 15 in world 1 and 16 to 30 in world 2. At level 16, worlds
    // 1 to 3 are clear and the clouds start at world 4.
    const int currentWorld = (current - 1) / WORLD_LEVELS + 1;
    const int worlds = WorldCount();
    for (int k = 1; k <= worlds; ++k)
        if (engine::GameObject* cloud = World(k)->FindChild("Cloud")) cloud->SetActive(k > currentWorld + 1);
}

engine::Routine UIProgMap::Refresh() {
    engine::World& world = GetWorld();
    const int maxLevel = m_Scene.m_IsEvent ? GlobalConfig::EVENT_MAX_LEVEL : GlobalConfig::MAX_LEVEL;
    const int current = MapCurrentLevel(m_Scene.m_IsEvent);
    PlayerAvatar* avatar = m_Scene.m_PlayerAvatar.Get();
    const MapPath* path = m_Scene.m_SPLine.Get();
    if (avatar) {
        // A walk needs a level before the current one to come from and a current one within the
        // map's range; level 1, or a level past the last, is placed without a walk.
        if (MapHasNewLevel(m_Scene.m_IsEvent) && current >= 2 && current <= maxLevel) {
            // Only a level whose button stands on the map can unlock and release the map again.
            if (path && path->HasNode(current - 1) && path->Nodes()[std::size_t(current - 1)].level.Get())
                m_Locked = true;
            world.StartRoutine(avatar->Object(), avatar->SetLevel(current, true));
        } else {
            world.StartRoutine(avatar->Object(), avatar->SetLevel(std::min(current, maxLevel), false));
        }
    }
    SetScrollLimits();
    if (ScrollPanel* panel = m_Scene.m_ScrollPanel.Get(); panel && avatar) {
        // The panel moves against the world: a marker 10 units up gives -1000 pixels, less the
        // panel's offset.
        const float y = -avatar->Object().Position().y * PIXELS_PER_UNIT - ScrollPanel::PANEL_OFFSET;
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, y});
        if (const engine::Camera* camera = world.MainCamera())
            if (auto* follow = camera->Object().GetComponent<ProgMapCameraFollow>()) follow->Follow();
    }
    RefreshCloudState();
    co_await engine::EndOfFrame{};
}

void UIProgMap::SetScrollLimits() {
    ScrollPanel* panel = m_Scene.m_ScrollPanel.Get();
    const engine::Camera* camera = GetWorld().MainCamera();
    if (!panel || !camera) return;
    const auto* follow = camera->Object().GetComponent<ProgMapCameraFollow>();
    const float startY = follow ? follow->m_RootPos.y : 0;
    // The camera's centre may go from its lowest place to half a screen below the top of the last world.
    const float lowestCamera = ProgMapCameraFollow::LOWEST_Y;
    // The lowest view begins half a screen under its centre and the highest ends half a screen
    // over its own, so a full screen height comes off. Two worlds and a half height of 6 give
    // 43.04 - 12 = 31.04 units of travel. On a map shorter than the screen, `max` makes both
    // limits the same.
    const float highestCamera = std::max(lowestCamera, float(WorldCount()) * WORLD_UNITS +
                                                           ProgMapCameraFollow::LOWEST_Y - 2 * camera->m_HalfHeight);
    const auto anchoredFor = [&](float cameraY) {
        return (startY - cameraY) * PIXELS_PER_UNIT - ScrollPanel::PANEL_OFFSET;
    };
    // A higher camera gives a smaller anchored position, so its highest place is the lower limit
    // and goes first.
    panel->SetLimits(anchoredFor(highestCamera), anchoredFor(lowestCamera));
}

engine::Routine UIProgMap::coResetEvent() {
    co_await engine::WaitSeconds{RESET_EVENT_DELAY};
    if (PlayerAvatar* avatar = m_Scene.m_PlayerAvatar.Get()) {
        const engine::RoutineHandle walk = GetWorld().StartRoutine(avatar->Object(), avatar->coResetLevel());
        // Waiting on the handle keeps this routine going until the walk is over, so whoever awaits
        // it waits for the walk too.
        co_await walk;
    }
}

void UIProgMap::SetupSpline() {
    MapPath* path = m_Scene.m_SPLine.Get();
    if (!path) return;
    path->Clear();
    const int worlds = WorldCount();
    for (int w = 1; w <= worlds; ++w) {
        engine::GameObject* world = World(w);
        // World 2 covers levels 16 to 30. Nodes go in by level because `Refresh` looks level n up
        // at node n - 1; that match needs a button for each level.
        for (int n = WORLD_LEVELS * (w - 1) + 1; n <= WORLD_LEVELS * w; ++n)
            if (engine::GameObject* button = world->FindChild(fmt::format("Level{}", n))) path->AddNode(*button);
    }
}

void UIProgMap::AddNewWorld() {
    const int last = WorldCount();
    const engine::GameObject* previous = World(last);
    if (!previous || !m_Scene.m_BuildWorld) return;
    const int k = last + 1;
    engine::GameObject* added = m_Scene.m_BuildWorld(k);
    if (!added) return;
    // The name must be set before the rebuild below: `WorldCount` and `World` go by name, and the
    // path and scroll limits would otherwise leave this world out.
    added->SetName(fmt::format("World{}", k));
    added->SetLocalPosition(previous->LocalPosition() + glm::vec3(0, WORLD_UNITS, 0));
    for (int n = WORLD_LEVELS * (k - 1) + 1; n <= WORLD_LEVELS * k; ++n) {
        engine::GameObject* o = added->FindChild(fmt::format("Level{}", n));
        LevelButton* button = o ? o->GetComponent<LevelButton>() : nullptr;
        if (!button) continue;
        button->m_LevelNumber = n;
        if (const auto info = LevelInfo::GetLevelInfo(n)) button->m_Type = info->m_LevelTarget.m_TargetType;
    }
    StretchTop(1);
    SetupSpline();
    SetScrollLimits();
}

void UIProgMap::RemoveLastWorld() {
    engine::GameObject* last = World(WorldCount());
    if (!last) return;
    GetWorld().Destroy(*last);
    StretchTop(-1);
    SetupSpline();
    SetScrollLimits();
}

void UIProgMap::StretchTop(int worlds) {
    const float by = float(worlds) * WORLD_UNITS;
    // This `Cloud` belongs to the worlds' parent; it is not one of the clouds inside the worlds
    // that `RefreshCloudState` switches.
    if (engine::GameObject* parent = m_Scene.m_WorldMapTransform.Get())
        if (engine::GameObject* top = parent->FindChild("Cloud"))
            top->SetLocalPosition(top->LocalPosition() + glm::vec3(0, by, 0));
    if (engine::GameObject* panel = Object().FindChild("Panel")) {
        const glm::vec3 scale = panel->LocalScale();
        // The y scale is treated as a height in world units, so a world adds or takes 21.52. The
        // floor of 0 keeps it from turning negative, which would flip the panel.
        panel->SetLocalScale({scale.x, std::max(0.f, scale.y + by), scale.z});
    }
}

} // namespace wc
