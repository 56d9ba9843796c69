#pragma once
// The order box above the board: a row of order slots, each showing one order at a time (its picture, the count
// still to arrive, a tick when it is done), and a big slot for the single order of the modes that have one (the
// fish, the cookies, the fairies, the chickens).
//
// A goal piece that leaves the board first reserves a unit of the first slot whose order takes it (the unreserved
// count goes down), flies to that order's picture and is taken on arrival (the shown count goes down). When a
// shown count reaches exactly 0 the widget raises "OrderCompleted" on the event bus, and the modes listening to it
// may put the next queued order into the slot at once. The box writes itself into `SharedReference.orderBox` when it
// wakes, which is also when it makes its slot table, so that the modes find it before any of them is set up.
#include "board/tile_type.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace wc {

// One order: its kind (`OrderType`), the count still to arrive and the count not yet reserved.
class UIOrder : public engine::Component {
public:
    static constexpr const char* ORDER_COMPLETED = "OrderCompleted";
    static constexpr float SPARKLE_SECONDS = 1;
    // The state the widget's animator plays once the order is done.
    static constexpr const char* DONE_STATE = "Done";

    // What the template sets: the picture (its world position is the fly-to point), the count, the tick, the
    // sparkle, and the picture of each order kind.
    struct Scene {
        engine::Handle<engine::SpriteRenderer> m_OrderImage;
        engine::Handle<engine::TextRenderer> m_NumberText;
        engine::Handle<engine::GameObject> m_TickIcon;
        engine::Handle<engine::GameObject> m_StarEffectObject;
        std::vector<std::string> m_SpriteList;
        std::vector<int> m_SpriteID; // the kind of each entry of `m_SpriteList`
    };
    explicit UIOrder(Scene scene) : m_Scene(std::move(scene)) {}

    void Awake() override;

    // Shows a new order: its picture (the template's when no entry has that kind) and its count.
    void SetOrder(int id, int number);
    // Reserves one unit for a piece of that kind and colour when this order takes it.
    bool WillTake(TileType type, int color);
    // A reserved piece has arrived: the count goes down, a sparkle plays, and at exactly 0 "OrderCompleted" is
    // raised and the order shows as done.
    void OnTake();
    // Where its pieces fly to: the order's picture.
    glm::vec3 GetFlyToPosition() const;

    bool IsFinish() const { return m_Number <= 0; }
    bool IsLogicalFinished() const { return m_RealNumber <= 0; }
    int GetID() const { return m_ID; }
    int GetNumber() const { return m_Number; }
    int GetRealNumber() const { return m_RealNumber; }
    // Whether the arrival sparkle is showing.
    bool Sparkling() const { return !m_EffectOn; }

private:
    engine::Routine Sparkle();
    void RefreshNumber();

    Scene m_Scene;
    int m_ID = 0;
    int m_Number = 0;
    int m_RealNumber = 0;
    bool m_EffectOn = true; // a new sparkle may start
};

class UIOrderBox : public engine::Component {
public:
    static constexpr float BIG_SLOT_SCALE = 1.3f;

    // What the scene sets: the slot anchors in slot order (as many as orders shown at once), the big slot, and the
    // order widget's template (it carries a `UIOrder`). `m_SlotSpacing`, when above 0, spreads the filled slots
    // evenly round the box's middle, so that a level of two orders shows no empty gap.
    struct Scene {
        std::vector<engine::Handle<engine::GameObject>> m_OrderSlot;
        engine::Handle<engine::GameObject> m_BigSlot;
        engine::Template m_UIOrderTemplate;
        float m_SlotSpacing = 0;
    };
    explicit UIOrderBox(Scene scene) : m_Scene(std::move(scene)) {}

    void Awake() override;

    // Puts a new order into the first free slot, replacing a done one. Only called after `HasFreeSlot`.
    void InsertOrder(int id, int quantity);
    // The same, shown in the big slot: the single order of a mode that has one.
    void InsertSingleOrders(int id, int quantity);
    // Takes every order off the box.
    void Clear();
    // Some slot holds no order, or one that is done.
    bool HasFreeSlot() const;
    // No shown order still waits for a piece (an empty box is finished).
    bool IsFinish() const;
    // Reserves a unit of the first slot, in slot order, that takes the piece; answers its fly-to point and index.
    bool WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID);
    // A reserved piece arrived at slot `orderid`.
    void OnTileEarn(TileType type, int color, int orderid);
    // Appends the kind and the unreserved count of every shown order still short of pieces, in slot order.
    void GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const;

    // The single order's fly-to point, and its arrivals.
    glm::vec3 GetPositionForFishFlyTo() const { return SingleFlyTo(); }
    glm::vec3 GetPositionForCookieFlyTo() const { return SingleFlyTo(); }
    glm::vec3 GetPositionForFairyFlyTo() const { return SingleFlyTo(); }
    void OnFishCollected() { TakeSingle(); }
    void OnCookieCollected() { TakeSingle(); }
    void OnBossHit() { TakeSingle(); }
    void OnChickenCollected() { TakeSingle(); }

    // The slots and the widget in each (none for an empty slot).
    int SlotCount() const { return int(m_UIOrder.size()); }
    UIOrder* Order(int slot) const;

private:
    // The lowest free slot, or -1.
    int FirstFreeSlot() const;
    UIOrder* Insert(int id, int quantity, engine::GameObject& anchor, float scale);
    void Arrange();
    glm::vec3 SingleFlyTo() const;
    void TakeSingle();

    Scene m_Scene;
    std::vector<engine::Handle<UIOrder>> m_UIOrder; // one entry a slot; the single order is entry 0
};

} // namespace wc
