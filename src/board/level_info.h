#pragma once
// One level's complete description: the board's size, four grids (floor, piece kind, piece colour, lock layer), the
// goal and the fixtures, and its JSON document.
//
// The document maps the fields below by name, in declaration order, with no whitespace; its misspelled keys
// ("m_FishLish", "m_ConvayorLIst") are the format's own and stay. Grids run row by row from the top row, each row
// from the left column: the cell at row r, column c is entry c + r * m_Width. Reading skips members that name no
// field and keeps the default of a field with no member.
//
// A level document is outside input: a text that is not such a document, or whose board is not one the game can
// build (a side outside 1 to 9, a grid shorter than the board, a floor, piece kind or lock layer outside its
// enumeration), is refused whole, so that nobody ever builds half of a broken level.
#include "board/cell_types.h"
#include "board/tile_type.h"
#include "goals/goal_types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

struct LevelTarget {
    LevelTargetType m_TargetType = LevelTargetType::ORDER;
    std::vector<int> m_TypeNeed; // ORDER: the order kinds, in serving order
    std::vector<int> m_Quantity; // ORDER: the count of each, parallel to m_TypeNeed
    int m_Fairies = 0;           // BOSS and CHICKEN_RUN: the goal count
    int m_IceCream = 0;          // fish to free; set from the fish list when the level is prepared for play
    int m_Cookie = 0;            // cookies to collect; set from the cookie floors when prepared for play
    int m_Moves = 0;
    int m_Star1 = 0;
    int m_Star2 = 0;
    int m_Star3 = 0;
    bool operator==(const LevelTarget&) const = default;
};

// A fish covering width by height cells whose top-left cell is (row, col).
struct FishInfo {
    int col = 0, row = 0, width = 0, height = 0;
    bool operator==(const FishInfo&) const = default;
};
// One end of a portal: the exit (isout) and the entrance of one id form a pair; an invisible one still works.
struct WayInfo {
    int col = 0, row = 0, id = 0;
    bool isout = false, visible = false;
    bool operator==(const WayInfo&) const = default;
};
// A cell where new pieces enter; its id picks its drop rule.
struct SpawnerInfo {
    int col = 0, row = 0, id = 0;
    bool operator==(const SpawnerInfo&) const = default;
};
// A cell where a falling fairy leaves the board; id is always 0.
struct SaveZoneInfo {
    int col = 0, row = 0, id = 0;
    bool operator==(const SaveZoneInfo&) const = default;
};
// A conveyor cell: the directions it takes pieces from and passes them to (1 left, 2 up, 3 right, 4 down).
struct ConvayorInfo {
    int col = 0, row = 0, prev = 0, next = 0;
    bool operator==(const ConvayorInfo&) const = default;
};
// The editor's marker of a pre-placed boost: type 1 to 3, direction 0 left, 1 up, 2 right, 3 down.
struct StartBoostInfo {
    int col = 0, row = 0, type = 0, direction = 0;
    bool operator==(const StartBoostInfo&) const = default;
};

struct LevelInfo {
    static constexpr int MAX_SIDE = 9;

    int m_ID = 1; // as stored; levels are addressed by asset name
    int m_Width = 9;
    int m_Height = 9;
    std::vector<CellType> m_CellType;
    std::vector<TileType> m_TileType;
    std::vector<UpperTileType> m_UpperTileType;
    std::vector<int> m_TileColor;
    LevelTarget m_LevelTarget;
    std::vector<FishInfo> m_FishLish;
    std::vector<WayInfo> m_WayList;
    std::vector<SpawnerInfo> m_SpawnerList;
    std::vector<ConvayorInfo> m_ConvayorLIst;
    std::vector<SaveZoneInfo> m_SaveZoneList;
    std::vector<StartBoostInfo> m_StartBoostList;

    bool operator==(const LevelInfo&) const = default;

    // Parses a level document; none, with the reason in `problem`, for a text that is not one or a board the game
    // cannot build.
    static std::optional<LevelInfo> LoadFromJson(std::string_view json, std::string* problem = nullptr);
    // Reads a whole file and parses it as above; none also when the file cannot be read.
    static std::optional<LevelInfo> Load(const std::filesystem::path& file, std::string* problem = nullptr);
    // The main level n from the level archive of the run's game manager, with its stored goal counts as they are;
    // none when there is no manager, the archive has no such level or it is broken.
    static std::optional<LevelInfo> GetLevelInfo(int level);

    // The document: members in declaration order, no whitespace.
    std::string ToJson() const;
    // Writes the document to the file, replacing its content; answers whether it was written whole.
    bool SaveToJson(const std::filesystem::path& file) const;
    bool Save(const std::filesystem::path& file) const { return SaveToJson(file); }

    // What keeps this record from being a board the game can build, or none.
    std::optional<std::string> Problem() const;
    // Readies a loaded level for play: the fish and cookie goals count what the board holds.
    void PrepareForPlay();
    // The entry of the cell at (row, col) in a grid.
    int Index(int row, int col) const { return col + row * m_Width; }
};

// The cookie floors of a level: cells of CELL_COOKIE or CELL_COOKIE1.
int CountCookie(const LevelInfo& level);

} // namespace wc
