#include "screens/ui_social_login.h"

#include "core/sound_manager.h"
#include "engine/input.h"
#include "engine/world.h"
#include "screens/ui_popup.h"

namespace wc {

namespace {
void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}
} // namespace

bool UISocialLogin::IsOpen() const {
    const UIPopup* popup = m_Scene.m_Popup.Get();
    return popup && popup->IsOpen();
}

void UISocialLogin::Open() {
    if (engine::TextField* user = m_Scene.m_UserName.Get()) {
        user->Clear();
        user->Focus();
    }
    if (engine::TextField* password = m_Scene.m_Password.Get()) password->Clear();
    if (UIPopup* popup = m_Scene.m_Popup.Get()) popup->Show();
}

void UISocialLogin::Update(float /*deltaTime*/) {
    // The Back key is a Cancel, so that the login that opened the popup always hears its end.
    if (IsOpen() && GetWorld().GetInput().BackPressed()) OnCancel();
}

void UISocialLogin::Close() {
    if (UIPopup* popup = m_Scene.m_Popup.Get()) popup->Hide();
}

void UISocialLogin::OnLogIn() {
    if (!IsOpen()) return;
    Click();
    const engine::TextField* user = m_Scene.m_UserName.Get();
    engine::TextField* password = m_Scene.m_Password.Get();
    const std::string name = user ? user->Text() : std::string();
    std::string secret = password ? password->Text() : std::string();
    if (password) password->Clear();
    Close();
    if (m_Submit) m_Submit(name, secret);
}

void UISocialLogin::OnCancel() {
    if (!IsOpen()) return;
    Click();
    if (engine::TextField* password = m_Scene.m_Password.Get()) password->Clear();
    Close();
    if (m_Cancel) m_Cancel();
}

} // namespace wc
