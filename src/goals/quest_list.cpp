/*
 * Turns quests into text and back in two formats: table lines split into words, and a JSON array.
 * Both readers end in MakeQuest, which is given the kind, target number and colour, and then fill
 * in the remaining fields on its result. A bad line or entry is dropped and reading goes on with
 * the next, while stored text that is not a JSON array yields an empty list. Nothing is kept
 * between calls.
 */
#include "goals/quest_list.h"

#include "engine/json_fields.h"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

WC_JSON_FIELDS(Quest, targetID, targetNumber, collected, color, reward, claimed, title)

namespace {

constexpr std::size_t KIND_WORD = 0, COUNT_WORD = 1, REWARD_WORD = 2, COLOUR_WORD = 3;
constexpr std::size_t FEWEST_WORDS = 4;       // kind, count, reward, title
constexpr std::size_t FEWEST_CANDY_WORDS = 5; // and the colour before the title

// Adjacent spaces are not merged: "a  b" gives "a", "" and "b", so a doubled space shifts the
// later words by one place. The result holds at least one word, and its views point into the text
// behind `line`, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    for (std::size_t from = 0;;) {
        const std::size_t space = line.find(' ', from);
        words.push_back(line.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from));
        if (space == std::string_view::npos) return words;
        from = space + 1;
    }
}

std::unique_ptr<Quest> Refuse(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return nullptr;
}

} // namespace

std::unique_ptr<Quest> QuestFromLine(std::string_view line, std::string* problem) {
    // Leaves `problem` untouched, and ReadQuestTable and AddQuestFromString rely on that to pass
    // over empty lines without a warning.
    if (line.empty()) return nullptr;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() < FEWEST_WORDS)
        return Refuse(problem, fmt::format("{} words, fewer than {}", words.size(), FEWEST_WORDS));
    const auto kind = QuestKindFromWord(words[KIND_WORD]);
    if (!kind) return Refuse(problem, fmt::format("no quest kind is named \"{}\"", words[KIND_WORD]));
    const auto count = QuestNumber(words[COUNT_WORD]);
    const auto reward = QuestNumber(words[REWARD_WORD]);
    if (!count || !reward) return Refuse(problem, "its count or reward is not a whole number");
    int colour = 0;
    if (*kind == QuestTargetID::CANDY) {
        // Four words pass the first check, but in "CANDY 30 50 Red" the fourth is the title, so it
        // must not be read as a colour.
        if (words.size() < FEWEST_CANDY_WORDS)
            return Refuse(problem,
                          fmt::format("a candy quest of {} words, fewer than {}", words.size(), FEWEST_CANDY_WORDS));
        const auto candy = QuestNumber(words[COLOUR_WORD]);
        if (!candy || *candy < 0 || *candy >= Quest::COLOUR_COUNT)
            return Refuse(problem, fmt::format("a candy colour \"{}\" outside 0 to {}", words[COLOUR_WORD],
                                               Quest::COLOUR_COUNT - 1));
        colour = *candy;
    }
    std::unique_ptr<Quest> quest = MakeQuest(*kind, *count, colour);
    quest->reward = *reward;
    quest->title = std::string(words.back());
    std::ranges::replace(quest->title, '_', ' ');
    return quest;
}

QuestList ReadQuestTable(std::string_view text) {
    QuestList quests;
    int number = 0;
    // `from` may equal the text's size, so text ending in a line feed yields one last empty line,
    // which makes no quest and no warning. When no line feed is left, `end` is the size and the
    // step to `end + 1` ends the loop.
    for (std::size_t from = 0; from <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        if (line.ends_with('\r')) line.remove_suffix(1);
        std::string problem;
        if (auto quest = QuestFromLine(line, &problem))
            quests.push_back(std::move(quest));
        else if (!problem.empty())
            spdlog::warn("quest table line {} is malformed and skipped: {}", number + 1, problem);
        from = end + 1;
    }
    return quests;
}

std::string QuestListToJson(const QuestList& quests) {
    // Starting from an explicit array makes an empty list come out as "[]" rather than "null",
    // which QuestListFromJson would turn down as not a list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& quest : quests) {
        nlohmann::ordered_json entry;
        to_json(entry, *quest);
        list.push_back(std::move(entry));
    }
    // A title is the table's text as it stands, which need not be UTF-8: such bytes are stored as replacement
    // characters rather than lose the whole list.
    return list.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

QuestList QuestListFromJson(std::string_view json) {
    QuestList quests;
    nlohmann::json list;
    try {
        list = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        spdlog::warn("the stored quest list is not JSON (at byte {}): no quests are read from it", e.byte);
        return quests;
    }
    if (!list.is_array()) {
        spdlog::warn("the stored quest list is not a list: no quests are read from it");
        return quests;
    }
    for (const nlohmann::json& entry : list) {
        // Read into a plain Quest first, because the kind that MakeQuest needs is itself one of
        // the stored fields. It is fresh for each entry, so nothing carries over from the one
        // before.
        Quest stored;
        try {
            entry.get_to(stored);
        } catch (const nlohmann::json::exception& e) {
            spdlog::warn("a stored quest is skipped: {}", e.what());
            continue;
        }
        std::unique_ptr<Quest> quest = MakeQuest(stored.targetID, stored.targetNumber, stored.color);
        if (!quest) continue; // a kind this game does not have
        quest->collected = stored.collected;
        quest->targetNumber = stored.targetNumber;
        quest->claimed = stored.claimed;
        quest->reward = stored.reward;
        quest->title = std::move(stored.title);
        quests.push_back(std::move(quest));
    }
    return quests;
}

} // namespace wc
