#pragma once
// The rate-us popup, and the way every rate button leads to the game's store page.
//
// `StorePage` opens the store page (the `ANDROID_URL` setting) through the run's address opener, and notes in the
// settings store ("key_open_rate" = 1) that the player went to rate the game, which the adverts read. The game's
// program hands it the store and the opener for the length of one run (`Use`); without them nothing opens.
#include "engine/object.h"
#include "engine/world.h"

namespace wc {

namespace platform {
class SettingsStore;
class UrlOpener;
} // namespace platform

class StorePage {
public:
    static constexpr const char* OPEN_RATE_KEY = "key_open_rate";

    // The store and the opener the rate buttons use until `world` ends; both must outlive it.
    static void Use(engine::World& world, platform::SettingsStore& store, platform::UrlOpener& opener);
    // Notes that the player went to rate, and opens the store page; false when no page could be opened.
    static bool Open();

private:
    static platform::SettingsStore* s_Store;
    static platform::UrlOpener* s_Opener;
};

// The rate-us popup of the play screen: its one button takes the player to the store page.
class UIPanelRateUs : public engine::Component {
public:
    // The rate button: the click, "key_open_rate" = 1, and the store page opens.
    void RateNow();
};

} // namespace wc
