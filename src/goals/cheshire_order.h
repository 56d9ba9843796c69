#pragma once
// The Cheshire's order: the panel that shows the four colours the cat wants and how many pieces are still to come.
// It keeps two counts: `m_Quantity`, the pieces still to arrive (shown), and `m_RealQuantity`, the pieces not yet
// reserved by one in flight, so that no more pieces set off than the order takes. The order is complete when both
// are 0. Only plain pieces of the four colours are taken.
//
// The panel carries its animator ("Appear", "DisAppear", "Hightlight"); its number, the text child "Quantity",
// carries its own ("Hightlight"), played at every arrival.
#include "board/tile_type.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <string>

namespace wc {

class CheshireOrder : public engine::Component {
public:
    static constexpr int COLOURS = 4;
    static constexpr int SPRITES = 6; // one picture per piece colour
    static constexpr const char* QUANTITY_LABEL = "Quantity";

    // What the scene sets: the picture of each piece colour, the four image widgets and the number's animator.
    struct Scene {
        std::array<std::string, SPRITES> m_SpriteList;
        std::array<engine::Handle<engine::SpriteRenderer>, COLOURS> m_OrderImage;
        engine::Handle<engine::Animator> m_QuantityAnimator;
    };
    explicit CheshireOrder(Scene scene = {}) : m_Scene(std::move(scene)) {}

    // Takes a new order: `quantity` pieces of `type` in any of `colors`; the images and the number show it and the
    // panel appears.
    void SetOrder(TileType type, const std::array<int, COLOURS>& colors, int quantity);
    // Reserves one piece for the order when it takes it: the kind, one of the four colours, and room left.
    bool WillTake(TileType type, int color);
    // A reserved piece has arrived: one fewer to come, the number flashes. A piece that no open reservation of this
    // order accounts for is not taken.
    bool Take(TileType type, int color);
    // Shows `n` as the pieces still to come.
    void SetQuantityLeft(int n);
    void Appear();
    void Disappear();
    void Hightlight();

    bool IsCompleted() const { return m_Quantity == 0 && m_RealQuantity == 0; }
    TileType GetType() const { return m_Type; }
    int GetQuantity() const { return m_Quantity; }
    int GetRealQuantity() const { return m_RealQuantity; }
    const std::array<int, COLOURS>& GetColors() const { return m_Color; }

private:
    bool Wants(TileType type, int color) const;
    void Fire(const char* trigger);

    Scene m_Scene;
    TileType m_Type = TileType::COLOR;
    std::array<int, COLOURS> m_Color{-1, -1, -1, -1};
    int m_Quantity = 0;
    int m_RealQuantity = 0;
};

} // namespace wc
