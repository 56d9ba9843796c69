#pragma once
// The map's daily challenge panel: today's challenge level, downloaded from the cloud, with the reward its first win
// of the day pays, shown as one cell, and a play button that starts the level (level number 0) through the loading
// overlay. The map opens it only once the challenge has been loaded with a level, and shows the challenge button
// (`UIButtonChallenge`) only while the game's challenge switch is on.
//
// The reward text comes from the cloud as a kind and an amount joined by "-" ("COIN-50", "BOOST2-3"); a kind the
// game does not know shows the coin picture. A text without "-", or whose amount is not a whole number from 0 that
// fits an int, shows the coin picture with no amount, and says so in the log.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class StyleText;

// The reward cell: the reward's picture and its amount, or "Earned" once today's challenge has paid.
class UIChallengeItem : public engine::Component {
public:
    static constexpr int PICTURES = 5; // coins, then the boosters 1 to 4
    static constexpr const char* EARNED_TEXT = "Earned";

    struct Scene {
        engine::Handle<engine::SpriteRenderer> m_Icon;
        engine::Handle<StyleText> m_TextQuanlity;
        engine::Handle<engine::GameObject> m_Tick; // shown with "Earned"
        std::array<std::string, PICTURES> m_ListSprite;
    };
    explicit UIChallengeItem(Scene scene) : m_Scene(std::move(scene)) {}

    // Shows the reward text `rewards`; `finish` shows it as earned.
    void Setup(std::string_view rewards, bool finish);

    // What a reward text shows: the index of its picture in the list, and its amount (-1: none to show).
    struct Shown {
        int picture = 0;
        int amount = -1;
    };
    static Shown Read(std::string_view rewards);

private:
    Scene m_Scene;
};

class UIChallenge : public engine::Component {
public:
    static constexpr const char* PLAY_SCENE = "PlayScene";
    static constexpr int CHALLENGE_LEVEL = 0;

    struct Scene {
        engine::Handle<UIChallengeItem> m_Item;
        platform::SettingsStore* m_Store = nullptr; // null: today's challenge reads as not yet won
        // Today's reward text as the cloud gave it; none gives the empty text.
        std::function<std::string()> m_ChallengeReward;
    };
    explicit UIChallenge(Scene scene) : m_Scene(std::move(scene)) {}

    // Fills the reward cell; the map calls it before it shows the panel.
    void Setup();
    // The play button: the click, then the challenge level through the loading overlay; only the first tap counts.
    void PlayChallenge();

private:
    Scene m_Scene;
    bool m_Leaving = false;
};

// The map's challenge button. The map shows it while the challenge is loaded and its badge while today's
// challenge is still to be won; the button takes the panel it opens when it starts, and rocks when its badge comes up.
class UIButtonChallenge : public engine::Component {
public:
    static constexpr const char* WAITING_STATE = "Waiting";
    static constexpr const char* IDLE_STATE = "Idle";

    UIButtonChallenge(engine::Handle<engine::GameObject> badge, engine::Handle<engine::GameObject> panel)
        : engine::Component(engine::Tick::Update), m_ImageNoti(std::move(badge)), m_Panel(std::move(panel)) {}

    void Start() override;
    void OnEnable() override { m_Shown = -1; }
    void Update(float deltaTime) override;

    engine::Handle<engine::GameObject> m_ImageNoti;
    engine::Handle<UIChallenge> m_UIChallenge;

private:
    engine::Handle<engine::GameObject> m_Panel;
    int m_Shown = -1; // the badge's state the rocking last followed: -1 none yet
};

} // namespace wc
