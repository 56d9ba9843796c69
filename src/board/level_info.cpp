/*
 * Turns level documents into LevelInfo records and back, and checks and readies those records.
 * Text from a file or from the game manager's maps meets in LoadFromJson, which parses it and
 * hands out a record only if Problem finds nothing against it. Writing goes the other way through
 * ToJson, without that check. Loading leaves the stored goal counts alone, so PrepareForPlay is a
 * separate step, run once the lists and grids are filled.
 */
#include "board/level_info.h"

#include "core/game_manager.h"
#include "engine/json_fields.h"

#include <algorithm>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <spdlog/spdlog.h>

namespace wc {

WC_JSON_FIELDS(LevelTarget, m_TargetType, m_TypeNeed, m_Quantity, m_Fairies, m_IceCream, m_Cookie, m_Moves, m_Star1,
               m_Star2, m_Star3)
WC_JSON_FIELDS(FishInfo, col, row, width, height)
WC_JSON_FIELDS(WayInfo, col, row, id, isout, visible)
WC_JSON_FIELDS(SpawnerInfo, col, row, id)
WC_JSON_FIELDS(SaveZoneInfo, col, row, id)
WC_JSON_FIELDS(ConvayorInfo, col, row, prev, next)
WC_JSON_FIELDS(StartBoostInfo, col, row, type, direction)
WC_JSON_FIELDS(LevelInfo, m_ID, m_Width, m_Height, m_CellType, m_TileType, m_UpperTileType, m_TileColor, m_LevelTarget,
               m_FishLish, m_WayList, m_SpawnerList, m_ConvayorLIst, m_SaveZoneList, m_StartBoostList)

std::optional<LevelInfo> LevelInfo::LoadFromJson(std::string_view json, std::string* problem) {
    const auto refuse = [problem](std::string why) -> std::optional<LevelInfo> {
        if (problem) *problem = std::move(why);
        return std::nullopt;
    };
    LevelInfo level;
    try {
        nlohmann::json::parse(json).get_to(level);
    } catch (const nlohmann::json::parse_error& e) {
        // This handler has to come first: parse_error derives from the exception type caught
        // below, which is left with well-formed JSON of the wrong shape, such as text where a
        // number belongs.
        return refuse(fmt::format("not valid JSON (at byte {})", e.byte));
    } catch (const nlohmann::json::exception& e) {
        return refuse(fmt::format("not a level document ({})", e.what()));
    }
    // Parsing alone does not make a board. The document {} leaves the defaults, 9 by 9 with empty
    // grids, and is refused here because m_CellType holds 0 entries for 81 cells.
    if (auto why = level.Problem()) return refuse(std::move(*why));
    return level;
}

std::optional<LevelInfo> LevelInfo::Load(const std::filesystem::path& file, std::string* problem) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (problem) *problem = "cannot be read";
        return std::nullopt;
    }
    // An empty file gives an empty text, which the parser then refuses as invalid JSON.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return LoadFromJson(text, problem);
}

std::optional<LevelInfo> LevelInfo::GetLevelInfo(int level) {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return std::nullopt;
    const auto text = manager->GetMap(std::to_string(level));
    if (!text) return std::nullopt;
    std::string problem;
    auto info = LoadFromJson(*text, &problem);
    // Only a broken document is logged; a missing manager or map returns quietly above.
    if (!info) spdlog::warn("level {}: {}", level, problem);
    return info;
}

std::string LevelInfo::ToJson() const {
    // The ordered variant keeps members as they were inserted, where plain json would sort them by
    // key.
    return nlohmann::ordered_json(*this).dump();
}

bool LevelInfo::SaveToJson(const std::filesystem::path& file) const {
    // The text is complete before the file is opened, because opening it discards the old content.
    const std::string text = ToJson();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    // Closing flushes the buffer, so the one test below catches a failed open, write or flush.
    out.close();
    if (!out) {
        spdlog::error("could not write the level to {}", file.string());
        return false;
    }
    return true;
}

std::optional<std::string> LevelInfo::Problem() const {
    if (m_Width < 1 || m_Width > MAX_SIDE || m_Height < 1 || m_Height > MAX_SIDE)
        return fmt::format("a board of {} by {} cells (each side must be 1 to {})", m_Width, m_Height, MAX_SIDE);
    // The sides are known to be 1 to 9 here, so the casts cannot wrap a negative number and the
    // product is at most 81.
    const std::size_t cells = std::size_t(m_Width) * std::size_t(m_Height);
    const auto shortGrid = [&](std::string_view name, std::size_t size) -> std::optional<std::string> {
        // A longer grid passes: a 3 by 4 board needs 12 entries and accepts 15, though the value
        // checks below still cover the extra 3.
        if (size >= cells) return std::nullopt;
        return fmt::format("{} holds {} entries for {} cells", name, size, cells);
    };
    if (auto why = shortGrid("m_CellType", m_CellType.size())) return why;
    if (auto why = shortGrid("m_TileType", m_TileType.size())) return why;
    if (auto why = shortGrid("m_UpperTileType", m_UpperTileType.size())) return why;
    if (auto why = shortGrid("m_TileColor", m_TileColor.size())) return why;
    // Every value of a grid must be one of its enumeration's, or the board would build what it has no rule for.
    const auto outside = [](std::string_view name, const auto& grid, int lowest,
                            int highest) -> std::optional<std::string> {
        const auto bad = std::ranges::find_if(grid, [&](auto v) { return int(v) < lowest || int(v) > highest; });
        if (bad == grid.end()) return std::nullopt;
        return fmt::format("{} holds {} (its values are {} to {})", name, int(*bad), lowest, highest);
    };
    if (auto why = outside("m_CellType", m_CellType, 0, CELL_TYPE_COUNT - 1)) return why;
    if (auto why = outside("m_TileType", m_TileType, TILE_TYPE_FIRST, TILE_TYPE_LAST)) return why;
    if (auto why = outside("m_UpperTileType", m_UpperTileType, 0, UPPER_TILE_TYPE_COUNT - 1)) return why;
    return std::nullopt;
}

int CountCookie(const LevelInfo& level) {
    return int(std::ranges::count_if(
        level.m_CellType, [](CellType t) { return t == CellType::CELL_COOKIE || t == CellType::CELL_COOKIE1; }));
}

void LevelInfo::PrepareForPlay() {
    // Each fish counts once whatever its size, so one of 2 by 3 cells adds 1. Both counts replace
    // the stored ones, and a repeated call gives the same result.
    m_LevelTarget.m_IceCream = int(m_FishLish.size());
    m_LevelTarget.m_Cookie = CountCookie(*this);
}

} // namespace wc
