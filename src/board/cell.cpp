/*
 * Keeps a square's floor value and its pictures in step, holds its lock layer, and applies hits to
 * both. SetCell stores the floor and repaints child sprites, which Child makes on first use and
 * finds by name afterwards. Explode takes off a net, steps the floor down through SetCell, then
 * tells the goals and spawns effects. The rule queries read the stored floor, piece and lock,
 * while the picture getters read the sprites themselves. The position must be set before SetCell,
 * which picks the checkerboard square from it.
 */
#include "board/cell.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/simple_pool.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/fish_release.h"
#include "goals/mission_manager.h"

namespace wc {

namespace {

constexpr const char* CELL_IMAGE = "CellImage";
constexpr const char* BACKGROUND_IMAGE = "BackgroundImage";
constexpr const char* LOCK_IMAGE = "TileImage";
constexpr float CELL_SIZE = 1.168f;
// Within the cell: the checkerboard square at the back, the floor over it.
constexpr float BACKGROUND_DEPTH = 0.02f, FLOOR_DEPTH = 0.01f;
constexpr int LOCK_SORTING_ORDER = 2; // over the pieces
constexpr float EFFECT_SECONDS = 1;   // a floor's hit effect goes back to its pool after this
// The picture getters return references, so their fallback has to be an object that outlives the
// call.
const std::string NO_PICTURE;

engine::SpriteRenderer* SpriteOf(const engine::GameObject& owner, const char* child) {
    const engine::GameObject* o = owner.FindChild(child);
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}

} // namespace

void UpperTile::SetUpperTile(UpperTileType type) {
    m_Type = type;
    if (type != UpperTileType::WIRE_LOCK) return;
    if (auto* sprite = SpriteOf(Object(), LOCK_IMAGE)) sprite->m_Picture = m_Look->m_NetLockSprite;
}

// Depth, size and sorting order are applied when the child is made; a later call returns the
// existing child as it stands.
engine::GameObject& Cell::Child(const char* name, float depth, int sortingOrder) {
    if (engine::GameObject* child = Object().FindChild(name)) return *child;
    engine::GameObject& child = GetWorld().CreateObject(name, &Object());
    child.SetLocalPosition({0, 0, depth});
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    sprite.m_Size = glm::vec2(CELL_SIZE);
    sprite.m_SortingOrder = sortingOrder;
    return child;
}

void Cell::Start() {
    Child(CELL_IMAGE, FLOOR_DEPTH, 0).SetActive(true);
}

void Cell::SetCell(CellType type) {
    // Runs before m_CellType changes, because the test needs the old floor. The pointer is cleared
    // so that the cell does not keep a piece that is back in its pool.
    if (type == CellType::CELL_INVALID && type != m_CellType && m_Tile) {
        SimplePool::Despawn(m_Tile->Object());
        m_Tile = nullptr;
    }
    engine::GameObject& image = Child(CELL_IMAGE, FLOOR_DEPTH, 0);
    // Undoes an earlier SetEmpty(false): setting a floor shows its picture again.
    image.SetActive(true);
    m_CellType = type;
    const int index = int(type);
    const std::string* picture = &NO_PICTURE;
    // With no path variants loaded, a path floor falls through to its ordinary entry in
    // m_CellSprites. A value outside the table, such as 16 from a level file, is still stored but
    // shows no picture.
    if (type == CellType::CELL_CHICKEN_PATH && !m_Look->m_EventPathSprite.empty()) {
        const int pick = GetWorld().DecorRandom().Range(0, int(m_Look->m_EventPathSprite.size()));
        picture = &m_Look->m_EventPathSprite[std::size_t(pick)];
    } else if (index >= 0 && index < CELL_TYPE_COUNT) {
        picture = &m_Look->m_CellSprites[std::size_t(index)];
    }
    image.GetComponent<engine::SpriteRenderer>()->m_Picture = *picture;

    engine::GameObject& background = Child(BACKGROUND_IMAGE, BACKGROUND_DEPTH, 0);
    background.SetActive(type != CellType::CELL_INVALID);
    // Row 2, column 3 sums to 5, so it takes picture 1; its neighbours in the row and column sum
    // to 4 or 6 and take picture 0.
    const bool odd = (m_Pos.row() + m_Pos.col()) % 2 != 0;
    background.GetComponent<engine::SpriteRenderer>()->m_Picture = m_Look->m_SpriteList[odd ? 1 : 0];
}

void Cell::SetEmpty(bool empty) {
    Child(CELL_IMAGE, FLOOR_DEPTH, 0).SetActive(empty);
}

const std::string& Cell::FloorPicture() const {
    const auto* sprite = SpriteOf(Object(), CELL_IMAGE);
    return sprite ? sprite->m_Picture : NO_PICTURE;
}
bool Cell::FloorShown() const {
    const engine::GameObject* image = Object().FindChild(CELL_IMAGE);
    return image && image->ActiveSelf();
}
bool Cell::BackgroundShown() const {
    const engine::GameObject* background = Object().FindChild(BACKGROUND_IMAGE);
    return background && background->ActiveSelf();
}
const std::string& Cell::BackgroundPicture() const {
    const auto* sprite = SpriteOf(Object(), BACKGROUND_IMAGE);
    return sprite ? sprite->m_Picture : NO_PICTURE;
}

bool Cell::HasNetLock() const {
    const UpperTile* lock = m_UpperTile.Get();
    return lock && lock->Type() == UpperTileType::WIRE_LOCK;
}

// An empty square with a floor and no net does not block, so pieces can fall into it.
bool Cell::IsBlock() const {
    return HasNetLock() || IsInvalid() || (m_Tile && !m_Tile->IsMoveable());
}

bool Cell::IsAbleToShuffle() const {
    return m_Tile && m_Tile->IsShufferAble();
}

bool Cell::IsIce() const {
    return m_CellType == CellType::CELL_ICE1 || m_CellType == CellType::CELL_ICE2 || m_CellType == CellType::CELL_ICE3;
}

// Relies on the four conveyor values being consecutive, 9 to 12; a floor inserted between them
// would count as a conveyor.
bool Cell::IsConvayor() const {
    return int(m_CellType) >= int(CellType::CONVEYOR_UP) && int(m_CellType) <= int(CellType::CONVEYOR_RIGHT);
}

// Rows grow downwards: from (3, 4) an up conveyor gives (2, 4). Nothing is clamped, so from row 0
// it gives row -1 and the caller has to check the range.
void Cell::GetConvayorNext(int& row, int& col) const {
    switch (m_CellType) {
    case CellType::CONVEYOR_UP:
        --row;
        break;
    case CellType::CONVEYOR_DOWN:
        ++row;
        break;
    case CellType::CONVEYOR_LEFT:
        --col;
        break;
    case CellType::CONVEYOR_RIGHT:
        ++col;
        break;
    default:
        break;
    }
}

void Cell::SetUpperTile(UpperTileType type) {
    // A live layer is reused, so a cell has one layer at a time.
    if (UpperTile* lock = m_UpperTile.Get()) {
        lock->SetUpperTile(type);
        return;
    }
    // The layer is made without the cell as its parent, so it is placed from the cell's own
    // position.
    engine::GameObject& made = GetWorld().CreateObject("UpperTile");
    made.SetPosition(Object().Position() + glm::vec3(0, 0, LOCK_DEPTH));
    auto& image = GetWorld().CreateObject(LOCK_IMAGE, &made).AddComponent<engine::SpriteRenderer>();
    image.m_Picture = m_Look->m_LockSprite;
    image.m_Size = glm::vec2(CELL_SIZE);
    image.m_SortingOrder = LOCK_SORTING_ORDER;
    auto& lock = made.AddComponent<UpperTile>(*m_Look);
    lock.m_CellOwner = this;
    // Called after the image child exists, since a net finds that child by name to replace the
    // default lock picture.
    lock.SetUpperTile(type);
    m_UpperTile = engine::MakeHandle(lock);
}

// The net and one floor layer go in the same hit, and the piece on the cell is left alone.
// CELL_ICE3 needs three hits: ICE2, ICE1, then normal.
void Cell::Explode() {
    if (UpperTile* lock = m_UpperTile.Get(); lock && lock->Type() == UpperTileType::WIRE_LOCK) RemoveUpperTile();
    GameManager* gm = GameManager::Instance();
    MissionManager* goals = gm ? gm->MissionMgrInstance() : nullptr;
    Board* board = gm ? gm->BoardInstance() : nullptr;
    const glm::vec3 at = Object().Position();
    const auto effect = [board](const char* pool, glm::vec3 position) {
        if (!SimplePool::Has(pool)) return;
        engine::GameObject* fx = SimplePool::Spawn(pool, position, 0);
        if (fx && board) board->Despawn(*fx, EFFECT_SECONDS);
    };
    // One layer a hit: each step's result is a floor no later step takes.
    switch (m_CellType) {
    case CellType::CELL_COOKIE:
        SetCell(CellType::CELL_NORMAL);
        // Called after SetCell, so the goals see the bared floor. A CELL_COOKIE1 reports nothing
        // on its first hit, and the crack is counted on the second.
        if (goals) goals->HandleCookieCrack(*this);
        effect("FxCookie", at + glm::vec3(0, 0, -1));
        break;
    case CellType::CELL_COOKIE1:
        SetCell(CellType::CELL_COOKIE);
        effect("FxCookie", at + glm::vec3(0, 0, -1));
        break;
    case CellType::CELL_NUTELLA: {
        SetCell(CellType::CELL_NORMAL);
        glm::vec3 target{0};
        int orderId = -1;
        bool cheshireMode = false;
        // The floor is bared whether or not an order wants the chocolate; the answer fills in the
        // target and order id for the flight.
        if (goals && goals->WillBeEarn(TileType::CHOCOLATE, 0, target, orderId, cheshireMode)) {
            if (engine::GameObject* piece = SimplePool::Spawn("Tile", at + glm::vec3(0, 0, -0.5f), 0)) {
                Tile* chocolate = piece->GetComponent<Tile>();
                // The flying piece belongs to no cell, so this square's own piece stays in place.
                chocolate->SetCellOwner(nullptr);
                chocolate->SetTile(TileType::CHOCOLATE, 0);
                piece->SetName("Flying");
                chocolate->StartFlyToTarget(target, 0, orderId, true);
            }
        }
        break;
    }
    case CellType::CELL_ICE1:
        SetCell(CellType::CELL_NORMAL);
        effect("FxGroundIce", at + glm::vec3(0, 0, -1));
        break;
    case CellType::CELL_ICE2:
        SetCell(CellType::CELL_ICE1);
        effect("FxGroundIce", at);
        break;
    case CellType::CELL_ICE3:
        SetCell(CellType::CELL_ICE2);
        effect("FxGroundIce", at);
        break;
    case CellType::CELL_GREEN_JELLY:
        SetCell(CellType::CELL_NORMAL);
        if (goals) goals->OnGreenRemoved();
        break;
    case CellType::CELL_RED_JELLY:
        SetCell(CellType::CELL_NORMAL);
        if (goals) goals->OnRedRemoved();
        break;
    default:
        break;
    }
    // Tests the floor as the switch left it, so CELL_ICE1 becomes normal and then path within one
    // hit, and a floor that was already normal turns too.
    if (m_CellType == CellType::CELL_NORMAL && goals && goals->IsChickenRunMode()) {
        SetCell(CellType::CELL_CHICKEN_PATH);
        if (auto* animator = Object().GetComponent<engine::Animator>()) animator->Play("grassAppear");
    }
    // Comes last so that the fish check runs on the final floor.
    if (board) CheckFishFree(*board);
}

void Cell::RemoveUpperTile() {
    if (UpperTile* lock = m_UpperTile.Get()) GetWorld().Destroy(lock->Object());
    // Dropping the handle makes HasNetLock false at once and lets the next SetUpperTile build a
    // new layer.
    m_UpperTile = {};
}

} // namespace wc
