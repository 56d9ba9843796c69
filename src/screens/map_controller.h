#pragma once
// The map's controller: "ProgMap" (the main levels) and "ProgMapEvent1" (the event levels) both stand on it. It
// registers with the game manager so that the level buttons, the level popup and the boot screen reach it; on start
// it places the marker on the current level (or walks it there from the level just won), scrolls the map to the
// marker and clouds the worlds beyond the next one. It opens the level popup for a tapped level, keeps the coin
// counter, shows the loading overlay on request, and owns the Back key while no popup is open: the first press shows
// the quit prompt, a second within 5 seconds quits.
//
// `Lock` holds level taps back while a newly opened level unlocks; it is set only when that level's button exists,
// so the map can never lock itself out.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace wc {

class MapPath;
class PlayerAvatar;
class ScrollPanel;
class UILevelInfo;
class UIPopup;

class UIProgMap : public engine::Component {
public:
    static constexpr float QUIT_SECONDS = 5;
    static constexpr int WORLD_LEVELS = 15;
    static constexpr float WORLD_PIXELS = 2152; // a world's height in the scroll panel
    static constexpr float RESET_EVENT_DELAY = 2;
    static constexpr float PIXELS_PER_UNIT = 100;

    // What the scene sets; a panel the scene lacks is simply not offered.
    struct Scene {
        engine::Handle<UIPopup> m_PanelSetting;
        engine::Handle<UIPopup> m_PanelDailyGift;
        engine::Handle<UIPopup> m_PanelChallenge;
        engine::Handle<UIPopup> m_PanelShop;
        engine::Handle<UIPopup> m_PanelSpin;
        engine::Handle<UIPopup> m_PanelFriends;
        engine::Handle<engine::GameObject> m_PanelLoading;
        engine::Handle<UILevelInfo> m_PanelLevelInfo;
        engine::Handle<engine::GameObject> m_ButtonChallenge;
        engine::Handle<engine::GameObject> m_ButtonChallengeBadge;
        engine::Handle<MapPath> m_SPLine;
        engine::Handle<PlayerAvatar> m_PlayerAvatar;
        engine::Handle<ScrollPanel> m_ScrollPanel;
        engine::Handle<engine::GameObject> m_WorldMapTransform;
        engine::Handle<engine::GameObject> m_QuitObject;
        engine::Handle<engine::TextRenderer> m_CurrentCoinText;
        // Whether the cloud has delivered today's challenge, and its level text (empty without one).
        std::function<bool()> m_ChallengeLoaded;
        std::function<std::string()> m_ChallengeLevel;
        bool m_IsEvent = false; // the event map: its buttons are the event levels
        // Builds world `number` (its scenery, level buttons and cloud) under the worlds' parent and answers it: how
        // the map-building tools add a world.
        std::function<engine::GameObject*(int number)> m_BuildWorld;
    };
    explicit UIProgMap(Scene scene) : engine::Component(engine::Tick::Update), m_Scene(std::move(scene)) {}

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    bool Lock() const { return m_Locked; }
    void Lock(bool locked) { m_Locked = locked; }
    bool IsLockBackButton() const { return m_IsLockBackButton; }
    void IsLockBackButton(bool locked) { m_IsLockBackButton = locked; }
    bool IsEvent() const { return m_Scene.m_IsEvent; }

    // After `seconds`, level popups may open.
    void UnlockAfterSeconds(float seconds);
    // Whether a level popup may open now: no map panel is open and the boot screen has let the map be used.
    bool CanShowLevelPopup() const;
    // A reached level was tapped (or opened by itself): its popup, unless the map is locked.
    void OnLevelSelect(int level, bool isAuto);
    // The menu buttons: each shows its panel.
    void OnSetting();
    void OnDailyGift();
    void OnSpin();
    void OnFriends();
    // Shows the challenge panel, filled, once the challenge has been loaded with a level.
    void OnChallenge();
    // A rewarded video for a spin has finished: the spin panel's wheel turns once at no charge (nothing without one).
    void SpinByVideo();
    // Starts one spin of the spin panel's wheel at no charge; set by the wheel, empty while the panel has none.
    std::function<void()> m_SpinByVideo;
    // A rewarded video for a spin ended without its reward (`watched`: it showed and was skipped): the wheel stops
    // waiting for it (nothing without a wheel).
    void SpinVideoMissed(bool watched);
    // What the wheel does then; set by the wheel.
    std::function<void(bool watched)> m_SpinVideoMissed;
    // The map buttons: to the event map and back.
    void OnEventScene();
    void OnBackToProgMap();
    // Bus listeners.
    void OnDataSync();
    void OnCoinChange() { RefreshCoinText(); }
    void OnShowLoading();
    void OnHideLoading();
    void RefreshCoinText();
    // Clouds every world after the one past the current level's.
    void RefreshCloudState();
    // Places the marker and scrolls to it (over two frames).
    engine::Routine Refresh();
    // Walks the marker back to the first event level (a scene may bind it).
    engine::Routine coResetEvent();

    // Map-building tools, for the level designers' editor: lays the path through every level button in level order;
    // adds a world of 15 levels above the last (the top cloud and the scroll panel moving up with it); takes the last
    // world away again.
    void SetupSpline();
    void AddNewWorld();
    void RemoveLastWorld();
    void ApplyLevelType() {}

    // The quit prompt's state.
    bool WaitingForQuit = false;
    float TimeWaitingForQuit = QUIT_SECONDS;

    // The world of that number under the worlds' parent, or nullptr.
    engine::GameObject* World(int number) const;
    int WorldCount() const;

private:
    void OnKeyBack();
    void OnExit();
    void ShowPanel(const engine::Handle<UIPopup>& panel);
    bool ChallengeLoaded() const;
    engine::Routine coUnlockAfter(float seconds);
    // Holds the scroll between the map's two ends.
    void SetScrollLimits();
    // Moves the top cloud and grows the scroll panel by `worlds` worlds (fewer when negative).
    void StretchTop(int worlds);

    Scene m_Scene;
    bool m_Locked = false;
    bool m_IsLockBackButton = false;
    bool m_Leaving = false; // a scene switch is under way: the map buttons take no second one
};

} // namespace wc
