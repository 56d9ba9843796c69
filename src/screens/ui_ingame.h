#pragma once
// The root of the play screen's panels around the board. It plays the level intro that releases the board for play,
// starts the in-level music and shows the loading overlay on request.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <cstdint>

namespace wc {

class UIIngame : public engine::Component {
public:
    struct Scene {
        // The intro line; its parent object is the intro banner, hidden until the intro shows it.
        engine::Handle<engine::TextRenderer> m_LevelDescriptionText;
        engine::Handle<engine::GameObject> m_PanelLoading;
    };
    explicit UIIngame(Scene scene) : m_Scene(std::move(scene)) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Unselects all four booster buttons (the board has disarmed its booster).
    void DeSelectBoost();
    // The level intro: names the level's goal, then lets the board take moves.
    engine::Routine coShowLevelDescription();
    // The intro line for a level mode, or none for a mode that keeps the scene's line.
    static const char* LevelDescription(int mode);

private:
    Scene m_Scene;
    std::uint64_t m_ShowLoadingListener = 0, m_HideLoadingListener = 0;
};

} // namespace wc
