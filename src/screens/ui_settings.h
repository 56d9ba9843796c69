#pragma once
// The settings panel, of the map and of the play screen: the sound and music toggles, Home with its confirmation,
// the credits, the rate button and, once the social layer has initialised, the social login button (its caption
// says whether it logs in or out). The panel object carries a `UIPopup` beside it; its buttons call the handlers
// below by name.
//
// Each toggle flips its setting in the game manager and shows the picture of the new value (entry 0 off, 1 on).
// Music also raises "MusicChange", on which the sound manager silences or restarts the music at once. Home opens
// the confirmation; confirmed in a level, the board ends the level as lost and the results follow; on the map there
// is no level to end, and the confirmation only closes. The panel itself never changes the scene.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace wc {

class UIPopup;

class UIPanelSetting : public engine::Component {
public:
    struct Scene {
        engine::Handle<UIPopup> m_QuitConfirmPopup;
        engine::Handle<UIPopup> m_CreditPopup;
        std::array<std::string, 2> m_SoundSprite; // pictures: 0 off, 1 on
        std::array<std::string, 2> m_MusicSprite;
        engine::Handle<engine::SpriteRenderer> m_SoundImage;
        engine::Handle<engine::SpriteRenderer> m_MusicImage;
        engine::Handle<engine::GameObject> m_LoginButton;
        engine::Handle<engine::TextRenderer> m_LoginText;
        // Whether the social layer has initialised, whether the player is logged in, and the login toggle.
        std::function<bool()> m_SocialInitialised;
        std::function<bool()> m_IsLoggedIn;
        std::function<void()> m_LoginFacebook;
    };
    explicit UIPanelSetting(Scene scene) : m_Scene(std::move(scene)) {}

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Hides the panel.
    void OnClose();
    // Flips "Sound". The click plays before the flip: switching sound on is silent, switching it off clicks.
    void OnSound();
    // Flips "Music" and lets the sound manager follow.
    void OnMusic();
    // The click alone.
    void OnAbout();
    void OnHelp();
    void PlayCloseSound();
    // Hides the panel and asks whether to go home.
    void OnHome();
    // Home confirmed: the confirmation closes, and a level being played ends as lost.
    void OnHomeConfirmed();
    // Hides the panel and shows the credits.
    void OnCredit();
    // "key_open_rate" = 1, and the store page opens.
    void OnRateUs();

    // Both toggles show the pictures of their settings as stored.
    void RefreshImages();
    // The social login button: shown once the social layer has initialised, captioned for what it does.
    void RefreshLogin();
    // The social login button: a login or a logout.
    void OnLoginFacebook();

private:
    void HidePanel();

    Scene m_Scene;
    std::uint64_t m_FacebookStatusListener = 0;
};

} // namespace wc
