#pragma once
// The two written forms of the daily quests: the quest table the game ships, one quest a line, and the quest list
// kept in the settings store as a JSON array.
//
// A table line is words split at single spaces: the kind (its name, "CANDY", or its number, "0"), the target count,
// the reward in coins, for a candy quest its colour 0 to 5, and last the title, each underscore standing for a space
// ("CANDY 30 50 4 Red_candies"). Other kinds may put anything in the fourth place, since only the last word is read
// after the reward. A line with fewer words than that (four; five for candies), a count, reward or colour that is
// not a whole number, a kind outside CANDY to LEVEL or a colour outside the six is malformed and makes no quest.
//
// The stored list holds one object a quest whose members are the quest's fields by name; reading it back makes each
// entry's kind's class with its progress, reward, claimed flag and title, and skips entries of no kind.
#include "goals/quest.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

using QuestList = std::vector<std::unique_ptr<Quest>>;

// The quest of one table line; none for an empty or malformed line, with why in `problem` for a malformed one.
std::unique_ptr<Quest> QuestFromLine(std::string_view line, std::string* problem = nullptr);
// The quests of a whole table, in order: the text split at line feeds, one carriage return dropped from the end of
// each line; each malformed line is said in the log and skipped.
QuestList ReadQuestTable(std::string_view text);
// The list as the stored JSON array.
std::string QuestListToJson(const QuestList& quests);
// The quests of a stored JSON array, in order; a text that is not an array, or an entry that is not a quest, is said
// in the log and gives nothing.
QuestList QuestListFromJson(std::string_view json);

} // namespace wc
