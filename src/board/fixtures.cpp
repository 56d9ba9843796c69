/*
 * Draws the fixtures by keeping their pictures on child objects of each fixture. The setters fetch
 * a child by name through Sprite or Number, which make it on first use, so a repeated call
 * repaints the same child instead of adding another. The picture names come from the FixtureLook
 * behind m_Look, which is only pointed to and must outlive the fixture. StartBoost::SetType also
 * reads the fixture's own position, so that has to be set before the type.
 */
#include "board/fixtures.h"

#include "engine/drawable.h"
#include "engine/world.h"

#include <string>

namespace wc {

namespace {

constexpr float CELL_SIZE = 1.168f;

// The child of that name with a sprite, made on first use.
engine::SpriteRenderer& Sprite(engine::GameObject& owner, const char* name, glm::vec2 size, int sortingOrder) {
    // The name is the key, so two pictures of one owner need different names, such as "Image" and
    // "Arrow" on a start-boost marker.
    engine::GameObject* child = owner.FindChild(name);
    if (!child) {
        child = &owner.GetWorld().CreateObject(name, &owner);
        auto& sprite = child->AddComponent<engine::SpriteRenderer>();
        // Size and sorting order are applied only when the child is made. A later call with
        // another size changes nothing here, which is why Fish::SetSize writes m_Size again
        // itself.
        sprite.m_Size = size;
        sprite.m_SortingOrder = sortingOrder;
    }
    return *child->GetComponent<engine::SpriteRenderer>();
}

engine::TextRenderer& Number(engine::GameObject& owner) {
    engine::GameObject* child = owner.FindChild("Score");
    if (!child) {
        child = &owner.GetWorld().CreateObject("Score", &owner);
        // Puts the number towards the lower right of the cell, whose half width is 0.584.
        child->SetLocalPosition({0.35f, -0.35f, -0.05f});
        auto& text = child->AddComponent<engine::TextRenderer>();
        text.m_Height = 0.3f;
        text.m_OutlineColor = {0.35f, 0.1f, 0.3f, 0.9f};
        text.m_SortingOrder = 3;
    }
    return *child->GetComponent<engine::TextRenderer>();
}

// A marker's neighbour in a direction: 0 left, 1 up, 2 right, 3 down.
// (Pictures on the floor draw at sorting order 0, between the cells and the pieces by depth; markers over them.)
BoardPosition Neighbour(BoardPosition p, int direction) {
    // Rows count downwards, so up is row - 1. The board's edges are not checked here: left of
    // column 0 asks for column -1.
    switch (direction) {
    case 0:
        return BoardPosition::GetBoardPosition(p.row(), p.col() - 1);
    case 1:
        return BoardPosition::GetBoardPosition(p.row() - 1, p.col());
    case 2:
        return BoardPosition::GetBoardPosition(p.row(), p.col() + 1);
    case 3:
        return BoardPosition::GetBoardPosition(p.row() + 1, p.col());
    default:
        return p;
    }
}

} // namespace

void Spawner::SetID(int id) {
    m_ID = id;
    Sprite(Object(), "Image", glm::vec2(CELL_SIZE), 3).m_Picture = m_Look->m_SpawnerSprite;
    Number(Object()).m_Text = std::to_string(id);
}

// A default-constructed zone has no look and draws nothing.
void SaveZone::Start() {
    if (m_Look) Sprite(Object(), "Image", glm::vec2(CELL_SIZE), 0).m_Picture = m_Look->m_SaveZoneSprite;
}

void Way::SetID(int id, bool isout, bool visible) {
    m_ID = id;
    // On the floor, under the pieces that fall through it.
    engine::SpriteRenderer& image = Sprite(Object(), "Image", glm::vec2(CELL_SIZE), 0);
    image.m_Picture = m_Look->m_SpriteTeleList[isout ? 0 : 1];
    Object().SetLocalRotation(isout ? 0.f : 180.f);
    m_IsOut = isout;
    Number(Object()).m_Text = std::to_string(id);
    // Only the image child is switched; the number child is left as it is.
    image.Object().SetActive(visible);
    m_Visible = visible;
}

void Convayor::SetConvayor(int prev, int next) {
    m_Prev = prev;
    m_Next = next;
    struct Belt {
        int prev, next, sprite;
        bool flipX, flipY;
        float rotation;
    };
    // Keyed by the ordered pair of directions, 1 to 4. The twelve rows are the pairs of two
    // different directions, 4 times 3; a pair such as 2 and 2 has no row and takes the fallback
    // below. Opposite directions use the straight belt, sprite 2: from 2 to 4 it is mirrored
    // vertically and turned by 90.
    static constexpr std::array<Belt, 12> BELTS{{
        {1, 2, 1, true, false, 0},
        {1, 3, 2, true, false, 0},
        {1, 4, 1, true, true, 0},
        {2, 1, 0, true, false, 0},
        {2, 3, 0, false, false, 0},
        {2, 4, 2, false, true, 90},
        {3, 1, 2, false, false, 0},
        {3, 2, 1, false, false, 0},
        {3, 4, 1, false, true, 0},
        {4, 1, 0, true, true, 0},
        {4, 2, 2, false, true, -90},
        {4, 3, 0, false, true, 0},
    }};
    engine::SpriteRenderer& image = Sprite(Object(), "Image", glm::vec2(CELL_SIZE), 0);
    engine::GameObject& belt = image.Object();
    const Belt* found = nullptr;
    for (const Belt& b : BELTS)
        if (b.prev == prev && b.next == next) found = &b;
    if (!found) { // any other pair: the straight belt, its turn as it was
        image.m_Picture = m_Look->m_BeltSprites[2];
        image.m_FlipX = false;
        belt.SetLocalScale({1, 1, 1});
        return;
    }
    image.m_Picture = m_Look->m_BeltSprites[std::size_t(found->sprite)];
    image.m_FlipX = found->flipX;
    // The vertical mirror is a scale of -1 on the child, while the horizontal one is the
    // renderer's flag. Both are written on each call, so no flip is left over from an earlier
    // pair.
    belt.SetLocalScale({1, found->flipY ? -1.f : 1.f, 1});
    belt.SetLocalRotation(found->rotation);
}

void StartBoost::SetType(int type, int direction) {
    m_Type = type;
    m_Direction = direction;
    // Cleared before the early return below, so a type without an arrow reports -1 even if an
    // arrow was shown before.
    m_ShownArrow = -1;
    const bool known = type >= 1 && type <= 3;
    engine::SpriteRenderer& image = Sprite(Object(), "Image", glm::vec2(CELL_SIZE * 0.8f), 3);
    // Types count from 1 and the array from 0: type 3 reads index 2. The range test keeps an
    // unknown type from indexing outside the array.
    image.m_Picture = known ? m_Look->m_StartBoostSprites[std::size_t(type - 1)] : std::string();
    engine::SpriteRenderer& arrow = Sprite(Object(), "Arrow", glm::vec2(CELL_SIZE * 0.5f), 4);
    arrow.Object().SetActive(false);
    // Type 2 and unknown types stop here with the arrow hidden and m_Pos2 unchanged.
    if (type != 1 && type != 3) return;
    m_Pos2 = m_Pos; // a direction outside 0 to 3 points nowhere
    if (direction >= 0 && direction <= 3) {
        // The arrow points right when unturned; directions run left, up, right, down.
        static constexpr std::array<float, 4> TURN = {180, 90, 0, -90};
        arrow.m_Picture = m_Look->m_ArrowSprite;
        arrow.Object().SetLocalRotation(TURN[std::size_t(direction)]);
        arrow.Object().SetActive(true);
        m_ShownArrow = direction;
        // For example, direction 1 turns the arrow by 90 and sets m_Pos2 to the cell one row above
        // m_Pos.
        m_Pos2 = Neighbour(m_Pos, direction);
    }
}

std::optional<FishShape> FishShapeOf(int width, int height) {
    if (width == 1 && height == 1) return FishShape{FishSize::SQUARE11, 0, 0};
    // Larger squares share one picture, so 3 by 3 gives the same shape as 2 by 2. The test for
    // width above 1 keeps squares of zero or negative size out.
    if (width == height && width > 1) return FishShape{FishSize::SQUARE22, 1, 0};
    if (width == 2 && height == 1) return FishShape{FishSize::RECT12, 2, 0};
    if (width == 1 && height == 2) return FishShape{FishSize::RECT12, 2, -90};
    if (width == 3 && height == 2) return FishShape{FishSize::RECT23, 3, 0};
    if (width == 2 && height == 3) return FishShape{FishSize::RECT23, 3, -90};
    return std::nullopt;
}

void Fish::SetSize(int width, int height) {
    m_Width = width;
    m_Height = height;
    const std::optional<FishShape> found = FishShapeOf(width, height);
    if (!found) return; // any other size keeps the picture it had
    const FishShape& shape = *found;
    m_Size = shape.size;
    // The picture lies along its long side; a turned one swaps its sides back.
    const bool turned = shape.rotation != 0;
    // For 1 by 2 the turn is -90, so the size is 2.336 by 1.168 before turning and covers one
    // column and two rows after it.
    const glm::vec2 size{float(turned ? height : width) * CELL_SIZE, float(turned ? width : height) * CELL_SIZE};
    engine::SpriteRenderer& image = Sprite(Object(), "Image", size, 0); // under the ice, under the pieces
    image.m_Size = size;
    image.m_Picture = m_Look->m_FishSprites[std::size_t(shape.sprite)];
    image.Object().SetRotation(shape.rotation);
}

void CellBorder::SetSprite(int l, int r) {
    // An index outside 0 to 2 gives an empty picture name instead of reading past the three border
    // pictures.
    const auto end = [this](int index) {
        return index >= 0 && index < 3 ? m_Look->m_BorderSprites[std::size_t(index)] : std::string();
    };
    // Each end is 0.584 wide and 0.146 high. Centred 0.292 to either side of the middle, the two
    // together span the cell's full 1.168 along its top edge.
    constexpr glm::vec2 HALF{CELL_SIZE / 2, CELL_SIZE / 8};
    engine::SpriteRenderer& left = Sprite(Object(), "Left", HALF, 1);
    left.Object().SetLocalPosition({-CELL_SIZE / 4, CELL_SIZE / 2, -0.05f});
    left.m_FlipX = true; // the ends are drawn for the right half; the left one is its mirror
    left.m_Picture = end(l);
    engine::SpriteRenderer& right = Sprite(Object(), "Right", HALF, 1);
    right.Object().SetLocalPosition({CELL_SIZE / 4, CELL_SIZE / 2, -0.05f});
    right.m_Picture = end(r);
}

} // namespace wc
