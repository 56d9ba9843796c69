#pragma once
// What the mission manager asks of a level's mode object and of the Cheshire sub-mode. Each of the five modes
// (orders, fish, cookies, fairies, chickens) is a component on the object made from its mode template; the scene's
// Cheshire sub-mode is another. The manager finds them through these interfaces, so that it knows no mode by name.
#include "board/tile_type.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <glm/vec3.hpp>
#include <vector>

namespace wc {

class Cell;
class Fish;
class Tile;
struct Fomation;
struct LevelTarget;

class GameMode : public engine::Component {
public:
    using engine::Component::Component;

    // Takes the level's goal. A mode whose set-up waits (the orders fill their slots after a pause) answers the
    // routine to run on the mission manager; the others set up at once and answer an empty routine.
    virtual engine::Routine SetTarget(const LevelTarget& target) = 0;
    // Whether the goal is met; `movesLeft` for the modes that judge by it.
    virtual bool IsCompleted(bool movesLeft) const = 0;

    // Orders only: reserve one unit of an order slot that takes this piece, and deliver it on arrival.
    virtual bool WillBeEarn(TileType /*type*/, int /*color*/, glm::vec3& /*targetPos*/, int& /*orderID*/) {
        return false;
    }
    virtual void OnTileEarn(TileType /*type*/, int /*color*/, int /*orderID*/) {}
    // Whether `orderID` names one of the mode's order slots.
    virtual bool IsOrderSlot(int /*orderID*/) const { return false; }
    // Orders only: the kind and the not yet reserved count of every open order slot.
    virtual void GetCurrentDemand(std::vector<int>& /*type*/, std::vector<int>& /*amount*/) const {}
    // The orders the order box shows now, as kinds and counts still to come.
    virtual void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const = 0;
    // The mode's value of a formation, used only to rank candidate moves.
    virtual int GetFomationScore(const Fomation& /*fm*/) const { return 0; }

    // The reports of the board that some modes count.
    virtual void HandleFishFree(Fish& /*fish*/) {}
    virtual void HandleCookieCrack(engine::GameObject& /*cookie*/) {}
    virtual void OnGreenRemoved() {}
    virtual void OnRedRemoved() {}
    virtual void SetFairyTile(engine::GameObject& /*fairy*/) {}
    virtual void OnFairyBeginRelease(Tile& /*tile*/) {}
    virtual void OnFairyRelease(Tile& /*tile*/) {}
    virtual void OnChickenRelease(Tile& /*tile*/) {}
    virtual void HideDishes() {}
    virtual void ShowDished() {}

    // The mode's character at the end of a level and when the moves run low.
    virtual void PlayWinAnimation() {}
    virtual void PlayLoseAnimation() {}
    virtual void RunOutOfMoves() {}
    virtual void PlayFearAnimation() {}
    virtual void PlayRebuyAnimation() {}
};

// The Cheshire sub-mode: while it is on, every goal piece that leaves the board goes to its order.
class CheshireGoal : public engine::Component {
public:
    using engine::Component::Component;

    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual void SetTarget(const std::array<int, 4>& colors, int quantity) = 0;
    virtual bool WillBeEarn(TileType type, int color, glm::vec3& targetPos) = 0;
    virtual bool OnTileEarn(TileType type, int color) = 0;
};

} // namespace wc
