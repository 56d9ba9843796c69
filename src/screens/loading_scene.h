#pragma once
// The loading overlay's controller on "LoadingScene", the scene every change of scene after the boot goes through.
//
// The caller notes the scene it leaves and the one to go to in `Refrigerator` and loads the overlay (see
// `SwitchScene`). The overlay covers the screen with its appear animation and shows a tip; it loads the next scene's
// texture set, then unloads the old scene, loads the new one with its activation held back and releases the old
// scene's texture set. The new scene is let in once its load stands at 90 per cent, more than 2 seconds have passed
// since the load began and both texture sets are done; a second later it becomes the active scene, the overlay
// plays its disappear animation and unloads itself. Each switch loads a fresh overlay.
//
// The animator's appear state ends by calling `OnAppearAnimEnded`, its "LoadingDisAppear" state by calling
// `OnDisAppearAnimEnded`.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

#include <memory>
#include <string>

namespace wc {

class StyleText;

// Shows `fraction` (0 to 1) of a loading bar's fill of `width` world units: it grows from the bar's left end.
void ShowLoadingFill(engine::GameObject& fill, float fraction, float width);

class UILoadingScene : public engine::Component {
public:
    static constexpr const char* SCENE = "LoadingScene";
    static constexpr const char* DISAPPEAR_STATE = "LoadingDisAppear";
    static constexpr float SCENE_LOADED = 0.9f;     // the load progress the new scene waits at
    static constexpr float MIN_LOAD_SECONDS = 2.0f; // the overlay stays longer than this from the load's start
    static constexpr float SETTLE_SECONDS = 1.0f;   // and this long after the new scene is let in

    // The overlay standing now, or nullptr.
    static UILoadingScene* Current() { return m_sCurrent.Get(); }

    UILoadingScene() : Component(engine::Tick::Update) {}

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    void OnAppearAnimEnded();
    void OnDisAppearAnimEnded();
    // The next scene's texture set is in.
    void OnLoadComplete();
    // The other scene's texture set is released.
    void OnReleaseCompleted();
    // Starts the load of `scene` on top of the open scenes, held back before activation.
    engine::Routine LoadScene(std::string scene);
    // Unloads the loaded scene of that name, between two frame ends; a name that is not loaded does nothing.
    engine::Routine coUnloadScene(std::string sceneName);
    // Waits a second, then makes the new scene active once it stands and plays the disappear animation.
    engine::Routine coDoLater();

    std::shared_ptr<engine::SceneLoad> task;
    float m_StartLoadTime = 0;
    bool m_LoadDone = false;
    engine::Handle<StyleText> m_TipText;
    bool m_LoadResourceFinish = false;
    bool m_ReleaseResourceFinish = false;
    engine::Handle<engine::GameObject> m_ProgressFill; // how far the switch has come
    float m_TipWidth = 0;                              // the tip's line is made to fit this width
    float m_FillWidth = 0;

private:
    // The scene the overlay goes to: the one asked for, or the main map for a name the game does not know.
    std::string Target() const;

    static engine::Handle<UILoadingScene> m_sCurrent;
    float m_Shown = 0; // the fill shown, which never runs back
};

} // namespace wc
