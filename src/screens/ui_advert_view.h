#pragma once
// What the player sees of an advert: the banner strip at the bottom of the screen, and the full-screen card of an
// interstitial or a video, which offers its close button once the advert's seconds have run. It stands on a canvas
// over every scene and is told what to show by the advert controller; it decides nothing itself.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <functional>
#include <string>

namespace wc {

class UIAdvertView : public engine::Component {
public:
    // What the scene sets.
    struct Scene {
        engine::Handle<engine::GameObject> m_Banner; // the strip, hidden until a banner shows
        engine::Handle<engine::TextRenderer> m_BannerTitle;
        engine::Handle<engine::TextRenderer> m_BannerLine;
        engine::Handle<engine::GameObject> m_FullScreen; // the full-screen card, hidden until an advert shows
        engine::Handle<engine::TextRenderer> m_FullTitle;
        engine::Handle<engine::TextRenderer> m_FullLine;
        engine::Handle<engine::TextRenderer> m_Countdown; // the seconds left before the card may be closed
        engine::Handle<engine::GameObject> m_CloseButton;
        // The widths the banner's and the card's lines must fit in; a longer line gets smaller letters.
        float m_BannerWidth = 0;
        float m_FullWidth = 0;
    };
    explicit UIAdvertView(Scene scene) : engine::Component(engine::Tick::Update), m_Scene(std::move(scene)) {}

    void Awake() override;
    void Update(float deltaTime) override;

    // Shows the banner strip with that creative.
    void ShowBanner(const std::string& title, const std::string& line);
    // Takes the banner strip away.
    void HideBanner();
    // Whether the banner strip shows.
    bool BannerShown() const;
    // Covers the screen with an advert's card for `seconds`; then its close button shows, and a tap on it takes the
    // card away and calls `onClosed` (which may be empty).
    void ShowFullScreen(const std::string& title, const std::string& line, int seconds, std::function<void()> onClosed);
    // The close button: takes the card away once its seconds have run.
    void OnClose();
    // Whether a full-screen card shows.
    bool FullScreenShown() const;

private:
    // The line heights the scene gave each text, which no creative's line grows beyond.
    struct Heights {
        float bannerTitle = 0, bannerLine = 0, fullTitle = 0, fullLine = 0;
    };

    Scene m_Scene;
    Heights m_Heights;
    float m_SecondsLeft = 0;
    std::function<void()> m_OnClosed;
};

} // namespace wc
