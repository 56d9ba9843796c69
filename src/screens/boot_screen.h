#pragma once
// The boot screen's controller on "FirstScene": it starts the map music, has the map's texture set loaded and, for a
// returning player, loads the main map underneath itself, so that Play only has to take the boot screen away. A
// first-time player's Play goes straight into level 1 through the loading overlay.
//
// Play shows once the cloud sync is over and, for a returning player, the map has loaded to 90 per cent, the map
// textures are in, more than 2 seconds have passed since the screen started and the map's controller stands. The
// cloud side and the map's controller are reached through the hooks the scene wires in; Play and the social button
// each act once.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/scene.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class FirstScene : public engine::Component {
public:
    static constexpr const char* SCENE = "FirstScene";
    static constexpr const char* MAIN_MAP = "ProgMap";
    static constexpr const char* KEY_FIRST_TIME = "key_first_time";
    static constexpr float MAP_LOADED = 0.9f;         // the map's load progress Play waits for
    static constexpr float MIN_SHOW_SECONDS = 2.0f;   // the boot screen stays longer than this
    static constexpr float UNLOCK_MAP_SECONDS = 0.5f; // after Play, before level popups are allowed
    static constexpr int TARGET_FRAME_RATE = 60;

    // The store must outlive the screen.
    explicit FirstScene(platform::SettingsStore& store) : Component(engine::Tick::Update), m_Store(&store) {}

    // The boot screen of the run, or nullptr when none stands.
    static FirstScene* Current() { return m_sCurrent.Get(); }

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Play: the click cue, then leaves the boot screen.
    void OnPlay();
    // The social button: logs in or out.
    void OnLoginFacebook();
    void OnShowLoading();
    void OnHideLoading();
    // The map's texture set is in.
    void OnLoadProgmapTextureComplete();
    // Shows Play (and the social button when a login is offered) and hides the loading bar.
    void ShowButton();
    // Leaves the boot screen: onto the map underneath, or into level 1.
    void SwitchScene();
    // Starts loading the main map underneath, activated as soon as it is built.
    void LoadScene();
    // Whether the player is waited for: Play shows, or the screen is being left.
    bool Ready() const;

    std::shared_ptr<engine::SceneLoad> task; // the map's load; none for a first-time player
    engine::Handle<engine::GameObject> m_LoadingBar;
    float m_StartLoadTime = 0;
    bool m_LoadDone = false;
    engine::Handle<engine::GameObject> m_FacebookButton;
    engine::Handle<engine::GameObject> m_PlayButton;
    bool m_LoadProgMapTextureDone = false;
    bool canShowButton = false;
    engine::Handle<engine::GameObject> m_PanelLoading;
    engine::Handle<engine::GameObject> m_LoadingFill; // the bar's fill, and its full width
    float m_FillWidth = 0;
    std::uint64_t m_ShowLoadingListener = 0, m_HideLoadingListener = 0;

    // --- what the scene wires in ---
    // The cloud controller's sync-over flag.
    std::function<bool()> m_SyncOver;
    // Whether the social library is initialised and the player is not logged in.
    std::function<bool()> m_SocialLoginOffered;
    // Logs in to the social network, or out.
    std::function<void()> m_LoginFacebook;
    // Whether the map's controller has registered, so that Play can hand the screen over to it.
    std::function<bool()> m_MapRegistered;
    // Lets the map allow level popups after that many seconds.
    std::function<void(float)> m_UnlockMap;

private:
    bool ReturningPlayer() const;
    // How far the screen is towards showing Play, from 0 to 1, for the loading bar.
    float Readiness() const;

    static engine::Handle<FirstScene> m_sCurrent;
    platform::SettingsStore* m_Store;
    bool m_Leaving = false;
};

} // namespace wc
