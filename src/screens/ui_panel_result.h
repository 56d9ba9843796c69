#pragma once
// The results panel that closes every level, won or lost. The goal keeper switches it on when the level has ended;
// from the board's verdict and the goal keeper's score and stars it then records the outcome once: the best stars
// and score of a won level, the advance of the frontier with its coin reward (3 at every tenth level, 2 at every
// other fifth, 1 otherwise), the daily challenge's reward, and the analytics event of a completed or failed level.
// It shows the won or the lost face with the level's name, the score and the best score and the stars earned, asks
// for an interstitial advert half a second after it opens, and offers the way out: Next and Home go back to the map
// the level belongs to, Replay plays the level again (a lost event level's Replay reads "Home" and goes to the event
// map). Whichever is tapped first is the only one taken.
//
// Nothing is stored for a lost level, nor for one played on the board that stands in for a level whose file is
// missing or broken (its empty goal is met at once): that pays nothing and opens nothing either, and says so in the
// log. The challenge's reward text comes from the cloud and is trusted for nothing: a
// kind ("COIN", "BOOST1" to "BOOST4"), "-", and a whole number from 0 that fits an int, or nothing is paid; either way
// the challenge counts as rewarded today.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class GameManager;
class StyleText;

class UIPanelResult : public engine::Component {
public:
    static constexpr int MODE_COUNT = 5; // one mode picture per level goal kind
    static constexpr int STAR_COUNT = 3;
    static constexpr float ADVERT_DELAY = 0.5f;
    static constexpr float STAR_GROW_SECONDS = 0.5f;
    static constexpr float STAR_SCALE = 1.33f;
    static constexpr const char* CHALLENGE_DONE_KEY = "key_finish_challenge_today";
    static constexpr const char* REPLAY_CAPTION_PATH[] = {"Lose", "ButtonReplay", "StyleText"};

    // What the scene sets. The mode pictures are looked up by the level's goal kind: the won face shows
    // `m_LoseSprite`'s and the lost face `m_WinSprite`'s, so the scene fills each table for the face that shows it.
    struct Scene {
        engine::Handle<StyleText> m_LevelText;
        engine::Handle<engine::TextRenderer> m_ScoreText;
        engine::Handle<engine::TextRenderer> m_BestScoreText;
        engine::Handle<engine::GameObject> m_WinObject;
        engine::Handle<engine::GameObject> m_LoseObject;
        std::array<std::string, MODE_COUNT> m_WinSprite;
        std::array<std::string, MODE_COUNT> m_LoseSprite;
        engine::Handle<engine::SpriteRenderer> m_ModeImage;
        // The star bar, and its three gold stars that grow in one by one.
        engine::Handle<engine::GameObject> m_StarBar;
        std::array<engine::Handle<engine::GameObject>, STAR_COUNT> m_Stars;
        engine::Handle<engine::GameObject> m_Reward;
        engine::Handle<engine::TextRenderer> m_RewardText;
        // The reward text of today's challenge as the cloud gave it; none gives the empty text.
        std::function<std::string()> m_ChallengeReward;
    };

    explicit UIPanelResult(Scene scene) : m_Scene(std::move(scene)) {}

    // Switched on by the goal keeper at the level's end: opens the popup, which the goal keeper then hands the
    // outcome (`SetResult`).
    void OnEnable() override;

    // Records and shows the outcome of the level just ended; only the first call of a level counts. `mode` is the
    // level's goal kind, `star` the stars earned; the stored values are the goal keeper's own score and stars.
    void SetResult(int mode, bool win, int score, int star);
    // The leave buttons: only the first tap of any of them leaves.
    void OnNext();
    void OnHome();
    void OnReplay();

    // Whether the outcome has been recorded, and whether one of the leave buttons has been taken.
    bool HasResult() const { return m_HasResult; }
    bool HasLeft() const { return m_HasLeft; }
    // The coins the frontier pays for winning main level `level` (3, 2 or 1).
    static int FrontierReward(int level);

    // A challenge reward as the cloud writes it: "COIN-25", "BOOST3-2".
    struct ChallengeReward {
        int booster = 0; // 0 for coins, else the booster id 1 to 4
        int amount = 0;
    };
    // The reward in `text`, or none unless it is exactly a kind, "-" and a whole number from 0 that fits an int.
    static std::optional<ChallengeReward> ParseChallengeReward(std::string_view text);
    // Pays the challenge's reward unless it was paid already for today's challenge, then marks it paid.
    static void PayChallengeReward(GameManager& gm, platform::SettingsStore& store, std::string_view text);

    // The player's settings store, for the keys outside the game manager; set by the game until `world` ends.
    static void UseSettings(engine::World& world, platform::SettingsStore& store);
    static platform::SettingsStore* Settings() { return m_Settings; }

private:
    // Stores and shows the outcome: the body of `SetResult`.
    void Record(int mode, bool win, int score, int star);
    // Takes the tap of a leave button: false once one has been taken.
    bool TakeLeave();
    void LeaveToMap();
    void ShowModePicture(const std::array<std::string, MODE_COUNT>& pictures, int mode);
    engine::Routine coStarEffect(int stars);
    engine::Routine coAskForAdvert();

    Scene m_Scene;
    bool m_HasResult = false;
    bool m_HasLeft = false;
    static platform::SettingsStore* m_Settings;
};

} // namespace wc
