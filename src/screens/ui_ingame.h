#pragma once
// The root of the play screen's panels around the board. It plays the level intro that releases the board for play,
// starts the in-level music, shows the loading overlay on request, keeps the four booster buttons in step with the
// boosters owned and the one armed on the board, and opens the screen's popups: the booster purchase, the continue
// offer, and the settings, level and rate-us panels where the scene has them. The Back key opens the settings while
// no popup is open.
//
// It sets the open-popup count back to 0 and registers itself with the game manager when it is made, and leaves the
// registry when it goes.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <cstdint>

namespace wc {

class UIBooster;
class UIPopup;

class UIIngame : public engine::Component {
public:
    static constexpr int BOOSTER_COUNT = 4;

    struct Scene {
        // The intro line; its parent object is the intro banner, hidden until the intro shows it.
        engine::Handle<engine::TextRenderer> m_LevelDescriptionText;
        engine::Handle<engine::GameObject> m_PanelLoading;
        // Entry i serves booster id i + 1: single piece, row, column, colour.
        std::array<engine::Handle<UIBooster>, BOOSTER_COUNT> m_Boosters;
        engine::Handle<UIPopup> m_UIBuyBooster; // carries the purchase panel
        engine::Handle<UIPopup> m_UIRebuy;      // carries the continue offer
        engine::Handle<UIPopup> m_UIPanelSetting;
        engine::Handle<UIPopup> m_UILevelInfo;
        engine::Handle<UIPopup> m_PanelRateUs;
        engine::Handle<UIPopup> m_PanelSpecialOffer; // what the adverts' pacing offers in an advert's place
    };
    explicit UIIngame(Scene scene) : engine::Component(engine::Tick::Update), m_Scene(std::move(scene)) {}

    void Awake() override;
    void Start() override;
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // The settings button, and the Back key while no popup is open.
    void OnSetting();
    // The level button: the level popup for the level being played.
    void ShowLevelInfo();
    // Opens the special offer panel.
    void ShowSpecialOffer();
    // A booster button (ids 1 to 4): arms the booster, disarms it when it is armed, or offers more when none is left.
    void OnBoosterSelect(int id);
    // Every booster button shows how many of its booster the player owns.
    void RefreshBoost();
    // Unselects all four booster buttons (the board has disarmed its booster).
    void DeSelectBoost();
    // The level intro: names the level's goal, then lets the board take moves.
    engine::Routine coShowLevelDescription();
    // The intro line for a level mode, or none for a mode that keeps the scene's line.
    static const char* LevelDescription(int mode);
    // Shows the continue offer; false when the scene has none to show.
    bool AskForRebuy();
    void ShowRateUs();
    // The button of a video for more moves: its click alone.
    void OnWatchToContinue();

    UIBooster* Booster(int id) const;

private:
    static void Click();

    Scene m_Scene;
    // The loading overlay, shown and hidden on "ShowLoading" and "HideLoading".
    void OnShowLoading();
    void OnHideLoading();
    std::uint64_t m_ShowLoadingListener = 0, m_HideLoadingListener = 0;
};

} // namespace wc
