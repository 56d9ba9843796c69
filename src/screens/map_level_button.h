#pragma once
// One level's button on the map. Its look follows the level's mode (a skin per mode, from the game manager's mode
// list) and the player's progress (animator states): "lock" for a level not yet reached, "0Idle" for the current
// level, the star count ("0" to "3") for a passed level, "0-" and the stars while the stars of a level just won
// appear, "unlock" while a newly opened level unlocks and then the stars and "Idle".
//
// A tap is read from the pointer itself, as a press and a release within 1.2 units of the button that moved less
// than 40 pixels, so that a drag that scrolls the map over a button opens nothing. A reached level's tap asks the
// map for its level popup; the map's `Lock` holds taps back while a new level unlocks, and the new level's button
// clears it at the end of its unlock and opens its popup by itself.
//
// The button's state is set once in its first frame (`Refresh`) and again at once (`Refresh2`) whenever the marker's
// culling brings it back into view.
#include "engine/animator.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "goals/goal_types.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

class ChesireLabel;

class LevelButton : public engine::Component {
public:
    static constexpr float TAP_RADIUS = 1.2f; // world units from the button's centre
    static constexpr float TAP_SLOP = 40;     // pixels the pointer may move between press and release
    static constexpr float WON_STARS_DELAY = 0.5f;
    static constexpr float UNLOCK_DELAY = 1.5f;
    static constexpr float UNLOCK_SECONDS = 1;
    static constexpr const char* EVENT_BUTTON = "ButtonEvent"; // a press on it never opens a level
    // The default look, kept for a level whose mode the list does not name.
    static constexpr const char* PLAIN_SKIN = "plain";

    // What the scene sets: the button's art (the skins by name, the picture it swaps them into), its animator, its
    // number and the friend's picture.
    struct Scene {
        engine::Handle<engine::Animator> m_Animator;
        engine::Handle<engine::GameObject> m_SkeletonAnimator; // the art; its skin shows the mode
        engine::Handle<ChesireLabel> m_LevelText;
        engine::Handle<engine::GameObject> m_FriendAvatar;
    };
    LevelButton(int level, Scene scene, bool isEvent = false)
        : engine::Component(engine::Tick::Update), m_LevelNumber(level), m_IsEvent(isEvent), m_Scene(std::move(scene)) {
    }

    void Start() override;
    void Update(float deltaTime) override;

    // Sets the state over two frames, with the waits of a level just won or just opened.
    engine::Routine Refresh();
    // Sets the state at once (the marker's culling, a button coming back into view).
    void Refresh2();
    // Opens the level popup through the map, for a level the player has reached.
    void OnClick(bool isAuto);
    // The cloud's progress came in: the state is set afresh.
    void OnDataSync();
    // Shows the first friend who stands on this level, when the social layer has friends; hides the picture when
    // none does.
    void OnFriendListUpdated();
    // Spreads the friends' pictures over the button for a while (a scene may bind it).
    engine::Routine coOnExpandAvatar();

    // The skin a mode list entry gives ("mode1" for "ORDER" ...), or none for an entry that names no mode.
    static const char* SkinFor(std::string_view mode);
    // Shows skin `name` ("mode1" ... "mode4", "modeUpdate", or the plain look).
    void SetSkin(const std::string& name);
    const std::string& Skin() const { return m_Skin; }
    // The animator's state now.
    std::string State() const;
    bool IsEvent() const { return m_IsEvent; }

    int m_LevelNumber;
    bool init = false;
    LevelTargetType m_Type = LevelTargetType::ORDER; // for the map-building tools; the game does not read it
    bool m_Interactable = true;
    glm::vec2 m_TouchPos{0};
    bool m_Touching = false;
    bool m_Refresh = false;

    // --- what the scene wires in ---
    // The social ids of the friends who stand on a level, first first.
    std::function<std::vector<std::string>(int level)> m_FriendsOnLevel;
    // Shows the picture of that social id on the button's friend picture.
    std::function<void(const std::string& id)> m_ShowFriend;

private:
    void Play(const std::string& state);
    // The state for the progress as it stands; `newLevel` is whether this button is the one just opened.
    std::string SettledState(int stars, int current) const;
    bool TapLandsHere() const;

    bool m_IsEvent;
    Scene m_Scene;
    std::string m_Skin = PLAIN_SKIN;
    engine::RoutineHandle m_Refreshing;
};

} // namespace wc
