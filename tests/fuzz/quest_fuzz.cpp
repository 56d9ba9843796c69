// The quest table ships with the game and anyone may edit it: any text must read without a crash, every quest it
// makes must be one the game can show and count, and the stored list of those quests must read back the same.
#include "goals/quest_list.h"

#include <cstddef>
#include <cstdint>
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>

namespace {

bool Sound(const wc::Quest& quest) {
    const int kind = int(quest.targetID);
    const bool colourOk =
        quest.targetID != wc::QuestTargetID::CANDY || (quest.color >= 0 && quest.color < wc::Quest::COLOUR_COUNT);
    return kind >= 0 && kind < wc::Quest::KIND_COUNT && colourOk && quest.collected == 0 && !quest.claimed &&
           quest.title.find('_') == std::string::npos && !quest.GetDescription().empty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    spdlog::set_level(spdlog::level::off); // a warning for each bad line is right, and only noise here
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const wc::QuestList quests = wc::ReadQuestTable(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const auto& quest : quests) {
        if (!Sound(*quest)) __builtin_trap();
        // Every notification reaches a quest of any target without breaking its bounds.
        for (int kind = 0; kind < wc::Quest::KIND_COUNT; ++kind)
            quest->onNotify(wc::QuestTargetID(kind), std::to_string(quest->color));
        quest->OnCollect(-1);
        if (quest->collected < 0 && quest->targetNumber >= 0) __builtin_trap();
    }
    const std::string stored = wc::QuestListToJson(quests);
    const wc::QuestList loaded = wc::QuestListFromJson(stored);
    if (wc::QuestListToJson(loaded) != stored) __builtin_trap();
    return 0;
}
