#pragma once
// The map's friends popup: it invites friends to the game through the social network. Its invite button shows only
// once the social layer has initialised; a player who is not logged in is asked to log in first. The popup object
// carries a `UIPopup` beside it; the social side is reached through the hooks the scene wires in.
#include "engine/handle.h"
#include "engine/object.h"

#include <functional>

namespace wc {

class UIPanelFriends : public engine::Component {
public:
    struct Scene {
        engine::Handle<engine::GameObject> m_InviteButton;
        // Whether the social layer has initialised, and the invite (or a login first).
        std::function<bool()> m_SocialInitialised;
        std::function<void()> m_InviteFriend;
    };
    explicit UIPanelFriends(Scene scene) : m_Scene(std::move(scene)) {}

    void OnEnable() override { Refresh(); }

    // The invite button: the click, then the invite.
    void OnInvite();
    // Shows the invite button once the social layer has initialised.
    void Refresh();

private:
    Scene m_Scene;
};

} // namespace wc
