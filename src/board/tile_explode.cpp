// A piece hit by an explosion: the once-a-round guard, the hit on the obstacles next to it, the hits of the
// obstacles that survive one, and the explosion of a piece that leaves the board (or, for a wrapped piece, blasts
// and waits for a second blast).
#include "board/board.h"
#include "board/cell.h"
#include "board/effects/candy_bag.h"
#include "board/effects/explosion.h"
#include "board/effects/fx_ice_break.h"
#include "board/gift_box.h"
#include "board/tile.h"
#include "board/tile_views.h"
#include "core/game_manager.h"
#include "core/score_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/world.h"
#include "goals/candy_bag_burst.h"
#include "goals/chocolate_floor.h"
#include "goals/green_jelly.h"
#include "goals/mission_manager.h"

#include <glm/vec3.hpp>
#include <string>

namespace wc {

namespace {

constexpr float EXPLOSION_SECONDS = 0.5f; // the explosion animation, before the piece goes back to its pool
constexpr float EFFECT_SECONDS = 1;       // a burst or ice effect goes back to its pool after this
constexpr float BURST_DEPTH = -0.2f;      // the burst stands in front of the cells (its template draws it on top)
constexpr int JELLY_SKIN = 0;             // the fountain shows its green skin whatever it is asked
constexpr const char* BURST_POOL = "SingleExplosion";
constexpr const char* ICE_POOL = "FxIceBreak";
constexpr int ICE_BREAK_TYPE = 2, ICE_BREAK_LEVEL = 1; // the ice-cube burst

Board* TheBoard() {
    const GameManager* gm = GameManager::Instance();
    return gm ? gm->BoardInstance() : nullptr;
}

bool InPlaytest() {
    const Board* board = TheBoard();
    return board && board->IsPlaytest();
}

void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

void AddScore(int score) {
    if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->AddScore(score);
}

// An effect from its pool at a point, taken back by the board after a while; none when the scene has no such pool.
engine::GameObject* PlaceEffect(const char* pool, glm::vec3 at) {
    Board* board = TheBoard();
    if (!board || !SimplePool::Has(pool)) return nullptr;
    engine::GameObject* fx = SimplePool::Spawn(pool, at, 0);
    if (fx) board->Despawn(*fx, EFFECT_SECONDS);
    return fx;
}

// The ice burst of a hit on an ice cube, which goes back to its pool by itself when it has played.
void PlayIceBreak(glm::vec3 at) {
    if (!TheBoard() || !SimplePool::Has(ICE_POOL)) return;
    if (engine::GameObject* fx = SimplePool::Spawn(ICE_POOL, at, 0))
        if (auto* ice = fx->GetComponent<FxIceBreak>()) ice->Play(ICE_BREAK_TYPE, ICE_BREAK_LEVEL);
}

} // namespace

void Tile::StartExplode(bool move, glm::vec3 target, bool playExplosionEffect, bool causeNearbyExplode) {
    // The obstacles next to the piece take their hit once a round, whether or not the piece itself still explodes.
    const bool inFormation = m_CellOwner && m_CellOwner->IsSelectedInFomation();
    if (!m_IsExplodeNearByThisRound && (causeNearbyExplode || inFormation) && CanCauseNearbyExplode() && m_CellOwner) {
        if (Board* board = TheBoard()) board->ExplodeNearby(m_CellOwner->Position());
        m_IsExplodeNearByThisRound = true;
    }
    if (IsFairy() || m_IsExplodedThisRound) return;
    m_IsExplodedThisRound = true;
    if (m_IsExploding || m_ExplosionLock) return; // the hit is used up

    engine::World& world = GetWorld();
    engine::GameObject& self = Object();
    using enum TileType;
    switch (m_Type) {
    case JELLY_SPLASH:
        world.StartRoutine(self, ExplodeJellySplash());
        break;
    case ICE_CUBE1:
    case ICE_CUBE2:
    case ICE_CUBE3:
    case ICE_CUBE4:
        PlayIceBreak(self.Position());
        if (m_Type == ICE_CUBE1)
            world.StartRoutine(self, Explode(move, target, playExplosionEffect));
        else
            world.StartRoutine(self, ExplodeIceCube());
        break;
    case CREAMCAKE_1:
    case CREAMCAKE_2:
        world.StartRoutine(self, ExplodeCreamCake());
        break;
    case SPIDER:
        world.StartRoutine(self, ExplodeSpider());
        break;
    case GIFT_BOX:
        --m_Color; // its hit points
        SetChesireCounter(m_Color);
        if (m_Color > 0) {
            Stun();
            world.StartRoutine(self, ExplodeGiftBox());
        } else {
            world.StartRoutine(self, Explode(move, target, playExplosionEffect));
        }
        break;
    default:
        world.StartRoutine(self, Explode(move, target, playExplosionEffect));
        break;
    }
}

engine::Routine Tile::Explode(bool /*move*/, glm::vec3 target, bool playExplosionEffect) {
    Board* board = TheBoard();
    m_IsExploding = true;
    if (board) {
        board->AddMoveScore(1);
        board->ExplodeTile(*this); // the blast of a special, while the piece still stands on its cell
    }

    // Off the cell, hitting its floor; a wrapped piece's first blast keeps it there, looking plain, for its second.
    Cell* cell = m_CellOwner;
    const engine::Handle<Cell> remembered = cell ? engine::MakeHandle(*cell) : engine::Handle<Cell>{};
    if (IsWrapped() && !m_IsWaitingExplosionTwice) {
        Cue(&SoundManager::PlayWrappedExplosion);
        const int colour = m_Color;
        SetPicture(colour >= 0 && colour < int(m_Look->m_NormalSprites.size())
                       ? m_Look->m_NormalSprites[std::size_t(colour)]
                       : std::string());
        m_IsToBeExplode = true;
        m_IsWaitingExplosionTwice = true;
        PlayWaitingExplode();
        if (cell) cell->Explode();
    } else {
        const bool secondBlast = IsWrapped();
        if (secondBlast) Cue(&SoundManager::PlayWrappedExplosion);
        if (cell) {
            if (CauseCellExplode()) cell->Explode();
            cell->SetTile(nullptr);
        }
        m_CellOwner = nullptr;
        if (secondBlast) {
            m_IsWaitingExplosionTwice = false;
            m_SoundExplosionTwice = {};
            m_IsToBeExplode = false;
        }
    }
    co_await engine::EndOfFrame{};

    const Cell* at = remembered.Get();
    if (IsJam())
        if (Board* b = TheBoard()) b->IsJamExploded(true);
    if (Board* b = TheBoard(); b && at && m_Type == TileType::NUTELLA) MakeNutellaSquare(*b, at->Position());
    if (Board* b = TheBoard(); b && at && m_Type == TileType::CANDYBAG) BagSpawn(*b, at->Position(), m_Color);
    if (m_Type == TileType::CHOCOLATE_BALL) {
        Cue(&SoundManager::PlayChocolate);
        if (Board* b = TheBoard(); b && at) MakeNutellaSquareSmall(*b, at->Position());
    }
    if (playExplosionEffect) PlayExplosionEffect();

    // A plain piece of a formation is scored with its formation.
    if (IsColor() && !(at && at->IsSelectedInFomation())) AddScore(ScoreConfig::COLOR_TILE);
    if (IsStripped()) AddScore(ScoreConfig::STRIPPED_TILE);
    if (IsWrapped()) AddScore(ScoreConfig::WRAPPED_TILE);

    bool leaves = !m_IsWaitingExplosionTwice;
    if (IsChesire()) {
        co_await FlyToTarget(target, 0, -1, false, true);
    } else if (!m_IsToBeExplode) {
        glm::vec3 targetPos(0);
        int orderID = -1;
        bool cheshireMode = false;
        MissionManager* goals = GameManager::CurrentMissionMgr();
        if (goals && goals->WillBeEarn(m_Type, m_Color, targetPos, orderID, cheshireMode)) {
            if (IsStripped()) SetTile(TileType::COLOR, m_Color); // it flies as the plain piece of its colour
            co_await FlyToTarget(targetPos, 0, orderID, cheshireMode, true);
        } else {
            PlayExplosion();
            if (InPlaytest())
                co_await engine::EndOfFrame{};
            else
                co_await engine::WaitSeconds{EXPLOSION_SECONDS};
        }
    }

    m_IsExploding = false;
    // A flight has already taken the piece back to its pool.
    if (leaves && Object().ActiveSelf()) SimplePool::Despawn(Object());
}

engine::Routine Tile::ExplodeJellySplash() {
    m_IsExploding = true;
    if (JellySplash* jelly = GetJellySplash()) jelly->PlayExplosion(JELLY_SKIN);
    co_await engine::EndOfFrame{};
    if (Board* board = TheBoard()) co_await SpawnRandomJelly(*board, Object().Position());
    co_await engine::EndOfFrame{};
    m_IsExploding = false;
    co_await engine::EndOfFrame{};
}

engine::Routine Tile::ExplodeSpider() {
    if (Board* board = TheBoard()) board->SpiderHit(true);
    m_IsExploding = true;
    if (Spider* spider = GetSpider()) spider->PlayHitAnimation();
    co_await engine::EndOfFrame{};
    m_IsExploding = false;
    co_await engine::EndOfFrame{};
}

engine::Routine Tile::ExplodeIceCube() {
    m_IsExploding = true;
    // One layer less; the last layer (ICE_CUBE1) leaves through the explosion instead.
    SetTile(TileType(int(m_Type) - 1), 0);
    co_await engine::EndOfFrame{};
    m_IsExploding = false;
    co_await engine::EndOfFrame{};
}

engine::Routine Tile::ExplodeCreamCake() {
    m_IsExploding = true;
    // One tier less: the kind moves on and the cake already there plays the change.
    CreamCake* cake = GetCreamCake();
    if (m_Type == TileType::CREAMCAKE_1) {
        if (cake) cake->Play12();
        m_Type = TileType::CREAMCAKE_2;
    } else if (m_Type == TileType::CREAMCAKE_2) {
        if (cake) cake->Play23();
        m_Type = TileType::CREAMCAKE_3;
    }
    co_await engine::EndOfFrame{};
    m_IsExploding = false;
    co_await engine::EndOfFrame{};
}

engine::Routine Tile::ExplodeGiftBox() {
    m_IsExploding = true;
    co_await engine::EndOfFrame{};
    if (GiftBox* box = GetGiftBox()) box->Hit();
    co_await engine::EndOfFrame{};
    m_IsExploding = false;
    co_await engine::EndOfFrame{};
}

void Tile::PlayExplosionEffect() {
    if (InPlaytest()) return;
    const glm::vec3 at = Object().Position();
    if (IsCandy()) {
        if (engine::GameObject* fx = PlaceEffect(BURST_POOL, {at.x, at.y, BURST_DEPTH}))
            if (auto* burst = fx->GetComponent<Explosion>()) burst->PlaySingleExplosion(m_Color);
    } else if (m_Type == TileType::CANDYBAG) {
        if (engine::GameObject* bag = Attachment())
            if (auto* front = bag->GetComponent<CandyBag>()) front->PlayExplosion();
    }
}

} // namespace wc
