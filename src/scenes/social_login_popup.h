#pragma once
// The social login popup, a run-long object of its own over every screen: a user name field, a password field,
// Log in and Cancel.
#include "engine/handle.h"
#include "engine/world.h"

namespace wc {

class UISocialLogin;

// Builds the popup, hidden, on a canvas below `parent` (a run-long object) that lies over the boot screen.
engine::Handle<UISocialLogin> BuildSocialLoginPopup(engine::World& world, engine::GameObject& parent);

} // namespace wc
