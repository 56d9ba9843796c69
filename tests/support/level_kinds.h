#pragma once
// The kinds a player learns that a shipped level shows: its mode's own pieces and every floor, lock, fixture, hazard
// and special piece on its board or in its drops, by the names the campaign's plan teaches them under. Layers of one
// kind count as that kind.
#include "board/drop_rule.h"
#include "board/level_info.h"
#include "tests/support/read_whole.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace wc::testing {

// Whether a spawner of the level's board drops cream cakes by a rule of its own.
inline bool HasCakeSpawner(const LevelInfo& level, const DropRule& rule) {
    const int cake = Rule::StringToID("C");
    return std::ranges::any_of(rule.m_SpawnerRules, [&](const SpawnerRule& spawner) {
        const bool drops = std::ranges::find(spawner.m_Rule.m_ID, cake) != spawner.m_Rule.m_ID.end();
        const bool onBoard =
            std::ranges::any_of(level.m_SpawnerList, [&](const auto& s) { return s.id == spawner.m_SpawnerID; });
        return drops && onBoard;
    });
}

// The kinds the level shows.
inline std::set<std::string> KindsShown(const LevelInfo& level, const DropRule& rule) {
    const auto tiles = [&](std::initializer_list<TileType> any) {
        return std::ranges::any_of(any, [&](TileType t) { return std::ranges::count(level.m_TileType, t) > 0; });
    };
    const auto floors = [&](std::initializer_list<CellType> any) {
        return std::ranges::any_of(any, [&](CellType c) { return std::ranges::count(level.m_CellType, c) > 0; });
    };
    const auto drops = [&](std::string_view letter) {
        const int id = Rule::StringToID(letter);
        return rule.m_Rule && std::ranges::find(rule.m_Rule->m_ID, id) != rule.m_Rule->m_ID.end();
    };
    const auto locks = [&](UpperTileType lock) { return std::ranges::count(level.m_UpperTileType, lock) > 0; };
    const LevelTargetType mode = level.m_LevelTarget.m_TargetType;
    const std::map<std::string, bool> shown{
        {"special pieces", tiles({TileType::VERTICAL, TileType::HORIZONAL, TileType::WRAPPED, TileType::BOMB})},
        {"locks", locks(UpperTileType::WIRE_LOCK)},
        {"fish under ice",
         mode == LevelTargetType::ICE_CREAM || floors({CellType::CELL_ICE1, CellType::CELL_ICE2, CellType::CELL_ICE3})},
        {"cookies", mode == LevelTargetType::COOKIE || floors({CellType::CELL_COOKIE, CellType::CELL_COOKIE1})},
        {"portals", !level.m_WayList.empty()},
        {"jam", tiles({TileType::JAM})},
        {"spiders", tiles({TileType::SPIDER})},
        {"cream cakes", tiles({TileType::CREAMCAKE_1, TileType::CREAMCAKE_2, TileType::CREAMCAKE_3}) || drops("C")},
        {"ice cubes", tiles({TileType::ICE_CUBE1, TileType::ICE_CUBE2, TileType::ICE_CUBE3, TileType::ICE_CUBE4})},
        {"gift boxes", tiles({TileType::GIFT_BOX})},
        {"cake spawners", HasCakeSpawner(level, rule)},
        {"chickens", mode == LevelTargetType::CHICKEN_RUN},
        {"fairies", mode == LevelTargetType::BOSS},
        {"jelly floors", floors({CellType::CELL_GREEN_JELLY, CellType::CELL_RED_JELLY})},
        {"conveyors", !level.m_ConvayorLIst.empty()},
        {"the Cheshire", tiles({TileType::CHESIRE})},
        {"jelly fountains", tiles({TileType::JELLY_SPLASH})},
        {"chocolate",
         tiles({TileType::NUTELLA, TileType::CHOCOLATE_BALL}) || floors({CellType::CELL_NUTELLA}) || drops("N")},
        {"chocolate locks", locks(UpperTileType::NUTELLA_LOCK)},
        {"butterflies", tiles({TileType::BUTTERFLY})},
        {"candy bags", tiles({TileType::CANDYBAG})},
        {"colour cells", floors({CellType::CELL_RANDOM})},
    };
    std::set<std::string> kinds;
    for (const auto& [kind, is] : shown)
        if (is) kinds.insert(kind);
    return kinds;
}

// The kinds shipped main level `level` of the archive in `folder` shows; empty when it cannot be read.
inline std::set<std::string> ShippedKinds(const std::filesystem::path& folder, int level) {
    const auto info = LevelInfo::LoadFromJson(ReadWhole(folder / fmt::format("{}.json", level)));
    if (!info) return {};
    DropRule rule;
    rule.Read(ReadWhole(folder / fmt::format("{}_rule.txt", level)));
    return KindsShown(*info, rule);
}

} // namespace wc::testing
