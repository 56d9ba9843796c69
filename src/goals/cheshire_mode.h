#pragma once
// The Cheshire sub-mode's object in the play scene: the cat, her order panel and the dishes shown with it. It is
// inactive until a Cheshire piece lands; the goal keeper then switches it on, hands it the order 0.57 s later and,
// while it is on, sends every goal piece that leaves the board here instead of to the level's own goal. The order
// filled, the cat plays her finish and the goal keeper switches the sub-mode off again. Nothing here adds score or
// decides the end of the level.
//
// Lifetimes: the object lives as long as the play scene; only its activation changes. The cat is a child of it, so
// that her finish wait finds this mode on her parent.
#include "engine/handle.h"
#include "engine/object.h"
#include "goals/cheshire.h"
#include "goals/cheshire_order.h"
#include "goals/game_mode.h"

#include <array>
#include <glm/vec3.hpp>

namespace wc {

class CheshireMode : public CheshireGoal {
public:
    static constexpr glm::vec3 TARGET_DEPTH{0, 0, -1}; // delivered pieces fly in front of the panel

    // What the scene sets: the order panel, the point pieces fly to, the cat and the dishes.
    struct Scene {
        engine::Handle<CheshireOrder> m_Order;
        engine::Handle<engine::GameObject> m_OrdersTaget;
        engine::Handle<Cheshire> m_Cheshire;
        engine::Handle<engine::GameObject> m_Dishes;
    };
    explicit CheshireMode(Scene scene = {}) : m_Scene(std::move(scene)) {}

    // Shows the sub-mode and resets the cat; the order panel waits for its order.
    void Enable() override;
    void Disable() override;
    // Takes the order: `quantity` plain pieces in any of `colors`; the panel and the dishes show.
    void SetTarget(const std::array<int, 4>& colors, int quantity) override;
    // Reserves one unit of the order for a piece about to leave the board, and answers where it flies.
    bool WillBeEarn(TileType type, int color, glm::vec3& targetPos) override;
    // A reserved piece has arrived: the cat eats it; the last one finishes the order.
    bool OnTileEarn(TileType type, int color) override;
    // The cat's finish has ended: the sub-mode is over.
    void OnOrderEndFinishAnim(int id);
    void RunOutOfMoves() {}

    bool IsCompleted() const;
    const std::array<int, 4>& OrderType() const { return m_OrderType; }
    int OrderQuantity() const { return m_OrderQuantity; }
    CheshireOrder* GetOrder() const { return m_Scene.m_Order.Get(); }
    Cheshire* GetCheshire() const { return m_Scene.m_Cheshire.Get(); }

private:
    void ShowOrder(bool shown);

    std::array<int, 4> m_OrderType{-1, -1, -1, -1};
    int m_OrderQuantity = 0;
    Scene m_Scene;
};

} // namespace wc
