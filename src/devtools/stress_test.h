#pragma once
// The stress test: a walk through every level that alternates the play scene and the map, three seconds apart, to
// find the levels and scene changes that break. Each change goes through the scene switch, so the loading overlay is
// exercised as a player's would be. It runs until the program ends; the log's "Level: N" tells which level opened
// last.
//
// The walk's state is the game manager's (`IsStressTest`, `StressTestLevel`), so it survives every scene change. A
// small walker kept across scene loads notices each board and each main map once it has started, and starts that
// scene's step on it, once per visit; the step is the board's or the map's own routine and ends with it.
#include "engine/object.h"
#include "engine/routine.h"

namespace wc {

class Board;
class GameManager;
class UIProgMap;

inline constexpr float STRESS_TEST_STEP_SECONDS = 3;

// Starts the walk at level 1: opens the play scene over the open scenes.
void StressTest(GameManager& manager);
// The board's step: logs the level, lets it play on by itself for a while, then opens the map as the only scene.
engine::Routine StressTest(Board& board);
// The map's step: waits, moves on to the next level and opens it.
engine::Routine StressTest(UIProgMap& map);

// Starts each scene's step while the walk runs. Lives on the game manager's object.
class StressTestWalker : public engine::Component {
public:
    StressTestWalker() : Component(engine::Tick::Update) {}
    void Update(float deltaTime) override;

private:
    // The board or map whose step has been started; once it is gone the next scene's step may start.
    engine::Handle<engine::GameObject> m_Stepping;
};

} // namespace wc
