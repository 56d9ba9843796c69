#pragma once
// One piece of the board: a plain or special cake, an obstacle, a goal character, or a piece in flight to a goal.
// Every rule asks the piece what it is through the kind predicates, and changes what it is through `SetTile`.
// Pieces are pooled: taken from the pool "Tile", which resets them, and given back when they leave the board.
#include "board/tile_kinds.h"
#include "board/tile_look.h"
#include "board/tile_type.h"
#include "core/simple_pool.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <glm/vec3.hpp>
#include <vector>

namespace wc {

class Cell;

class Tile : public engine::Component, public Poolable {
public:
    // The sorting order pieces draw at while clipped by the board, and the board's mask.
    static constexpr int BOARD_MASK = 1;

    explicit Tile(const TileLook& look);

    // --- kind predicates ---
    bool IsMatchable() const { return tile_kinds::IsMatchable(m_Type); }
    bool IsCandy() const { return tile_kinds::IsCandy(m_Type); }
    bool IsReplaceAbleByCandyBag() const { return tile_kinds::IsReplaceAbleByCandyBag(m_Type); }
    bool IsStripped() const { return tile_kinds::IsStripped(m_Type); }
    bool IsMoveable() const { return tile_kinds::IsMoveable(m_Type); }
    bool IsExplodeInCombo() const { return tile_kinds::IsExplodeInCombo(m_Type); }
    bool IsExplodeByNearby() const { return tile_kinds::IsExplodeByNearby(m_Type); }
    bool CanCauseNearbyExplode() const { return tile_kinds::CanCauseNearbyExplode(m_Type); }
    bool CauseCellExplode() const { return tile_kinds::CauseCellExplode(m_Type); }
    bool IsAffectedBySpider() const { return tile_kinds::IsAffectedBySpider(m_Type); }
    bool IsAffectedByBoost() const { return tile_kinds::IsAffectedByBoost(m_Type); }
    bool IsShufferAble() const { return tile_kinds::IsShufferAble(m_Type); }
    bool IsColor() const { return m_Type == TileType::COLOR; }
    bool IsWrapped() const { return m_Type == TileType::WRAPPED; }
    bool IsBomb() const { return m_Type == TileType::BOMB; }
    bool IsButterFly() const { return m_Type == TileType::BUTTERFLY; }
    bool IsJam() const { return m_Type == TileType::JAM; }
    bool IsChesire() const { return m_Type == TileType::CHESIRE; }
    bool IsSpider() const { return m_Type == TileType::SPIDER; }
    bool IsFairy() const { return m_Type == TileType::FAIRY; }
    bool IsChicken() const { return m_Type == TileType::CHICKEN; }
    bool IsChickenTarget() const { return m_Type == TileType::CHICKEN_TARGET; }
    bool IsChickenFly() const { return m_Type == TileType::CHICKEN_FLY; }
    bool IsGiftBox() const { return m_Type == TileType::GIFT_BOX; }
    bool IsRandom() const { return m_Type == TileType::RANDOM; }

    TileType Type() const { return m_Type; }
    int Color() const { return m_Color; }

    // --- flags ---
    bool IsMoving() const { return m_IsMoving; }
    void IsMoving(bool v) { m_IsMoving = v; }
    bool IsToBeExplode() const { return m_IsToBeExplode; }
    void IsToBeExplode(bool v) { m_IsToBeExplode = v; }
    bool ExplosionLock() const { return m_ExplosionLock; }
    void ExplosionLock(bool v) { m_ExplosionLock = v; }
    bool IsInComboList() const { return m_IsInComboList; }
    void IsInComboList(bool v) { m_IsInComboList = v; }
    bool IsFlying() const { return m_IsFlying; }
    void IsFlying(bool v) { m_IsFlying = v; }
    bool ExplodedThisRound() const { return m_IsExplodedThisRound; }
    void ExplodedThisRound(bool v) { m_IsExplodedThisRound = v; }
    bool ExplodeNearByThisRound() const { return m_IsExplodeNearByThisRound; }
    void ExplodeNearByThisRound(bool v) { m_IsExplodeNearByThisRound = v; }
    bool IsExploding() const { return m_IsExploding; }
    bool IsStunning() const { return m_StunStatus > 0; }

    // --- operations ---
    // Makes a piece taken from the pool fresh; its kind, colour, owner and attachment stay until `SetTile`.
    void Reset();
    void ResetFromPool() override { Reset(); }
    // Sets kind and colour, and with them the picture, the attachment and the counter label.
    void SetTile(TileType type, int color);
    // Shows `num` on the counter label, making the label when there is none.
    void SetChesireCounter(int num);
    void RemoveCheshireLabel();
    // One move less for a Cheshire: its countdown and label go down by one.
    void CheshireCountdown();
    void CheshireCountdownTest() { --m_Color; }
    void Stun();
    void RemoveStun();
    int StunStatus() const { return m_StunStatus; }
    // Draws the piece clipped by the board (at sorting order 0), or unclipped at a sorting order.
    void EnableMask();
    void DisableMask(int sortingOrder);
    // The picture shown now (empty for none), and the attachment object of the present kind, if any.
    const std::string& Picture() const;
    engine::GameObject* Attachment() const { return m_Attachment.Get(); }
    // A new random plain colour, other than the present one, after a short pause.
    engine::Routine coChangeColor();

    // --- the route of a walk ---
    void AddRoute(glm::vec3 pos, bool type);
    glm::vec3 GetLastRoute() const;
    const std::vector<glm::vec3>& RouteList() const { return m_RouteList; }
    const std::vector<bool>& RouteType() const { return m_RouteType; }

    // --- its cell ---
    Cell* CellOwner() const { return m_CellOwner; }
    void SetCellOwner(Cell* cell) { m_CellOwner = cell; }
    // Links the piece and the cell both ways; with `updatePosition` the piece moves to its resting point on the
    // cell, and with `forceNewAnchor` that point is recorded as where it rests.
    void SetOwner(Cell& owner, bool updatePosition, bool forceNewAnchor);
    glm::vec3 AnchorPosition() const { return m_AnchorPosition; }
    void SetAnchorPosition(glm::vec3 p) { m_AnchorPosition = p; }

    float m_StartSpeed = 8;   // fall speed at the start of a walk, units a second
    float m_Accelerator = 20; // fall acceleration, units a second a second
    float m_Speed = 0;

private:
    engine::GameObject& Image();
    void SetPicture(const std::string& path);
    void RemoveAttachment();
    void MakeAttachment(const engine::Template& tmpl);

    const TileLook* m_Look;
    Cell* m_CellOwner = nullptr;
    int m_Color = 0;
    TileType m_Type = TileType::NONE;
    bool m_IsExploding = false;
    int m_StunStatus = 0;
    bool m_IsMoving = false;
    bool m_IsToBeExplode = false;
    bool m_ExplosionLock = false;
    bool m_IsInComboList = false;
    bool m_IsFlying = false;
    bool m_IsExplodedThisRound = false;
    bool m_IsExplodeNearByThisRound = false;
    bool m_IsWaitingExplosionTwice = false;
    std::vector<glm::vec3> m_RouteList;
    std::vector<bool> m_RouteType;
    // The attachment of the present kind (butterfly, jelly splash, cream cake, candy bag, spider, fairy, chicken or
    // gift box): at most one, made below the piece.
    engine::Handle<engine::GameObject> m_Attachment;
    glm::vec3 m_AnchorPosition{0};
};

} // namespace wc
