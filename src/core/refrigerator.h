#pragma once
// The values one scene hands to the next: which level to play and from which map, which scene comes next and which
// is being left, where the camera stood, and the developer's play-test request.
//
// It is a plain object, not a scene object, made on first use and kept for the rest of the run; nothing resets it,
// so a value stays until its next writer changes it. The scene switch writes it before the loading overlay goes up,
// and the overlay, the board and the map read it when they start. Every property is a plain read or write.
//
// Made while a world runs, it ends with that world, so the next run starts from the start values again.
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>

namespace wc {

class Refrigerator {
public:
    // The one object of the run, made with the start values on first use.
    static Refrigerator& Instance();

    // The level the board plays when it starts: 0 the daily challenge, otherwise a main or event level's number.
    int LevelToPlay() const { return m_LevelToPlay; }
    void SetLevelToPlay(int level) { m_LevelToPlay = level; }
    // Whether that level is one of the event map.
    bool IsEvent() const { return m_IsEvent; }
    void SetIsEvent(bool isEvent) { m_IsEvent = isEvent; }
    // Whether the board starts in play-test mode; once set by the editor it stays on for the run.
    bool PlaytestEnabled() const { return m_PlaytestEnabled; }
    void SetPlaytestEnabled(bool enabled) { m_PlaytestEnabled = enabled; }
    // Whether the map is to show the advance to a newly opened level.
    bool HaveNewLevel() const { return m_NewLevel; }
    void SetHaveNewLevel(bool newLevel) { m_NewLevel = newLevel; }
    // The scene the loading overlay loads next.
    const std::string& NextScene() const { return m_NextScene; }
    void SetNextScene(std::string scene) { m_NextScene = std::move(scene); }
    // The scene being left, which the overlay unloads.
    const std::string& PreviousScene() const { return m_PreviousScene; }
    void SetPreviousScene(std::string scene) { m_PreviousScene = std::move(scene); }
    // Whether the level that just ended was won.
    bool IsLastLevelWin() const { return m_IsLastLevelWin; }
    void SetIsLastLevelWin(bool won) { m_IsLastLevelWin = won; }
    // The event map's stored progress when its level was loaded: only that level advances the event map.
    int SaveLevelEvent() const { return m_SaveLevelEvent; }
    void SetSaveLevelEvent(int level) { m_SaveLevelEvent = level; }

private:
    static std::unique_ptr<Refrigerator> m_sInstane;

    int m_LevelToPlay = 1;
    bool m_IsEvent = false;
    bool m_PlaytestEnabled = false;
    bool m_NewLevel = false;
    std::string m_NextScene;
    std::string m_PreviousScene;
    bool m_IsLastLevelWin = false;
    int m_SaveLevelEvent = 1;

public:
    // Where the main camera stood when a level was started, for the loading overlay's camera (world units).
    glm::vec3 previousCameraPos{0, 0, 0};
};

} // namespace wc
