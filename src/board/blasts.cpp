// The blasts of the special pieces: a striped piece sweeps its row or column outwards from its cell, a wrapped
// piece blasts the eight cells round it, a colour bomb strikes every piece of the commonest plain colour with
// lightning; and the push wave that striped and wrapped blasts send through the resting pieces round them.
#include "board/board.h"
#include "board/cell.h"
#include "board/effects/explosion.h"
#include "board/effects/thunder_effect.h"
#include "board/tile.h"
#include "core/routine_waiter.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "core/yielders.h"
#include "engine/world.h"

#include <array>
#include <glm/geometric.hpp>

namespace wc {

namespace {

constexpr float FORCE_SIZE = 10;      // every wave's strength
constexpr float FORCE_RADIUS = 3;     // and reach, in world units
constexpr float FORCE_NEAREST = 0.5f; // a piece this near the centre, or nearer, stays put
constexpr float STRIPED_FORCE_SECONDS = 0.1f;
constexpr float WRAPPED_FORCE_SECONDS = 0.4f;
constexpr float BOMB_STEP_SECONDS = 0.04f; // between two pieces a colour bomb strikes
constexpr float BOMB_END_SECONDS = 0.3f;
constexpr float THUNDER_SECONDS = 0.3f; // a bolt's life
constexpr float EFFECT_SECONDS = 1;     // a sweep's streak, before it goes back to its pool
constexpr float EFFECT_DEPTH = -0.2f;   // effects stand in front of the cells
constexpr const char* EXPLOSION_POOL = "SingleExplosion";
constexpr const char* THUNDER_POOL = "ThunderCloud";

void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

} // namespace

void Board::ExplodeTile(Tile& tile) {
    engine::World& world = GetWorld();
    switch (tile.Type()) {
    case TileType::VERTICAL:
        world.StartRoutine(Object(), ExplodeVerticalTile(tile));
        break;
    case TileType::HORIZONAL:
        world.StartRoutine(Object(), ExplodeHorizonalTile(tile));
        break;
    case TileType::WRAPPED:
        world.StartRoutine(Object(), ExplodeWrapped(tile));
        break;
    case TileType::BOMB:
        world.StartRoutine(Object(), ExplodeBomb(tile));
        break;
    default:
        break;
    }
}

engine::Routine Board::ExplodeStriped(Tile& tile, bool row) {
    CountedTask task(m_ExplosionRW);
    const Cell* cell = tile.CellOwner();
    if (!cell) co_return;
    const BoardPosition at = cell->Position();
    const int colour = tile.Color();
    if (CanAddForce()) {
        AddForce(at.col(), at.row(), tile.Object().Position(), FORCE_SIZE, FORCE_RADIUS);
        co_await engine::WaitSeconds{STRIPED_FORCE_SECONDS};
    }
    if (row)
        co_await ExplodeRow(at, true, colour);
    else
        co_await ExplodeColumn(at, true, colour);
}

engine::Routine Board::ExplodeHorizonalTile(Tile& tile) {
    return ExplodeStriped(tile, true);
}

engine::Routine Board::ExplodeVerticalTile(Tile& tile) {
    return ExplodeStriped(tile, false);
}

engine::Routine Board::ExplodeRow(BoardPosition b, bool playeffect, int color) {
    return ExplodeLine(b, playeffect, color, true);
}

engine::Routine Board::ExplodeColumn(BoardPosition b, bool playeffect, int color) {
    return ExplodeLine(b, playeffect, color, false);
}

engine::Routine Board::ExplodeLine(BoardPosition b, bool playeffect, int color, bool row) {
    CountedTask task(m_ExplosionRW);
    Cue(&SoundManager::PlayStripEffect);
    if (playeffect) PlayLongExplosion(b, color, !row);
    // Two cursors from b outwards, a step at a time. The step of the first hit goes at once; each later step that
    // hits anything waits a little, once for both its cells, so the sweep spreads evenly both ways.
    const int along = row ? b.col() : b.row();
    const int length = row ? m_Width : m_Height;
    bool hitBefore = false;
    for (int l = along, r = along; l >= 0 || r < length; --l, ++r) {
        bool waited = false, hit = false;
        for (const int k : {l, r}) {
            if (k < 0 || k >= length) continue;
            const BoardPosition p = row ? BoardPosition(b.row(), k) : BoardPosition(k, b.col());
            const Cell* cell = GetCellByRowAndColumn(p.row(), p.col());
            const Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile || !tile->IsExplodeInCombo() || tile->ExplodedThisRound()) continue;
            hit = true;
            if (hitBefore && !waited) {
                waited = true;
                co_await Yielders::ExplosionStep();
            }
            if (Cell* now = GetCellByRowAndColumn(p.row(), p.col()); now && now->GetTile())
                SetOff(*now->GetTile(), k == 0);
        }
        hitBefore = hitBefore || hit;
    }
    co_await engine::EndOfFrame{};
}

void Board::PlayLongExplosion(BoardPosition b, int color, bool turned) {
    if (!SimplePool::Has(EXPLOSION_POOL)) return;
    const glm::vec3 at = CellCentre(b.row(), b.col());
    engine::GameObject* fx = SimplePool::Spawn(EXPLOSION_POOL, {at.x, at.y, EFFECT_DEPTH}, turned ? 90.f : 0.f);
    if (!fx) return;
    if (Explosion* explosion = fx->GetComponent<Explosion>()) explosion->PlayLongExplosion(color);
    Despawn(*fx, EFFECT_SECONDS);
}

engine::Routine Board::ExplodeWrapped(Tile& tile) {
    CountedTask task(m_ExplosionRW);
    const Cell* cell = tile.CellOwner();
    if (!cell) co_return;
    const BoardPosition at = cell->Position();
    if (CanAddForce()) {
        AddForce(at.col(), at.row(), tile.Object().Position(), FORCE_SIZE, FORCE_RADIUS);
        co_await engine::WaitSeconds{WRAPPED_FORCE_SECONDS};
    }
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            const BoardPosition p(at.row() + dr, at.col() + dc);
            if (!IsBoardPositionValidAndContainTile(p)) continue;
            Tile* next = GetCellByRowAndColumn(p.row(), p.col())->GetTile();
            if (next->IsExplodeInCombo()) SetOff(*next, false);
        }
    co_await engine::EndOfFrame{};
}

int Board::MostCommonPlainColour() const {
    std::array<int, 6> counts{};
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c) {
            if (!IsBoardPositionValidAndContainTile(r, c)) continue;
            const Tile* tile = GetCellByRowAndColumn(r, c)->GetTile();
            if (tile->IsColor() && tile->Color() >= 0 && tile->Color() < int(counts.size()))
                ++counts[std::size_t(tile->Color())];
        }
    int best = 0; // a tie goes to the lower colour; no plain piece at all gives colour 0
    for (int colour = 1; colour < int(counts.size()); ++colour)
        if (counts[std::size_t(colour)] > counts[std::size_t(best)]) best = colour;
    return best;
}

engine::Routine Board::ExplodeBomb(Tile& tile) {
    // Counted in "main" like every other blast: the pass, combo or booster that set the bomb off waits for the
    // strike, so that no refill runs and no move is taken while it still walks the board.
    CountedTask task(m_ExplosionRW);
    co_await StrikeColour(tile, MostCommonPlainColour());
}

engine::Routine Board::StrikeColour(Tile& bomb, int colour) {
    Cue(&SoundManager::PlayRainbowBomb);
    bomb.SetTile(TileType::COLOR, colour); // from now on the bomb explodes, scores and is wanted as a plain piece
    const glm::vec3 from = bomb.Object().Position();
    // Pieces are tested as the walk reaches them: one that falls in during the strike can be hit.
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c) {
            Cell* cell = GetCellByRowAndColumn(r, c);
            Tile* target = cell ? cell->GetTile() : nullptr;
            if (!target || !target->IsCandy() || target->Color() != colour || target->ExplodedThisRound()) continue;
            StrikeWithLightning(from, *target);
            co_await engine::WaitSeconds{BOMB_STEP_SECONDS};
        }
    co_await engine::WaitSeconds{BOMB_END_SECONDS};
    Cue(&SoundManager::PlayCandyBlast);
    co_await engine::EndOfFrame{};
}

void Board::StrikeWithLightning(glm::vec3 from, Tile& target) {
    ShowLightning(from, target);
    SetOff(target);
}

void Board::ShowLightning(glm::vec3 from, Tile& target) {
    if (engine::GameObject* thunder = SpawnLightning(from, target))
        GetWorld().StartRoutine(Object(), coExplodeAndDespawnThunder(thunder->Self(), &target));
}

engine::GameObject* Board::SpawnLightning(glm::vec3 from, const Tile& target) {
    if (!SimplePool::Has(THUNDER_POOL)) return nullptr;
    engine::GameObject* thunder = SimplePool::Spawn(THUNDER_POOL, from, 0);
    if (!thunder) return nullptr;
    if (ThunderEffect* bolt = thunder->GetComponent<ThunderEffect>()) bolt->Setup(from, target.Object().Position());
    return thunder;
}

engine::Routine Board::coExplodeAndDespawnThunder(engine::Handle<engine::GameObject> thunder, Tile* /*tile*/) {
    co_await engine::WaitSeconds{THUNDER_SECONDS};
    if (engine::GameObject* bolt = thunder.Get(); bolt && bolt->ActiveSelf()) SimplePool::Despawn(*bolt);
}

void Board::AddForce(int col, int row, glm::vec3 pos, float /*size*/, float /*radius*/) {
    m_ForceList.emplace_back(col, row, pos, FORCE_SIZE, FORCE_RADIUS);
}

void Board::SimulateForce(float deltaTime) {
    for (std::size_t i = m_ForceList.size(); i-- > 0;) {
        Force& wave = m_ForceList[i];
        wave.Update(deltaTime);
        for (int r = 0; r < m_Height; ++r)
            for (int c = 0; c < m_Width; ++c) {
                const Cell* cell = GetCellByRowAndColumn(r, c);
                Tile* tile = cell ? cell->GetTile() : nullptr;
                if (!tile || tile->IsMoving()) continue;
                const float d = glm::distance(wave.position, tile->Object().Position());
                if (d > FORCE_NEAREST && d < wave.radius) wave.ApplyForceToTile(*tile, deltaTime);
            }
        if (wave.IsCompleted()) m_ForceList.erase(m_ForceList.begin() + std::ptrdiff_t(i));
    }
}

} // namespace wc
