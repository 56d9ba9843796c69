#pragma once
// The order levels' mode: the level's orders are served through the order box, as many at once as it has slots and
// the rest queued in the level's order; each time a shown order is done, the next queued one takes its slot. The
// goal is met when every shown order is done and the queue is empty. The guest, a child of this object, is fed on
// every delivery.
//
// Lifetimes: the set-up routine runs on the mission manager and goes on only while this object lives.
#include "engine/handle.h"
#include "goals/guest_led_mode.h"

#include <vector>

namespace wc {

class GuestMode : public GuestLedMode {
public:
    static constexpr float SET_UP_SECONDS = 0.3f; // the order box shows the first orders after this pause

    // Waits a moment, then shows the first orders and queues the rest.
    engine::Routine SetTarget(const LevelTarget& target) override;
    engine::Routine SetTarget(std::vector<int> orderType, std::vector<int> orderQuantity);
    bool IsCompleted(bool movesLeft) const override;
    bool IsCompleted() const { return IsCompleted(true); }

    bool WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID) override;
    void OnTileEarn(TileType type, int color, int orderID) override;
    bool IsOrderSlot(int orderID) const override;
    void GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const override;
    // The shown orders in slot order, then the queued ones; while the set-up waits, the orders it will show.
    void GetShownOrders(std::vector<int>& type, std::vector<int>& amount) const override;

    // "OrderCompleted": the next queued orders take the free slots; when the box is done she cheers.
    void OnOrderCompleted() override;
    // The end of her finish animation: with the goal met, the level's win effect.
    void OnOrderEndFinishAnim(int id);

    const std::vector<int>& QueuedKinds() const { return m_OrderType; }
    const std::vector<int>& QueuedCounts() const { return m_OrderQuantity; }

private:
    static engine::Routine coSetTarget(engine::Handle<GuestMode> self, std::vector<int> orderType,
                                       std::vector<int> orderQuantity);
    // Fills the free slots from the head of the queue.
    void ServeQueue();

    std::vector<int> m_OrderType;                      // queued kinds, head first
    std::vector<int> m_OrderQuantity;                  // their counts
    std::vector<int> m_PendingType, m_PendingQuantity; // what the set-up will show once its pause is over
};

} // namespace wc
