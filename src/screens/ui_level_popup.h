#pragma once
// The level popup: it opens when a reached level is tapped on the map (or by itself once a new level has unlocked)
// and shows the level's title, its mode as a picture with a one-line goal, the best stars so far on a star bar and
// the friends' ranking on the level. Play starts the level through the scene switch; the close button closes the
// popup on the map, or goes back to the map when the popup stands in the play scene.
//
// A level without a file (the daily challenge's level 0 among them) shows its title and stars with no mode picture
// and no goal line, rather than the last level's.
//
// `UIStarBar` is the row of three stars: shown at once, or grown in one by one with their sparkles.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <string>

namespace wc {

class StyleText;
class UIPlayerBar;

class UIStarBar : public engine::Component {
public:
    static constexpr int STAR_COUNT = 3;
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float GROWN_SCALE = 1.33f;

    std::array<engine::Handle<engine::GameObject>, STAR_COUNT> m_Stars;
    std::array<engine::Handle<engine::GameObject>, STAR_COUNT> m_StarsEffect;

    // Shows the first `n` stars (0 to 3) and hides the others.
    void ShowStar(int n);
    // Grows the first `n` stars in, one after another.
    void PlayEffect(int n);
    engine::Routine coStarEffect(int n);
};

class UILevelInfo : public engine::Component {
public:
    static constexpr int MODE_COUNT = 5;

    // What the scene sets; the star bar is found on the child "StarBar".
    struct Scene {
        engine::Handle<StyleText> m_LevelText;
        std::array<std::string, MODE_COUNT> m_ModeSprite; // by the level's goal kind
        engine::Handle<engine::SpriteRenderer> m_ModeImage;
        engine::Handle<engine::TextRenderer> m_ModeDesText;
        engine::Handle<UIPlayerBar> m_PlayerBar;
        bool m_IsEvent = false; // the popup of the event map: its levels are the event levels
    };
    explicit UILevelInfo(Scene scene) : m_Scene(std::move(scene)) {}

    void Awake() override;

    // Fills the popup for `level`.
    void SetLevelInfo(int level);
    // The goal line of a level mode; the chicken run's is ours, and an unknown mode has none.
    static const char* GoalLine(int mode);
    void OnPlay();
    void OnClose();
    void OnCancelReplay();

    int Level() const { return m_Level; }
    UIStarBar* StarBar() const { return m_StarBar.Get(); }

private:
    Scene m_Scene;
    int m_Level = 0;
    engine::Handle<UIStarBar> m_StarBar;
    bool m_Leaving = false; // Play was taken: a second tap while the level loads starts nothing more
};

} // namespace wc
