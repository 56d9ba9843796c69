#pragma once
// The play screen's popups: the booster purchase, the continue offer, and the coin shop both open when the coins
// are short.
#include "engine/handle.h"
#include "engine/world.h"

#include <functional>

namespace wc {

class UIPopup;

namespace hud {

// Where the coin shop's pointers lead: the spin wheel and the daily gift, on the map; none in a level.
struct ShopLinks {
    std::function<void()> spin;
    std::function<void()> dailyGift;
};
// The coin shop: what the player can do for more coins, over whichever offer opened it. With links, its buttons
// close it and open the spin wheel or the daily gift; without, its one button closes it.
engine::Handle<UIPopup> BuildCoinShop(engine::World& world, engine::GameObject& canvas, const ShopLinks& links = {});
engine::Handle<UIPopup> BuildBoosterOffer(engine::World& world, engine::GameObject& canvas,
                                          engine::Handle<UIPopup> shop);
// The special offer that the adverts' pacing makes in an advert's place: a pack of coins, to be had in the coin
// shop.
engine::Handle<UIPopup> BuildSpecialOffer(engine::World& world, engine::GameObject& canvas,
                                          const engine::Handle<UIPopup>& shop);
// The continue offer; the Back key cannot close it, since the board waits for its answer.
engine::Handle<UIPopup> BuildContinueOffer(engine::World& world, engine::GameObject& canvas,
                                           engine::Handle<UIPopup> shop);

} // namespace hud
} // namespace wc
