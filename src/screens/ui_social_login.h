#pragma once
// The game's social login popup: a user name field, a password field (shown as dots), Log in and Cancel. It is
// opened by the cloud and social controller when a login starts, and answers it through the hooks the scene wires
// in: Log in hands over both texts and forgets the password, Cancel (or the Back key) says the login was called off.
// The popup object carries a `UIPopup` beside it.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/text_field.h"

#include <functional>
#include <string>

namespace wc {

class UIPopup;

class UISocialLogin : public engine::Component {
public:
    struct Scene {
        engine::Handle<UIPopup> m_Popup;
        engine::Handle<engine::TextField> m_UserName;
        engine::Handle<engine::TextField> m_Password;
    };
    explicit UISocialLogin(Scene scene) : engine::Component(engine::Tick::Update), m_Scene(std::move(scene)) {}

    void Update(float deltaTime) override;

    // Empties both fields, focuses the user name and shows the popup.
    void Open();
    // Log in: the popup closes and both texts go to `m_Submit`.
    void OnLogIn();
    // Cancel: the popup closes and `m_Cancel` is told.
    void OnCancel();
    // Whether the popup is up.
    bool IsOpen() const;

    // --- what the scene wires in ---
    std::function<void(const std::string& userName, const std::string& password)> m_Submit;
    std::function<void()> m_Cancel;

private:
    void Close();

    Scene m_Scene;
};

} // namespace wc
