#pragma once
// The developers' program's commands on the campaign's plan: "generate" drafts levels from their plans into a folder
// of loose level files, "plan" prints the plan. Each prints what it did on standard output, says what went wrong in
// one line of the log, and answers the program's exit status.
#include "devtools/level_generator.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wc {

// What "generate" drafts: the levels from first to last (the first alone when last is before it), of the event map
// or the main one, with the generator's seed, its knobs and a move allowance, into the folder `out`; in another mode
// than their plans' when `mode` is set (the world, its feature and its difficulty stay the plan's).
struct GenerateOptions {
    int first = 0;
    int last = 0;
    bool event = false;
    std::uint64_t seed = 1;
    DraftKnobs knobs;
    std::optional<int> moves;
    std::optional<LevelTargetType> mode;
    std::string out;
};

// Drafts the levels and prints a line for each: its name, mode, difficulty and win-rate band. Answers 2 for a level
// past the event map's last, 1 when a file cannot be written, else 0.
int RunGenerate(const GenerateOptions& options);
// Prints the campaign's plan, one line a level, main levels before event levels: name, world, mode, difficulty and
// win-rate band; answers 0.
int RunPlan();

} // namespace wc
