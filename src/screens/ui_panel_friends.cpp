/*
 * Passes the invite tap on to the scene's hook and shows or hides the invite button.
 */
#include "screens/ui_panel_friends.h"

#include "core/sound_manager.h"

namespace wc {

void UIPanelFriends::OnInvite() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    if (m_Scene.m_InviteFriend) m_Scene.m_InviteFriend();
}

void UIPanelFriends::Refresh() {
    // A hook that was never wired counts as not initialised, so the button is hidden.
    if (engine::GameObject* invite = m_Scene.m_InviteButton.Get())
        invite->SetActive(m_Scene.m_SocialInitialised && m_Scene.m_SocialInitialised());
}

} // namespace wc
