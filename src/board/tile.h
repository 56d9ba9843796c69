#pragma once
// One piece of the board: a plain or special cake, an obstacle, a goal character, or a piece in flight to a goal.
// Every rule asks the piece what it is through the kind predicates, and changes what it is through `SetTile`.
// Pieces are pooled: taken from the pool "Tile", which resets them, and given back when they leave the board.
//
// A kind drawn by more than one picture (a jelly fountain, a spider, a cream cake, a candy bag, a fairy, a chicken,
// a gift box, a butterfly) has an attachment: an object made from its template below the piece, at most one of each,
// which lives as long as the kind that made it. The piece's animator (on the piece itself, from its template) plays
// the small animations the rules ask for through the hooks below; in the play test they leave the animation alone
// and only their sounds play.
#include "board/tile_kinds.h"
#include "board/tile_look.h"
#include "board/tile_type.h"
#include "core/simple_pool.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

namespace engine {
class Animator;
}
class Cell;
class Chicken;
class CreamCake;
class Fairy;
class GiftBox;
class JellySplash;
class Spider;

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
    // The kind alone: the piece keeps its colour, its look and its attachments (a special made plain for a combo).
    void SetKind(TileType type) { m_Type = type; }
    // Shows `num` on the counter label, making the label when there is none.
    void SetChesireCounter(int num);
    void RemoveCheshireLabel();
    // One move less for a Cheshire: its countdown and label go down by one.
    void CheshireCountdown();
    void CheshireCountdownTest() { --m_Color; }
    // Makes the piece a trapped friend (the copy of a walking fairy): no picture of its own, a fairy attachment of
    // friend kind `type`; the goal keeper is not told. The friend's flag and id are not used.
    void SetAsFairy(bool isFacebookFriend, std::string_view uid, int type);
    // A gift box hit and left standing is dazed for the next two gift-box passes.
    void Stun();
    // One gift-box pass less of the daze; the box comes to when it had one pass or none left.
    void RemoveStun();
    int StunStatus() const { return m_StunStatus; }
    // A gift box taking off for its order shows its flying picture instead of the box.
    void SetGiftBoxAvatar();
    // The spider shoots its net where its jam spreads.
    void PlaySpiderSpawn();
    // Draws the piece clipped by the board (at sorting order 0), or unclipped at a sorting order.
    void EnableMask();
    void DisableMask(int sortingOrder);
    // Before the results panel: a jelly splash or cream cake draws at sorting order 0, under the panel.
    void PutItDown();
    // The picture shown now (empty for none), and the attachment object of the present kind, if any.
    const std::string& Picture() const;
    engine::GameObject* Attachment() const;
    // The views of the attachments that have one, or nullptr.
    JellySplash* GetJellySplash() const;
    Spider* GetSpider() const;
    Fairy* GetFairy() const;
    CreamCake* GetCreamCake() const;
    Chicken* GetChicken() const;
    GiftBox* GetGiftBox() const;
    // The piece's animator, or nullptr when its template gave it none.
    engine::Animator* GetAnimator() const;
    // A new random plain colour, other than the present one, after a short pause.
    engine::Routine coChangeColor();

    // --- animation hooks: nothing happens to the animation in the play test; the sounds play in every mode ---
    // A refused swap or a hint: the piece wobbles towards the way it was pushed.
    void PlayMissUp();
    void PlayMissDown();
    void PlayMissLeft();
    void PlayMissRight();
    // A special piece has just been made: it pops up, with the striped or wrapped cue.
    void PlayComboApper();
    // About to blast: a small shake.
    void PlayWaitingExplode();
    void PlayExplosion();
    // The Cheshire's little dance at each countdown, once or over and over until stopped.
    void PlaySelfie();
    void PlaySelfieLoop();
    void StopSelfieLoop();
    // A butterfly has landed on the piece.
    void PlayComboNote();
    // The butterfly's burst at the piece, gone half a second later (in every mode).
    void PlayButterflyFX();
    void PlayHouseFinish();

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

    // --- explosion (tile_explode.cpp) ---
    // Every rule that destroys or damages a piece calls this, once per hit. Within one explosion round a piece
    // explodes at most once and hits the obstacles next to it at most once (when asked to, or when its cell is in a
    // formation). A piece that leaves runs its explosion on itself: its special's blast, the hit on its cell's
    // floor, its score, then a flight to a goal that wants it or its explosion animation, and back to its pool. An
    // obstacle that survives the hit plays it and stays; a wrapped piece stays after its first blast and waits
    // for the next pass to set it off again. `move` is always false: the piece explodes where it stands; `target`
    // is where a Cheshire flies to.
    void StartExplode(bool move, glm::vec3 target, bool playExplosionEffect, bool causeNearbyExplode);
    // The burst of a plain or special piece where it stands, gone a second later; none in the play test.
    void PlayExplosionEffect();
    // A wrapped piece between its two blasts.
    bool IsWaitingExplosionTwice() const { return m_IsWaitingExplosionTwice; }

private:
    // The explosion of a piece that leaves, or of a wrapped piece's blast; it begins inside `StartExplode`.
    engine::Routine Explode(bool move, glm::vec3 target, bool playExplosionEffect);
    // The hits of the obstacles that stay: each plays its hit and holds the piece for a few frames.
    engine::Routine ExplodeJellySplash();
    engine::Routine ExplodeSpider();
    engine::Routine ExplodeIceCube();
    engine::Routine ExplodeCreamCake();
    engine::Routine ExplodeGiftBox();

public:
    // --- end of explosion ---

    // --- motion: the walk along the route, the pull onto the cell, flights (tile_motion.cpp) ---
    // Every motion is a routine on the piece: returning the piece to its pool stops it, and a stopped walk or flight
    // still takes its place off the board-wide count of flights and still calls its completion, so no join waits
    // for a piece that is gone.

    // What a walk or flight calls once it is over (a join counter's completion, say).
    using TaskCompleteDelegate = std::function<void()>;

    // One step of a walk: the waypoint to reach, or a number of rounds to wait there instead of moving.
    struct PathNode {
        PathNode(glm::vec3 pos, int _delay, bool shadow) : position(pos), delay(_delay), hasShadow(shadow) {}
        glm::vec3 position{0};
        int delay = 0;          // rounds to wait instead of moving (0: a moving step)
        bool hasShadow = false; // the step passes a portal, a copy of the piece coming out of its exit
        bool operator==(const PathNode&) const = default;
    };
    // Two waypoints closer than this are the same point.
    static constexpr float SAME_POINT = 0.1f;
    // Drops the route's trailing repeats of one point: the walk ends at the first of them.
    static void TrimRoute(std::vector<glm::vec3>& route, std::vector<bool>& types);
    // The walk's steps for a route begun at `from`: each run of repeated points becomes one wait of that many rounds.
    static std::vector<PathNode> CompressRoute(glm::vec3 from, const std::vector<glm::vec3>& route,
                                               const std::vector<bool>& types);

    // Starts the walk along the route to the owner cell after `delay` seconds; `onReachTarget` is called at its end.
    void StartMoveToOwner(float delay, TaskCompleteDelegate onReachTarget);
    // The walk itself: legs at a speed that grows over the whole walk, waits, portal passages; then "endMove".
    engine::Routine MoveToOwner(float delay, TaskCompleteDelegate onReachTarget);
    // The flight to a goal after `delay` seconds: counted in the board's flights, delivered to the goal keeper on
    // arrival, then the piece goes back to its pool. The caller starts it on the piece.
    engine::Routine FlyToTarget(glm::vec3 target, float delay, int orderid, bool cheshireMode, bool rotate);
    void StartFlyToTarget(glm::vec3 target, float delay, int orderid, bool rotate);
    // The shuffle's gathering: a short curved flight to `target`, then `onReachTarget`.
    void StartFlyToBottle(glm::vec3 target, TaskCompleteDelegate onReachTarget);
    engine::Routine FlyToBottle(glm::vec3 target, TaskCompleteDelegate onReachTarget);
    // Widens a squeezed piece as it nears its resting point on its cell.
    void ScaleBackToNormal();
    // A fairy that walked off the board is freed: the goal keeper hears of it as it begins, her break plays out, and
    // the goal keeper flies her to the queen.
    engine::Routine OnFairyRelease();
    // A Cheshire that walked off the board goes back to its pool.
    void ChesireTakeDown();
    // Late in every frame a resting piece is pulled onto its cell (after a push wave, say).
    void LateUpdate(float deltaTime) override;
    // Where a piece rests on its cell, or its own position without a cell.
    glm::vec3 RestingPoint() const;
    // --- end of motion ---

    float m_StartSpeed = 8;   // fall speed at the start of a walk, units a second
    float m_Accelerator = 20; // fall acceleration, units a second a second
    float m_Speed = 0;

    int m_Level = 0;    // not used by the rules
    int m_SubColor = 0; // not used by the rules
    // Cleared at a wrapped piece's second blast.
    engine::Handle<engine::GameObject> m_SoundExplosionTwice;

private:
    engine::GameObject& Image();
    void SetPicture(const std::string& path);
    // The field that holds a kind's attachment, or nullptr for a kind without one.
    engine::Handle<engine::GameObject>* AttachmentField(TileType type);
    // Destroys the present kind's attachment, if any.
    void RemoveAttachment();
    // Makes the attachment of a kind from its template into `field`, unless one is there.
    engine::GameObject* MakeAttachment(engine::Handle<engine::GameObject>& field, const engine::Template& tmpl);
    void MakeFairy();
    // Draws the fairy attachment, if any, with that mask at that sorting order.
    void DrawFairy(int mask, int sortingOrder);
    // Fires a trigger, plays a state or sets a bool of the piece's animator, except in the play test.
    void Fire(std::string_view trigger);
    void PlayState(std::string_view state);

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
    // The attachments, each made below the piece for its kind.
    engine::Handle<engine::GameObject> m_JellySplash, m_Spider, m_CandyBag, m_Fairy, m_CreamCake, m_Chicken, m_GiftBox,
        m_Butterfly;
    glm::vec3 m_AnchorPosition{0};
};

// The hit that formations, blasts, combos and boosters deal: the piece explodes where it stands, with its burst.
inline void SetOff(Tile& tile, bool causeNearbyExplode = true) {
    tile.StartExplode(false, glm::vec3(0), true, causeNearbyExplode);
}

} // namespace wc
