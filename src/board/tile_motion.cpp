// The piece in motion: its walk along the route to its cell, the pull that keeps a resting piece on its cell, and
// its flights to a goal and to the shuffle's gathering point.
#include "board/board.h"
#include "board/cell.h"
#include "board/flyer.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/routine_waiter.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "goals/fairy.h"
#include "goals/mission_manager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <type_traits>
#include <utility>

namespace wc {

static_assert(std::is_same_v<Tile::TaskCompleteDelegate, RoutineWaiter::TaskCompleteDelegate>,
              "a join counter's completion is what a walk calls at its end");

namespace {
constexpr float MIN_SPEED = 0.01f; // world units a second

constexpr float SQUEEZE_WIDTH = 0.8f; // the x scale a piece takes as its walk starts
constexpr float SQUEEZE_SECONDS = 0.2f;
constexpr float WIDEN_DISTANCE = 0.5f; // within this of its resting point a walker widens again
constexpr float WIDEN_FACTOR = 0.4f;
constexpr float ROUND_WAIT_SHARE = 0.5f; // a round's wait: half the time a cell takes at the present speed
constexpr float PULL_RATE = 10;          // the share of the way to its resting point a piece is pulled, a second
constexpr float SHUFFLE_FLIGHT_SECONDS = 0.6f;
constexpr float CHESHIRE_PAUSE_SECONDS = 0.2f; // from a Cheshire's landing to the start of the Cheshire's order
constexpr int FLIGHT_SORTING_ORDER = 10;       // flying pieces draw over the board, unclipped
constexpr const char* TILE_POOL = "Tile";
constexpr const char* SHADOW_NAME = "ShadowTile";
constexpr const char* END_MOVE_STATE = "endMove";

Board* TheBoard() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->BoardInstance() : nullptr;
}

bool IsPlaytest() {
    const Board* board = TheBoard();
    return board && board->IsPlaytest();
}

glm::vec3 UnitOf(glm::vec3 v) {
    const float length = glm::length(v);
    return length > 0 ? v / length : glm::vec3(0);
}

// The piece's flyer; a piece made without one gets one the first time it flies.
Flyer& FlyerOf(engine::GameObject& piece) {
    if (Flyer* flyer = piece.GetComponent<Flyer>()) return *flyer;
    return piece.AddComponent<Flyer>();
}

// The last step of a walk or flight, run once: where the routine reaches it, or when the routine is stopped before
// (the piece went back to its pool), since stopping a routine ends its locals.
class Closing {
public:
    explicit Closing(std::function<void()> step) : m_Step(std::move(step)) {}
    ~Closing() { Run(); }
    Closing(const Closing&) = delete;
    Closing& operator=(const Closing&) = delete;
    void Run() {
        if (std::function<void()> step = std::exchange(m_Step, nullptr)) step();
    }

private:
    std::function<void()> m_Step;
};

// The copy of a walker that comes down into a portal's exit while the walker sinks into its entrance.
struct Shadow {
    engine::Handle<engine::GameObject> object;
    std::string poolName; // the name the copy had in its pool, given back with it
};

Shadow MakeShadow(const Tile& walker, glm::vec3 at) {
    engine::GameObject* copy = SimplePool::Spawn(TILE_POOL, at, 0);
    if (!copy) return {};
    Shadow shadow{copy->Self(), copy->Name()};
    copy->SetName(SHADOW_NAME);
    // The copy only shows the walker: it neither rests on a cell nor flies.
    if (Tile* tile = copy->GetComponent<Tile>()) {
        if (const Fairy* fairy = walker.IsFairy() ? walker.GetFairy() : nullptr) // no fairy of the goal keeper's
            tile->SetAsFairy(fairy->IsFacebookFriend(), fairy->Uid(), fairy->Type());
        else if (walker.IsFairy())
            tile->SetAsFairy(false, {}, 0);
        else
            tile->SetTile(walker.Type(), walker.Color());
        tile->SetEnabled(false);
    }
    if (Flyer* flyer = copy->GetComponent<Flyer>()) flyer->SetEnabled(false);
    return shadow;
}

void ReturnShadow(Shadow& shadow) {
    engine::GameObject* copy = shadow.object.Get();
    shadow.object = {};
    if (!copy) return; // already taken down with its scene
    copy->SetParent(nullptr);
    copy->SetName(shadow.poolName);
    if (Tile* tile = copy->GetComponent<Tile>()) tile->SetEnabled(true);
    if (Flyer* flyer = copy->GetComponent<Flyer>()) flyer->SetEnabled(true);
    SimplePool::Despawn(*copy);
}

} // namespace

// --- the route ---

void Tile::TrimRoute(std::vector<glm::vec3>& route, std::vector<bool>& types) {
    while (route.size() > 1 && glm::distance(route.back(), route[route.size() - 2]) < SAME_POINT) {
        route.pop_back();
        if (types.size() > route.size()) types.resize(route.size());
    }
}

std::vector<Tile::PathNode> Tile::CompressRoute(glm::vec3 from, const std::vector<glm::vec3>& route,
                                                const std::vector<bool>& types) {
    const auto portal = [&types](std::size_t i) { return i < types.size() && types[i]; };
    std::vector<PathNode> nodes;
    for (std::size_t i = 0; i < route.size();) {
        const glm::vec3 before = i == 0 ? from : route[i - 1];
        if (glm::distance(route[i], before) >= SAME_POINT) {
            nodes.emplace_back(route[i], 0, portal(i));
            ++i;
            continue;
        }
        // A repeated point: the piece stays put one round for each repeat in the run.
        std::size_t j = i;
        while (j + 1 < route.size() && glm::distance(route[j + 1], route[j]) < SAME_POINT)
            ++j;
        const int rounds = int(j - i) + 1;
        nodes.emplace_back(route[j], rounds, portal(i));
        i = j + 1;
    }
    return nodes;
}

// --- the walk ---

void Tile::StartMoveToOwner(float delay, TaskCompleteDelegate onReachTarget) {
    if (!Object().ActiveInHierarchy()) { // a piece in its pool walks nowhere; whoever waits for it goes on
        if (onReachTarget) onReachTarget();
        return;
    }
    GetWorld().StartRoutine(Object(), MoveToOwner(delay, std::move(onReachTarget)));
}

engine::Routine Tile::MoveToOwner(float delay, TaskCompleteDelegate onReachTarget) {
    engine::GameObject& self = Object();
    Shadow shadow;
    Closing ended([this, &shadow, &onReachTarget] {
        m_IsMoving = false;
        if (auto* animator = GetAnimator()) animator->SetEnabled(true);
        ReturnShadow(shadow);
        if (onReachTarget) onReachTarget();
    });
    m_IsMoving = true;
    co_await engine::WaitSeconds{delay};

    if (auto* animator = GetAnimator()) animator->SetEnabled(false);
    const glm::vec3 scale = self.LocalScale();
    const engine::TweenHandle squeeze =
        GetWorld().GetTweens().Scale(self, {SQUEEZE_WIDTH, scale.y, scale.z}, SQUEEZE_SECONDS);
    TrimRoute(m_RouteList, m_RouteType);
    const std::vector<PathNode> nodes = CompressRoute(self.Position(), m_RouteList, m_RouteType);
    m_Speed = m_StartSpeed;
    const float cell = Board::m_CellSize;
    const glm::vec3 oneCellDown(0, -cell, 0);

    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const PathNode& node = nodes[k];
        const bool lastNode = k + 1 == nodes.size();
        // Every leg starts at the node before it, the first at where the piece stands; every leg goes at the walk's
        // speed along its direction.
        const glm::vec3 start = k == 0 ? self.Position() : nodes[k - 1].position;

        if (node.delay > 0) { // rounds spent where it is, while the pieces below it make room
            ScaleBackToNormal();
            // A template's start speed of 0 must not make the wait endless.
            co_await engine::WaitSeconds{cell / std::max(m_Speed, MIN_SPEED) * float(node.delay) * ROUND_WAIT_SHARE};
            co_await engine::EndOfFrame{};
            continue;
        }

        // A portal leg sinks one cell below the entrance while a copy comes down one cell into the exit; a plain
        // leg goes straight to its waypoint.
        const glm::vec3 target = node.hasShadow ? start + oneCellDown : node.position;
        const glm::vec3 direction = UnitOf(target - start);
        const float legLength = glm::distance(start, target);
        if (node.hasShadow) shadow = MakeShadow(*this, node.position - oneCellDown + (self.Position() - start));
        for (bool reached = false; !reached;) {
            const float dt = GetWorld().Time().deltaTime;
            const glm::vec3 step = direction * m_Speed * dt;
            glm::vec3 at = self.Position() + step;
            if (engine::GameObject* copy = shadow.object.Get()) copy->SetPosition(copy->Position() + step);
            m_Speed += m_Accelerator * dt;
            const float gone = glm::distance(start, at);
            reached = gone >= legLength;
            if (reached && lastNode) {
                at = target;
            } else if (reached && !node.hasShadow && nodes[k + 1].delay == 0) {
                // The distance gone past the waypoint is carried round the corner; before a wait it is not.
                at = target + UnitOf(nodes[k + 1].position - target) * (gone - legLength);
            }
            self.SetPosition(at);
            ScaleBackToNormal();
            co_await engine::EndOfFrame{};
        }
        if (node.hasShadow) { // through the portal, with what the last frame went past the entrance
            self.SetPosition(node.position + (self.Position() - target));
            ReturnShadow(shadow);
        }
    }

    m_RouteList.clear();
    m_RouteType.clear();
    squeeze.Kill(); // a walk shorter than the squeeze must not leave the piece narrow on its cell
    ScaleBackToNormal();
    auto* animator = GetAnimator();
    if (animator) animator->SetEnabled(true);
    if (!m_IsToBeExplode) {
        if (animator && !IsPlaytest()) animator->Play(END_MOVE_STATE);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayCandyDropDown();
    }
    m_AnchorPosition = self.Position();
    ended.Run();
    if (!m_CellOwner) { // it walked off the board
        if (IsFairy())
            GetWorld().StartRoutine(self, OnFairyRelease());
        else if (IsChesire())
            ChesireTakeDown();
    }
}

glm::vec3 Tile::RestingPoint() const {
    return m_CellOwner ? m_CellOwner->Object().Position() + GlobalConfig::CELL_TILE_DISTANCE : Object().Position();
}

void Tile::ScaleBackToNormal() {
    if (!m_CellOwner) return;
    const float distance = glm::distance(Object().Position(), RestingPoint());
    if (distance > WIDEN_DISTANCE) return;
    glm::vec3 scale = Object().LocalScale();
    scale.x = 1 - WIDEN_FACTOR * distance;
    Object().SetLocalScale(scale);
}

void Tile::LateUpdate(float deltaTime) {
    if (!m_CellOwner || m_IsMoving || m_IsFlying) return;
    if (const Board* board = TheBoard(); board && (board->isShuffling() || board->isBlockTileAnchorForce())) return;
    engine::GameObject& self = Object();
    const glm::vec3 at = self.Position();
    const glm::vec3 rest = RestingPoint();
    if (at == rest) return;
    self.SetPosition(glm::mix(at, rest, std::min(deltaTime * PULL_RATE, 1.0f)));
}

// --- flights ---

void Tile::StartFlyToTarget(glm::vec3 target, float delay, int orderid, bool rotate) {
    GetWorld().StartRoutine(Object(), FlyToTarget(target, delay, orderid, false, rotate));
}

engine::Routine Tile::FlyToTarget(glm::vec3 target, float delay, int orderid, bool cheshireMode, bool rotate) {
    Board* board = TheBoard();
    const engine::Handle<Board> counted = board ? board->HandleOf(board) : engine::Handle<Board>{};
    if (board) board->FishFlying(board->FishFlying() + 1);
    m_IsFlying = true;
    Closing landed([this, counted] {
        Image().GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
        m_IsFlying = false;
        if (Board* b = counted.Get()) b->FishFlying(b->FishFlying() - 1);
    });
    co_await engine::WaitSeconds{delay};

    DisableMask(FLIGHT_SORTING_ORDER);
    if (IsGiftBox()) SetGiftBoxAvatar();
    if (!IsPlaytest()) {
        RemoveCheshireLabel();
        co_await FlyerOf(Object()).FlyToTargetOneSide(target, rotate);
    }

    if (IsChesire()) {
        Image().GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
        if (const engine::Template& fx = m_Look->m_FxCheshireExplosion; fx.build)
            GetWorld().Instantiate(fx, nullptr, Object().Position(), 0);
        co_await engine::WaitSeconds{CHESHIRE_PAUSE_SECONDS};
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->EnterCheshrieMode();
    } else if (!IsFairy() && !IsChickenFly()) { // a fairy's or chick's own mode watches it land
        if (MissionManager* goals = GameManager::CurrentMissionMgr())
            goals->OnTileEarn(m_Type, m_Color, orderid, cheshireMode);
    }
    Image().GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
    SimplePool::Despawn(Object());
    landed.Run();
}

void Tile::StartFlyToBottle(glm::vec3 target, TaskCompleteDelegate onReachTarget) {
    if (!Object().ActiveInHierarchy()) {
        if (onReachTarget) onReachTarget();
        return;
    }
    GetWorld().StartRoutine(Object(), FlyToBottle(target, std::move(onReachTarget)));
}

engine::Routine Tile::FlyToBottle(glm::vec3 target, TaskCompleteDelegate onReachTarget) {
    Closing gathered([this, &onReachTarget] {
        EnableMask();
        if (onReachTarget) onReachTarget();
    });
    DisableMask(FLIGHT_SORTING_ORDER);
    if (!IsPlaytest()) co_await FlyerOf(Object()).FlyToBottle(target, SHUFFLE_FLIGHT_SECONDS);
    gathered.Run();
}

// --- pieces that walked off the board ---

engine::Routine Tile::OnFairyRelease() {
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->OnFairyBeginRelease(*this);
    if (Fairy* fairy = GetFairy()) {
        fairy->Break();
        // Asked first in this frame: a break that takes no time (the play test) loses none.
        while (!fairy->IsFinishBreakAnim()) {
            co_await engine::NextFrame{};
            fairy = GetFairy();
            if (!fairy) break;
        }
    }
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->OnFairyRelease(*this);
}

void Tile::ChesireTakeDown() {
    SimplePool::Despawn(Object());
}

} // namespace wc
