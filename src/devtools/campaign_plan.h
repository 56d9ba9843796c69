#pragma once
// The campaign's plan: for every main and event level, the world it lies in, its mode, the board family, the colours
// that drop, the features it shows and how hard it is meant to be. The level generator drafts a level from its plan
// and a seed, and the tuning sets its moves so that the scripted player wins it as often as its band says.
//
// In the hand-drawn worlds 1 to 5 each kind comes in on a tutorial pair of its own, several to a world; from world 6
// on, a world's first two levels are the tutorial pair of the world's own feature, on a calm board, and the rest mix
// it with what earlier worlds brought in. Difficulty rises world by world and, inside a world, towards its last level,
// with breathers at its fifth and tenth levels.
#include "goals/goal_types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wc {

// What stands on a board besides plain pieces; a plan holds a set of them.
enum class Feature : std::uint32_t {
    NONE = 0,
    LOCKS = 1u << 0,            // wire locks over pieces
    ICE_CUBES = 1u << 1,        // ice blocks of one to four layers
    JAM = 1u << 2,              // jam blockers that spread
    SPIDERS = 1u << 3,          // spiders that seed jam
    CREAM_CAKES = 1u << 4,      // three-layer cream cakes
    GIFT_BOXES = 1u << 5,       // hopping gift boxes
    CHESHIRE = 1u << 6,         // a Cheshire with her countdown
    BUTTERFLIES = 1u << 7,      // butterflies that stripe pieces
    CANDY_BAGS = 1u << 8,       // candy bags that fill their diagonals
    CHOCOLATE = 1u << 9,        // chocolate pieces, balls and floors
    JELLY_FOUNTAINS = 1u << 10, // jelly fountains
    PORTALS = 1u << 11,         // a board split by a gap that portals bridge
    CONVEYORS = 1u << 12,       // a conveyor ring
    COLOUR_CELLS = 1u << 13,    // colour-changing cells
    SPECIALS = 1u << 14,        // striped and wrapped pieces on the start board
    ICE_FLOORS = 1u << 15,      // ice floors of one to three layers
};
constexpr Feature operator|(Feature a, Feature b) {
    return Feature(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool Has(Feature set, Feature one) {
    return (std::uint32_t(set) & std::uint32_t(one)) != 0;
}
inline constexpr int FEATURE_COUNT = 16;

// The outline families of the boards; each world keeps to one or two.
enum class BoardFamily : int { FULL, OCTAGON, DIAMOND, TOWERS, BOWL, NARROW, SPLIT, STEPS, COUNT };

inline constexpr int WORLD_SIZE = 15;          // levels a world of the main map holds
inline constexpr int FIRST_DRAFTED_LEVEL = 72; // main levels before this one were drawn by hand, but for 10, 22 and 37
inline constexpr int FIRST_DRAFTED_EVENT = 8;  // likewise on the event map

struct LevelPlan {
    int level = 1;
    bool event = false;
    int world = 1;        // 1 to 42; the event map counts as world 0
    int indexInWorld = 1; // 1 to 15
    LevelTargetType mode = LevelTargetType::ORDER;
    BoardFamily family = BoardFamily::FULL;
    std::string colours; // the drop letters of the level's plain colours, e.g. "BOPGR"
    Feature features = Feature::NONE;
    Feature featured = Feature::NONE; // the world's own feature, the subject of its tutorial pair
    bool tutorial = false;            // one of a tutorial pair: in worlds from 6 on, the world's first two levels
    std::string_view lesson;          // in worlds 1 to 5, the kind a tutorial level teaches
    bool breather = false;            // a rest between harder levels
    float difficulty = 0;             // 0 (the easiest) to 1 (the hardest)

    // The least share of runs that the scripted player must win within the level's moves.
    float MinWinRate() const;
    // The most share of runs it may win: harder levels must not be walkovers.
    float MaxWinRate() const;
    // The share of runs the tuning aims at, between the two.
    float TargetWinRate() const;
    // The asset name: "12" or "ev_3".
    std::string Name() const;
};

// The plan of main level `level` (1 to 625) or event level `level` (1 to 8).
LevelPlan PlanLevel(int level, bool event = false);
// The name of a world's theme, shown in the plan document.
std::string_view WorldName(int world);
// The name of a mode as the level mode list writes it.
std::string_view ModeWord(LevelTargetType mode);
// The mode of that name, or none for a word that names no mode.
std::optional<LevelTargetType> ModeFromWord(std::string_view word);
// The names of the five modes, in the order of their numbers.
inline constexpr std::array<std::string_view, 5> MODE_WORDS{"ORDER", "ICE_CREAM", "COOKIE", "BOSS", "CHICKEN_RUN"};
// The name of a feature for the plan document and the generator's log.
std::string_view FeatureName(Feature feature);

} // namespace wc
