#pragma once
// Where the game asks for adverts. The game has no advert layer: a request shows nothing and says so in the log,
// so that every place that would show an advert is known and nothing pretends to have shown one.
namespace wc {

class AdmobController {
public:
    // Asks for a full-screen advert between two screens (`isFocus`: on the game's return to the foreground). With no
    // advert layer it logs one line and shows nothing.
    static void ShowInterstitial(bool isFocus);
    // Asks for the banner at the bottom of the screen. With no advert layer it logs one line and shows nothing.
    static void ShowAdBanner();
};

} // namespace wc
