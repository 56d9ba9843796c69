#pragma once
// The score fixer: a batch tool of the level editor that recomputes the three star scores of every main level from
// its goals and writes every level file again, in the form the game ships.
//
// A level's goals are worth a base score: each order piece, freed fish, collected cookie and freed fairy what the
// score table pays for it, and nothing for a chicken run. One star takes the base, two stars twice it and three
// stars five times it. The fixer reads the levels as the game reads them (loose files before the archive, through
// the run's game manager) and overwrites the star scores typed by hand without asking; a level that the archive
// lacks or cannot read is skipped, and its file is left as it is.
#include "board/level_info.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wc {

struct StarScores {
    int star1 = 0, star2 = 0, star3 = 0;
    bool operator==(const StarScores&) const = default;
};

// What one run of the fixer did.
struct FixScoreReport {
    int written = 0;                // level files written
    std::vector<int> changedLevels; // the levels whose star scores it changed, in level order
};

// The star scores that a level's goals earn (see above); huge counts saturate at the largest int.
StarScores FixedStarScores(const LevelTarget& target);

// Gives every main level (1 to the last) of the run's game manager the star scores of its goals and writes it to
// `levelFolder` as "N.json". None when there is no game manager or a file cannot be written, with why in `problem`;
// the files written before that stay.
std::optional<FixScoreReport> FixScore(const std::filesystem::path& levelFolder, std::string* problem = nullptr);

} // namespace wc
