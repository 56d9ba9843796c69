#pragma once
// The player's marker on the map. It stands on the path node of the current level and, when a level has just been
// opened, glides from the level before along the path to it. It shows the player's picture once the social layer
// has written one ("myAvatar.png" in the data folder), keeping the scene's default picture until then or when the
// file cannot be read. It also keeps the map light: only the level buttons within 20 units of the camera stay
// active, and a button that comes back into that band has its state set again at once.
//
// The map places it (`SetLevel`); node i stands on level i + 1, and every index is held to the nodes there are, so
// a map whose path is shorter than the progress never reads past its end.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace wc {

class MapPath;

class PlayerAvatar : public engine::Component {
public:
    static constexpr float SMOOTH_SECONDS = 0.5f;
    static constexpr float MOVE_DELAY = 0.5f;   // a new level: the marker stands on the level before this long
    static constexpr float PRIZE_DELAY = 2;     // the prize walk's wait before it goes
    static constexpr float ARRIVED = 1e-4f;     // path parameter this near the target counts as there
    static constexpr float PRIZE_SHORT = 0.05f; // the prize walk stops this short of its node
    static constexpr float CULL_BAND = 20;      // world units above and below the camera
    static constexpr float AVATAR_SCALE = 0.5f;
    static constexpr int AVATAR_PIXELS = 200;
    static constexpr const char* MY_AVATAR_FILE = "myAvatar.png";
    static constexpr const char* PICTURE_NAME =
        "player/myAvatar"; // the name the picture is supplied to the renderer by

    PlayerAvatar(engine::Handle<MapPath> spline, engine::Handle<engine::SpriteRenderer> avatar)
        : engine::Component(engine::Tick::Update), m_Spline(std::move(spline)), m_Avatar(std::move(avatar)) {}

    void Start() override;
    void Update(float deltaTime) override;

    // Puts the marker on node `level` at once.
    void SetLevel(int level);
    // Places the marker for level `level` (1-based): with `move` on the level before, then after a short wait it
    // glides on to the level; without, on the level itself.
    engine::Routine SetLevel(int level, bool move);
    // Glides from the node it stands on to the next one; nothing when there is no next node.
    void MoveToNextLevel();
    // Shows the player's picture once its file is there (only while logged in to the social network).
    engine::Routine RefreshAvatar();
    void OnMyAvatarLoaded();
    // Stands on the level before `level`, then walks almost to `level` (a scene may bind it).
    engine::Routine MoveToPrize(int level, bool move);
    // Walks back to the first node, then sets the event map back to its first level (a scene may bind it).
    engine::Routine coResetLevel();

    // Puts the picture of the file `file` on the marker at half scale, no larger than AVATAR_PIXELS a side; false (and
    // the picture left as it was) when the file cannot be read or decoded.
    bool ShowPicture(const std::filesystem::path& file);

    // Whether the player is logged in to the social network; none in this game, so the default picture stays.
    // The folder the player's picture file is looked for in.
    std::function<bool()> m_IsLoggedIn;
    std::filesystem::path m_PictureFolder;

    bool m_IsMoving = false;
    int m_CurrentLevel = 0;
    float target = 0;
    float start = 0;
    float current = 0;
    float vec = 0;

private:
    void PlaceAt(float parameter);
    void Cull();
    // Node `index` held to the nodes there are.
    int Held(int index) const;

    engine::Handle<MapPath> m_Spline;
    engine::Handle<engine::SpriteRenderer> m_Avatar;
    engine::RoutineHandle m_Loading;
};

} // namespace wc
