/*
 * Drafts levels from the campaign's plan, or prints that plan as a table. RunGenerate takes each
 * level through PlanLevel, DraftLevel and WriteDraft in turn and stops at the first failed write,
 * leaving the earlier drafts in place.
 */
#include "devtools/campaign_commands.h"

#include "core/global_config.h"
#include "devtools/campaign_plan.h"

#include <algorithm>
#include <iostream>
#include <spdlog/spdlog.h>

namespace wc {

int RunGenerate(const GenerateOptions& options) {
    const int last = std::max(options.first, options.last);
    // Tested before the loop, so a range that ends too far drafts nothing at all.
    if (options.event && last > GlobalConfig::EVENT_MAX_LEVEL) {
        spdlog::error("the event map holds {} levels", GlobalConfig::EVENT_MAX_LEVEL);
        return 2;
    }
    for (int level = options.first; level <= last; ++level) {
        LevelPlan plan = PlanLevel(level, options.event);
        if (options.mode) plan.mode = *options.mode;
        const LevelDraft draft = DraftLevel(plan, options.seed, options.knobs, options.moves);
        std::string problem;
        if (!WriteDraft(draft, plan.Name(), options.out, &problem)) {
            spdlog::error("{}", problem);
            return 1;
        }
        // Reached only once the draft is written. Rates are fractions: difficulty 0.5 gives about
        // 0.525 to 0.975, with a target of 0.645.
        std::cout << plan.Name() << ' ' << ModeWord(plan.mode) << " difficulty " << plan.difficulty << " wins "
                  << plan.MinWinRate() << ".." << plan.MaxWinRate() << " target " << plan.TargetWinRate() << '\n';
    }
    return 0;
}

int RunPlan() {
    // The fields must keep the order of the heading row below.
    const auto line = [](const LevelPlan& plan) {
        std::cout << plan.Name() << '\t' << plan.world << '\t' << ModeWord(plan.mode) << '\t' << plan.difficulty << '\t'
                  << plan.MinWinRate() << '\t' << plan.MaxWinRate() << '\t' << plan.TargetWinRate() << '\n';
    };
    std::cout << "level\tworld\tmode\tdifficulty\tleast win rate\tmost win rate\ttarget\n";
    for (int level = 1; level <= GlobalConfig::MAX_LEVEL; ++level)
        line(PlanLevel(level));
    // Event rows carry world 0 and an "ev_" name, which tells them from main levels of the same
    // number.
    for (int level = 1; level <= GlobalConfig::EVENT_MAX_LEVEL; ++level)
        line(PlanLevel(level, true));
    return 0;
}

} // namespace wc
