#pragma once
// What each piece kind is: every rule asks a piece through these (a piece's own predicates forward to them).
#include "board/tile_type.h"

#include <initializer_list>

namespace wc::tile_kinds {

constexpr bool In(TileType t, std::initializer_list<TileType> kinds) {
    for (const TileType k : kinds)
        if (k == t) return true;
    return false;
}

using enum TileType;

// Found in formations.
constexpr bool IsMatchable(TileType t) {
    return In(t, {COLOR, VERTICAL, HORIZONAL, WRAPPED, CHOCOLATE_BALL});
}
// A cake: plain or special, not a bomb.
constexpr bool IsCandy(TileType t) {
    return In(t, {COLOR, VERTICAL, HORIZONAL, WRAPPED});
}
constexpr bool IsReplaceAbleByCandyBag(TileType t) {
    return IsCandy(t);
}
constexpr bool IsStripped(TileType t) {
    return In(t, {VERTICAL, HORIZONAL});
}
// Falls and can be swapped.
constexpr bool IsMoveable(TileType t) {
    return In(t, {COLOR, VERTICAL, HORIZONAL, WRAPPED, BOMB, NUTELLA, BUTTERFLY, CREAMCAKE_1, CREAMCAKE_2, CREAMCAKE_3,
                  CANDYBAG, CHESIRE, CHOCOLATE_BALL, FAIRY, GIFT_BOX});
}
// Destroyed by blasts and sweeps.
constexpr bool IsExplodeInCombo(TileType t) {
    return In(t, {COLOR, VERTICAL, HORIZONAL, WRAPPED, BOMB, NUTELLA, JELLY_SPLASH, ICE_CUBE1, ICE_CUBE2, ICE_CUBE3,
                  ICE_CUBE4, JAM, CREAMCAKE_1, CREAMCAKE_2, CREAMCAKE_3, SPIDER, CHOCOLATE_BALL, GIFT_BOX});
}
// Hit by a neighbouring explosion.
constexpr bool IsExplodeByNearby(TileType t) {
    return In(t, {JELLY_SPLASH, ICE_CUBE1, ICE_CUBE2, ICE_CUBE3, ICE_CUBE4, JAM, CREAMCAKE_1, CREAMCAKE_2, CREAMCAKE_3,
                  SPIDER, GIFT_BOX});
}
// Hits its neighbours when it explodes.
constexpr bool CanCauseNearbyExplode(TileType t) {
    return In(t, {COLOR, VERTICAL, HORIZONAL, WRAPPED, BOMB, NUTELLA, CHOCOLATE_BALL});
}
// Its explosion also hits its cell's floor.
constexpr bool CauseCellExplode(TileType t) {
    return In(
        t, {COLOR, VERTICAL, HORIZONAL, WRAPPED, BOMB, NUTELLA, CREAMCAKE_3, CANDYBAG, CHESIRE, CHOCOLATE_BALL, FAIRY});
}
// Jam may take its cell.
constexpr bool IsAffectedBySpider(TileType t) {
    return In(t, {COLOR, VERTICAL, HORIZONAL, WRAPPED, CHOCOLATE_BALL, CREAMCAKE_1, CREAMCAKE_2, CREAMCAKE_3});
}
constexpr bool IsAffectedByBoost(TileType t) {
    return !In(t, {CHESIRE, SPIDER, FAIRY, CHICKEN, CHICKEN_TARGET});
}
constexpr bool IsShufferAble(TileType t) {
    return t == COLOR;
}

} // namespace wc::tile_kinds
