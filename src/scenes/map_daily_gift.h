#pragma once
// The map's daily gift: its panel of seven days' gifts with the claim button, and the map's gift button that opens
// it.
#include "engine/handle.h"
#include "engine/world.h"

#include <functional>

namespace wc {

class UIPopup;

namespace map {

// The daily gift panel on `canvas`, hidden until the map wakes it: answers its popup.
engine::Handle<UIPopup> BuildDailyGift(engine::World& world, engine::GameObject& canvas);
// The map's gift button "ButtonDailyGift", whose badge and rocking follow `panel`'s waiting gift; `onClick` opens it.
engine::GameObject& BuildDailyGiftButton(engine::World& world, engine::GameObject& canvas,
                                         const engine::Handle<UIPopup>& panel, std::function<void()> onClick);

} // namespace map
} // namespace wc
