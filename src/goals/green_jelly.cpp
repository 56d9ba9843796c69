/*
 * Reserves a place for one green jelly with the mission manager and, if one is granted, sends a
 * pooled tile flying there.
 */
#include "goals/green_jelly.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/simple_pool.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

namespace wc {

namespace {

constexpr const char* JELLY_NAME = "Jelly";
constexpr int JELLY_COLOUR = -1; // a green jelly has no colour of its own

} // namespace

engine::Routine SpawnRandomJelly(Board& board, glm::vec3 start) {
    glm::vec3 target{0};
    int orderID = -1;
    bool cheshireMode = false;
    MissionManager* goals = GameManager::CurrentMissionMgr();
    // The reservation comes first because it fills in the target, order and mode that the flight
    // needs; a refusal leaves the pool untouched.
    if (goals && goals->WillBeEarn(TileType::GREEN_JELLY, JELLY_COLOUR, target, orderID, cheshireMode)) {
        if (engine::GameObject* made = SimplePool::Spawn("Tile", start, 0)) {
            Tile& jelly = *made->GetComponent<Tile>();
            // The jelly flies without ever lying in a cell, so it has no owner.
            jelly.SetCellOwner(nullptr);
            jelly.SetTile(TileType::GREEN_JELLY, 0);
            made->SetName(JELLY_NAME);
            board.GetWorld().StartRoutine(*made, jelly.FlyToTarget(target, 0, orderID, cheshireMode, true));
        }
    }
    co_await engine::NextFrame{};
}

} // namespace wc
