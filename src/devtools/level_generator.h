#pragma once
// The level generator: drafts a level from its plan and a seed, as a level record and the text of its drop-rule
// file. The draft is a function of plan, seed, attempt and moves alone, so a drafted level can be drawn again
// exactly, and a tuned one is the same board with other moves.
//
// A draft lays the board family's outline, the goal of the plan's mode (orders, cookie floors, fish under ice,
// fairies with their save zones, chickens with their grass and houses) and the features it shows, mirrored left to
// right where a board looks better for it: the world's own feature always, and on a mixed level up to two that
// earlier worlds brought in. The tuning may thin the obstacles of a level that came out too hard, or raise the goal
// of one that is over in a few moves.
#include "board/level_info.h"
#include "devtools/campaign_plan.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wc {

struct LevelDraft {
    LevelInfo info;
    std::string rule; // the drop-rule file's text
};

inline constexpr int DRAFT_MOVES = 60; // the allowance a draft is measured with before its moves are set
inline constexpr int MIN_MOVES = 8;
inline constexpr int MAX_MOVES = 60;

// What the tuning may turn on a draft besides its moves.
struct DraftKnobs {
    int attempt = 0;       // a new board for each attempt
    int thinning = 0;      // each step keeps 70 per cent of the obstacles
    int goalPercent = 100; // the goal counts, in per cent of the plan's
};

// The draft of the plan for the seed and knobs, with `moves` moves (DRAFT_MOVES when none).
LevelDraft DraftLevel(const LevelPlan& plan, std::uint64_t seed, const DraftKnobs& knobs = {},
                      std::optional<int> moves = {});
// Gives the goal the score fixer's star scores.
void SetStarScores(LevelTarget& target);
// Writes the draft as `folder`/NAME.json through the level document writer and `folder`/NAME_rule.txt; answers
// whether both were written, and why not in `problem`.
bool WriteDraft(const LevelDraft& draft, const std::string& name, const std::filesystem::path& folder,
                std::string* problem = nullptr);

} // namespace wc
