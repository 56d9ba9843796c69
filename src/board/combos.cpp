// Two special pieces swapped together, or a colour bomb swapped with a plain piece: the pair sets off one of
// seven combined blasts in place of a formation. a is the cell the move began on, b the cell the moved piece went
// to; when a combo starts, the swap is done, so b holds the moved piece.
#include "board/board.h"
#include "board/cell.h"
#include "board/effects/explosion.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/score_config.h"
#include "core/simple_pool.h"
#include "core/sound_manager.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

#include <vector>

namespace wc {

namespace {

constexpr float STRIP_STRIP_FORCE_SECONDS = 0.3f;
constexpr float FORCE_SECONDS = 0.4f;         // the push wave of the wrapped combos
constexpr float BIG_EXPLOSION_SECONDS = 0.2f; // from the 5 by 5 blast to its big explosion
constexpr float EFFECT_SECONDS = 1;
constexpr float EFFECT_DEPTH = -0.2f;
constexpr float TRANSFORM_STEP_SECONDS = 0.1f; // between two lightnings that make specials
constexpr float TRANSFORM_WAIT_SECONDS = 0.5f; // from the last of them to the first explosion
constexpr float TRANSFORM_SECONDS = 0.3f;      // a struck piece turns special, and waits as long again
constexpr float BOMB_BOMB_STEP_SECONDS = 0.03f;
constexpr float FORCE_SIZE = 10, FORCE_RADIUS = 3;
constexpr int WRAP_WRAP_REACH = 2; // the 5 by 5 square round b
constexpr const char* EXPLOSION_POOL = "SingleExplosion";

void Cue(void (SoundManager::*cue)()) {
    if (SoundManager* sound = SoundManager::Instance()) (sound->*cue)();
}

bool Striped(const Tile& t) {
    return t.IsStripped();
}
bool Wrapped(const Tile& t) {
    return t.IsWrapped();
}
bool Bomb(const Tile& t) {
    return t.IsBomb();
}
bool Plain(const Tile& t) {
    return t.IsColor();
}

// Whether the two pieces are the pair (either way round).
bool Pair(const Tile& a, const Tile& b, bool (*first)(const Tile&), bool (*second)(const Tile&)) {
    return (first(a) && second(b)) || (first(b) && second(a));
}

} // namespace

Board::ComboKind Board::ComboOf(const Tile& a, const Tile& b) {
    if (Pair(a, b, Striped, Striped)) return ComboKind::StripStrip;
    if (Pair(a, b, Striped, Wrapped)) return ComboKind::StripWrap;
    if (Pair(a, b, Wrapped, Wrapped)) return ComboKind::WrapWrap;
    if (Pair(a, b, Striped, Bomb)) return ComboKind::StripBomb;
    if (Pair(a, b, Plain, Bomb)) return ComboKind::ColorBomb;
    if (Pair(a, b, Wrapped, Bomb)) return ComboKind::WrappedBomb;
    if (Pair(a, b, Bomb, Bomb)) return ComboKind::BombBomb;
    return ComboKind::None;
}

engine::Routine Board::ComboMove(Cell& a, Cell& b) {
    Tile* pieceA = a.GetTile();
    Tile* pieceB = b.GetTile();
    ResetExplodeFlag();
    const ComboKind kind = pieceA && pieceB ? ComboOf(*pieceA, *pieceB) : ComboKind::None;
    // A bomb scores only when its pair sets a combo off: a bomb swapped with a chocolate ball does nothing.
    if (kind != ComboKind::None)
        if (MissionManager* goals = GameManager::CurrentMissionMgr())
            for (const Tile* piece : {pieceA, pieceB})
                if (piece->IsBomb()) goals->AddScore(ScoreConfig::BOMB_TILE);
    switch (kind) {
    case ComboKind::StripStrip:
        co_await ComboStripStrip(a, b);
        break;
    case ComboKind::StripWrap:
        co_await ComboStripWrap(a, b);
        break;
    case ComboKind::WrapWrap:
        co_await ComboWrapWrap(a, b);
        break;
    case ComboKind::StripBomb:
        co_await ComboStripBomb(a, b);
        break;
    case ComboKind::ColorBomb:
        co_await ComboColorBomb(a, b);
        break;
    case ComboKind::WrappedBomb:
        co_await ComboWrappedBomb(a, b);
        break;
    case ComboKind::BombBomb:
        co_await ComboBombBomb(a, b);
        break;
    case ComboKind::None:
        break;
    }
    co_await WaitForAllFinish(m_ExplosionRW);
}

engine::Routine Board::ComboStripStrip(Cell& a, Cell& b) {
    Tile& pieceA = *a.GetTile();
    Tile& pieceB = *b.GetTile();
    // Plain in kind only, so that their own explosions sweep nothing; they keep their looks.
    pieceA.SetKind(TileType::COLOR);
    pieceB.SetKind(TileType::COLOR);
    const int colour = pieceB.Color();
    const BoardPosition at = b.Position();
    if (CanAddForce()) {
        AddForce(at.col(), at.row(), pieceB.Object().Position(), FORCE_SIZE, FORCE_RADIUS);
        co_await engine::WaitSeconds{STRIP_STRIP_FORCE_SECONDS};
    }
    GetWorld().StartRoutine(Object(), ExplodeRow(at, true, colour));
    GetWorld().StartRoutine(Object(), ExplodeColumn(at, true, colour));
    co_await engine::EndOfFrame{};
}

engine::Routine Board::ComboStripWrap(Cell& a, Cell& b) {
    Tile& pieceA = *a.GetTile();
    Tile& pieceB = *b.GetTile();
    const int colour = pieceA.IsWrapped() ? pieceA.Color() : pieceB.Color();
    pieceA.SetTile(TileType::COLOR, colour);
    pieceB.SetTile(TileType::COLOR, colour);
    const BoardPosition at = b.Position();
    if (CanAddForce()) {
        AddForce(at.col(), at.row(), pieceB.Object().Position(), FORCE_SIZE, FORCE_RADIUS);
        co_await engine::WaitSeconds{FORCE_SECONDS};
    }
    engine::World& world = GetWorld();
    world.StartRoutine(Object(), ExplodeRow(at, true, colour));
    if (at.row() > 0) world.StartRoutine(Object(), ExplodeRow({at.row() - 1, at.col()}, true, colour));
    if (at.row() < m_Height - 1) world.StartRoutine(Object(), ExplodeRow({at.row() + 1, at.col()}, true, colour));
    world.StartRoutine(Object(), ExplodeColumn(at, true, colour));
    if (at.col() > 0) world.StartRoutine(Object(), ExplodeColumn({at.row(), at.col() - 1}, true, colour));
    if (at.col() < m_Width - 1) world.StartRoutine(Object(), ExplodeColumn({at.row(), at.col() + 1}, true, colour));
    co_await engine::EndOfFrame{};
}

engine::Routine Board::ComboWrapWrap(Cell& a, Cell& b) {
    a.GetTile()->SetKind(TileType::COLOR);
    Tile& pieceB = *b.GetTile(); // stays wrapped: it blasts its own 3 by 3 now and once more in the next pass
    const BoardPosition at = b.Position();
    const glm::vec3 centre = pieceB.Object().Position();
    if (CanAddForce()) {
        AddForce(at.col(), at.row(), centre, FORCE_SIZE, FORCE_RADIUS);
        co_await engine::WaitSeconds{FORCE_SECONDS};
    }
    for (int dr = -WRAP_WRAP_REACH; dr <= WRAP_WRAP_REACH; ++dr)
        for (int dc = -WRAP_WRAP_REACH; dc <= WRAP_WRAP_REACH; ++dc) {
            const BoardPosition p(at.row() + dr, at.col() + dc);
            if (!IsBoardPositionValidAndContainTile(p)) continue;
            Tile& tile = *GetCellByRowAndColumn(p.row(), p.col())->GetTile();
            if (tile.IsBomb() || !tile.IsExplodeInCombo()) continue; // the square spares bombs
            if (dr == 0 && dc == 0)
                tile.StartExplode(false, glm::vec3(0), false, false);
            else
                SetOff(tile);
        }
    co_await engine::WaitSeconds{BIG_EXPLOSION_SECONDS};
    if (SimplePool::Has(EXPLOSION_POOL))
        if (engine::GameObject* fx = SimplePool::Spawn(EXPLOSION_POOL, {centre.x, centre.y, EFFECT_DEPTH}, 90)) {
            if (Explosion* explosion = fx->GetComponent<Explosion>()) explosion->PlayBigExplosion();
            Despawn(*fx, EFFECT_SECONDS);
        }
    co_await engine::EndOfFrame{};
}

engine::Routine Board::ComboStripBomb(Cell& a, Cell& b) {
    return ComboSpecialsFromBomb(a, b, false);
}

engine::Routine Board::ComboWrappedBomb(Cell& a, Cell& b) {
    return ComboSpecialsFromBomb(a, b, true);
}

engine::Routine Board::ComboSpecialsFromBomb(Cell& a, Cell& b, bool wrapped) {
    Tile& pieceA = *a.GetTile();
    Tile& pieceB = *b.GetTile();
    Tile& bomb = pieceA.IsBomb() ? pieceA : pieceB;
    const Tile& special = pieceA.IsBomb() ? pieceB : pieceA;
    const int colour = special.Color();
    Cue(&SoundManager::PlayRainbowBomb);
    bomb.SetTile(TileType::COLOR, colour);
    const glm::vec3 from = bomb.Object().Position();
    std::vector<engine::Handle<Cell>> struck;
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c) {
            Cell* cell = GetCellByRowAndColumn(r, c);
            Tile* target = cell ? cell->GetTile() : nullptr;
            if (!target || !target->IsCandy() || target->Color() != colour || target->ExplodedThisRound()) continue;
            engine::GameObject* thunder = SpawnLightning(from, *target);
            const engine::Handle<engine::GameObject> bolt =
                thunder ? thunder->Self() : engine::Handle<engine::GameObject>{};
            GetWorld().StartRoutine(Object(), wrapped ? coTransformToWrappedDespawnThunder(bolt, *target)
                                                      : coTransformToStrippedDespawnThunder(bolt, *target));
            struck.push_back(engine::MakeHandle(*cell));
            co_await engine::WaitSeconds{TRANSFORM_STEP_SECONDS};
        }
    co_await engine::WaitSeconds{TRANSFORM_WAIT_SECONDS};
    for (const engine::Handle<Cell>& handle : struck) {
        Cell* cell = handle.Get();
        Tile* tile = cell ? cell->GetTile() : nullptr;
        if (!tile || tile->ExplodedThisRound()) continue; // taken by an earlier one's blast: no wait
        SetOff(*tile);
        co_await engine::WaitSeconds{TRANSFORM_STEP_SECONDS};
    }
    co_await engine::EndOfFrame{};
}

engine::Routine Board::coTransformToStrippedDespawnThunder(engine::Handle<engine::GameObject> thunder, Tile& tile) {
    return coTransformDespawnThunder(std::move(thunder), tile.CellOwner(), false);
}

engine::Routine Board::coTransformToWrappedDespawnThunder(engine::Handle<engine::GameObject> thunder, Tile& tile) {
    return coTransformDespawnThunder(std::move(thunder), tile.CellOwner(), true);
}

engine::Routine Board::coTransformDespawnThunder(engine::Handle<engine::GameObject> thunder, Cell* cell, bool wrapped) {
    // A piece on no cell is not turned; its bolt still goes back to its pool.
    const engine::Handle<Cell> at = cell ? engine::MakeHandle(*cell) : engine::Handle<Cell>{};
    const engine::Handle<Tile> piece =
        cell && cell->GetTile() ? engine::MakeHandle(*cell->GetTile()) : engine::Handle<Tile>{};
    co_await engine::WaitSeconds{TRANSFORM_SECONDS};
    if (engine::GameObject* bolt = thunder.Get(); bolt && bolt->ActiveSelf()) SimplePool::Despawn(*bolt);
    // The piece turns special only while it still stands where it was struck.
    Cell* still = at.Get();
    Tile* tile = piece.Get();
    if (!still || !tile || still->GetTile() != tile || tile->ExplodedThisRound()) co_return;
    const TileType kind = wrapped                                    ? TileType::WRAPPED
                          : GetWorld().GameRandom().Range(0, 2) == 0 ? TileType::VERTICAL
                                                                     : TileType::HORIZONAL;
    tile->SetTile(kind, tile->Color());
    tile->PlayComboApper();
    co_await engine::WaitSeconds{TRANSFORM_SECONDS};
    if (Cell* now = at.Get(); now && now->GetTile() == piece.Get() && !tile->ExplodedThisRound())
        tile->PlayWaitingExplode();
}

engine::Routine Board::ComboColorBomb(Cell& a, Cell& b) {
    Tile& pieceA = *a.GetTile();
    Tile& pieceB = *b.GetTile();
    Tile& bomb = pieceA.IsBomb() ? pieceA : pieceB;
    co_await StrikeColour(bomb, (pieceA.IsBomb() ? pieceB : pieceA).Color());
}

engine::Routine Board::ComboBombBomb(Cell& a, Cell& b) {
    a.GetTile()->SetTile(TileType::COLOR, 0);
    b.GetTile()->SetTile(TileType::COLOR, 0);
    Cue(&SoundManager::PlayRainbowBomb);
    const glm::vec3 from = b.Object().Position();
    const auto target = [](const Cell* cell) -> Tile* {
        Tile* tile = cell ? cell->GetTile() : nullptr;
        return tile && tile->IsCandy() && !tile->ExplodedThisRound() ? tile : nullptr;
    };
    bool owed = false; // a wait after each strike, paid before the next; none after the last
    for (int r = 0; r < m_Height; ++r)
        for (int c = 0; c < m_Width; ++c) {
            Cell* cell = GetCellByRowAndColumn(r, c);
            if (!target(cell)) continue;
            if (owed) {
                co_await engine::WaitSeconds{BOMB_BOMB_STEP_SECONDS};
                owed = false;
            }
            // Read again after the wait: the blasts so far may have taken the piece.
            if (Tile* piece = target(cell)) {
                StrikeWithLightning(from, *piece);
                owed = true;
            }
        }
}

} // namespace wc
