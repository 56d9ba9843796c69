/*
 * Drives the settings panel: taps change state held by the game manager or behind the scene's
 * callbacks, and the refresh methods then read that state back into pictures and text. The panel
 * keeps no copy of the sound, music or login state. Closing goes through the `UIPopup` on the same
 * object, and leaving a level passes through a second popup that asks first.
 */
#include "screens/ui_settings.h"

#include "board/board.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "screens/ui_popup.h"
#include "screens/ui_rate_us.h"

namespace wc {

namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void ShowPicture(const engine::Handle<engine::SpriteRenderer>& image, const std::array<std::string, 2>& pictures,
                 int value) {
    engine::SpriteRenderer* sprite = image.Get();
    // Other values keep the old picture, which also keeps the index within the two entries.
    if (sprite && (value == 0 || value == 1)) sprite->m_Picture = pictures[std::size_t(value)];
}

} // namespace

void UIPanelSetting::Start() {
    // The listener ends with the panel.
    const engine::Handle<UIPanelSetting> self = HandleOf(this);
    // The callback holds a handle, not `this`, so it does nothing once the panel is gone;
    // `OnDestroy` needs the stored listener to unregister it.
    m_FacebookStatusListener = EventManager::StartListening(
        "FacebookStatusChanged",
        [self] {
            if (UIPanelSetting* p = self.Get()) p->RefreshLogin();
        },
        Object());
    RefreshImages();
    RefreshLogin();
}

void UIPanelSetting::OnEnable() {
    RefreshLogin();
}

void UIPanelSetting::RefreshLogin() {
    // An unset callback counts as "no": the button is hidden, and the text below reads "Log in".
    const bool offered = m_Scene.m_SocialInitialised && m_Scene.m_SocialInitialised();
    if (engine::GameObject* button = m_Scene.m_LoginButton.Get()) button->SetActive(offered);
    if (engine::TextRenderer* text = m_Scene.m_LoginText.Get())
        text->m_Text = m_Scene.m_IsLoggedIn && m_Scene.m_IsLoggedIn() ? "Log out" : "Log in";
}

void UIPanelSetting::OnLoginFacebook() {
    // No click of its own: the login popup that opens, or the logout, is what the player hears of it.
    if (m_Scene.m_LoginFacebook) m_Scene.m_LoginFacebook();
    // Shows a change the callback made at once; one that completes later arrives through
    // "FacebookStatusChanged".
    RefreshLogin();
}

void UIPanelSetting::OnDestroy() {
    EventManager::StopListening("FacebookStatusChanged", m_FacebookStatusListener);
}

void UIPanelSetting::RefreshImages() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowPicture(m_Scene.m_SoundImage, m_Scene.m_SoundSprite, gm->GetSoundState());
    ShowPicture(m_Scene.m_MusicImage, m_Scene.m_MusicSprite, gm->GetMusicState());
}

void UIPanelSetting::HidePanel() {
    if (UIPopup* popup = Object().GetComponent<UIPopup>()) popup->Hide();
}

void UIPanelSetting::OnClose() {
    Click();
    HidePanel();
}

void UIPanelSetting::OnSound() {
    Click();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Flips between 0 and 1: 1 - 0 = 1, 1 - 1 = 0.
    gm->SetSoundState(1 - gm->GetSoundState());
    RefreshImages();
}

void UIPanelSetting::OnMusic() {
    Click();
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetMusicState(1 - gm->GetMusicState());
    RefreshImages();
    // Sent after the new state is set, so a listener that reads the game manager does not see the
    // old one.
    EventManager::TriggerEvent("MusicChange");
}

void UIPanelSetting::OnAbout() {
    Click();
}

void UIPanelSetting::OnHelp() {
    Click();
}

void UIPanelSetting::PlayCloseSound() {
    Click();
}

void UIPanelSetting::OnHome() {
    Click();
    HidePanel();
    if (UIPopup* confirm = m_Scene.m_QuitConfirmPopup.Get()) confirm->Show();
}

void UIPanelSetting::OnHomeConfirmed() {
    GameManager* gm = GameManager::Instance();
    // Without a game manager the board counts as absent too, and the tap only closes the question.
    Board* board = gm ? gm->BoardInstance() : nullptr;
    UIPopup* confirm = m_Scene.m_QuitConfirmPopup.Get();
    if (!board) {
        // On the map there is no level to leave: the player is home already.
        if (confirm) confirm->Hide();
        return;
    }
    // The results of the lost level follow: the screen stays dimmed until they open.
    if (confirm) confirm->HandOver();
    // Must follow `HandOver`: the next popup's `Show` takes over the dim only if this one is
    // already registered as handing over.
    board->OnHomeConfirmed();
}

void UIPanelSetting::OnCredit() {
    HidePanel();
    Click();
    if (UIPopup* credits = m_Scene.m_CreditPopup.Get()) credits->Show();
}

void UIPanelSetting::OnRateUs() {
    StorePage::Open();
}

} // namespace wc
