#include "board/drop_rule.h"

#include "core/game_manager.h"
#include "engine/random.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <spdlog/spdlog.h>
#include <utility>

namespace wc {

namespace {

constexpr int DRAW_RANGE = 100;
constexpr std::array<std::pair<std::string_view, int>, 8> LETTERS = {
    {{"B", 0}, {"O", 1}, {"P", 2}, {"G", 3}, {"R", 4}, {"Y", 5}, {"C", 6}, {"N", 7}}};
constexpr int CREAMCAKE_ID = 6, CHOCOLATE_BALL_ID = 7;

// The words of a value, split at spaces (runs of spaces count as one).
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = std::min(text.find(' ', from), text.size());
        if (at > from) words.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    return words;
}

std::optional<int> Number(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// A weight as written: none when the word is no number at all, else its value, or the largest value when it is a
// number too long for any integer.
std::optional<long long> Weight(std::string_view word) {
    long long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (end != word.data() + word.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) return std::numeric_limits<long long>::max();
    if (error != std::errc{}) return std::nullopt;
    return value;
}

// Leaves the reason a rule value is broken in `problem`, and answers none.
std::optional<Rule> Broken(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return std::nullopt;
}

struct Line {
    std::string_view key, value;
    bool hasValue = false;
};

// "KEY=VALUE=..." into its key and the part between the first and the second "=".
Line Split(std::string_view line) {
    const std::size_t first = line.find('=');
    if (first == std::string_view::npos) return {line, {}, false};
    const std::string_view rest = line.substr(first + 1);
    return {line.substr(0, first), rest.substr(0, rest.find('=')), true};
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from <= text.size()) {
        const std::size_t at = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, at - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = at + 1;
    }
    return lines;
}

} // namespace

int Rule::StringToID(std::string_view letter) {
    for (const auto& [name, id] : LETTERS)
        if (name == letter) return id;
    return -1;
}

std::optional<Rule> Rule::FromString(std::string_view text, std::string* problem) {
    const std::vector<std::string_view> words = Words(text);
    Rule rule;
    if (!words.empty() && words.front() == "EQUAL") {
        for (std::size_t i = 1; i < words.size(); ++i)
            if (const int id = StringToID(words[i]); id >= 0) rule.m_ID.push_back(id);
        const int n = int(rule.m_ID.size());
        if (n == 0) return Broken(problem, "an EQUAL with no letter to share the hundred among");
        for (int i = 0; i < n; ++i)
            rule.m_Percentage.push_back(i < n - 1 ? DRAW_RANGE / n : DRAW_RANGE - (n - 1) * (DRAW_RANGE / n));
        return rule;
    }
    // Pairs of a letter and its weight; a last letter without its weight is passed over, and so is a pair whose
    // letter is outside the table or whose weight is no number. A weight that is a number must be one a piece can
    // be drawn by: a rule whose entries could never be drawn would drop the preset piece every time.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        const int id = StringToID(words[i]);
        const auto weight = Weight(words[i + 1]);
        if (id < 0 || !weight) continue;
        if (*weight < 1 || *weight > std::numeric_limits<int>::max())
            return Broken(problem, fmt::format("the weight {} of {} (weights are 1 to {})", words[i + 1], words[i],
                                               std::numeric_limits<int>::max()));
        rule.m_ID.push_back(id);
        rule.m_Percentage.push_back(int(*weight));
    }
    if (rule.m_ID.empty()) return Broken(problem, "no letter with a weight");
    return rule;
}

Rule Rule::GetDefaultRule() {
    return {{0, 1, 2, 3, 4, 5}, {16, 16, 16, 16, 16, 20}};
}

void Rule::GetDropTile(TileType& kind, int& colour, engine::Random& random) const {
    GetDropTileAt(random.Range(0, DRAW_RANGE), kind, colour);
}

void Rule::GetDropTileAt(int r, TileType& kind, int& colour) const {
    std::int64_t sum = 0; // many weights near the largest int add up past it
    for (std::size_t i = 0; i < m_ID.size() && i < m_Percentage.size(); ++i) {
        sum += m_Percentage[i];
        if (sum < r) continue;
        const int id = m_ID[i];
        if (id == CREAMCAKE_ID) {
            kind = TileType::CREAMCAKE_3;
            colour = 0;
        } else if (id == CHOCOLATE_BALL_ID) {
            kind = TileType::CHOCOLATE_BALL;
            colour = 0;
        } else {
            kind = TileType::COLOR;
            colour = id;
        }
        return;
    }
}

void DropRule::LoadLevelRule(int level, bool event) {
    const std::string name = (event ? "ev_" : "") + std::to_string(level) + "_rule";
    const GameManager* manager = GameManager::Instance();
    LoadChallengeRule(manager ? manager->GetMap(name) : std::nullopt, event);
}

void DropRule::LoadChallengeRule(const std::optional<std::string>& text, bool /*event*/) {
    if (!text) {
        m_Rule = Rule::GetDefaultRule();
        return;
    }
    Read(*text);
}

void DropRule::Read(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    // One line in the log for each line of the file that is ignored, with its number from 1.
    const auto ignore = [&lines](std::size_t i, std::string_view why) {
        spdlog::warn("drop rules, line {} \"{}\": {}; the line is ignored", i + 1, lines[i], why);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = Split(lines[i]);
        if (!line.hasValue) continue;
        std::string problem;
        if (line.key == "RULE") {
            if (auto rule = Rule::FromString(line.value, &problem))
                m_Rule = std::move(*rule);
            else
                ignore(i, problem);
        } else if (line.key == "SPAWNER") {
            if (i + 1 >= lines.size()) { // a spawner with no rule line after it
                ignore(i, "no rule line follows");
                break;
            }
            const Line next = Split(lines[++i]);
            const auto id = Number(line.value);
            if (!id) {
                ignore(i - 1, "the spawner's id is not a whole number");
                continue;
            }
            if (!next.hasValue) {
                ignore(i, "the spawner's rule line has no value");
                continue;
            }
            if (auto rule = Rule::FromString(next.value, &problem))
                m_SpawnerRules.push_back({*id, std::move(*rule)});
            else
                ignore(i, problem);
        } else if (line.key == "BOARD") {
            // Only colours can be start colours: a line that names none would leave the random pieces uncoloured.
            BoardRule board;
            for (const std::string_view word : Words(line.value))
                if (const int id = Rule::StringToID(word); id >= 0 && id < COLOUR_COUNT) board.m_ID.push_back(id);
            if (board.m_ID.empty()) {
                ignore(i, "it names no colour");
                continue;
            }
            m_BoardRule = std::move(board);
        } else if (line.key == "FAIRY") {
            const std::vector<std::string_view> words = Words(line.value);
            const auto most = words.empty() ? std::nullopt : Number(words.front());
            if (!most) {
                ignore(i, "the most fairies at once is not a whole number");
                continue;
            }
            FairyRule fairy{*most, {}};
            for (std::size_t w = 1; w < words.size(); ++w)
                if (const auto turn = Number(words[w])) fairy.m_Turn.push_back(*turn);
            m_FairyRule = std::move(fairy);
        }
    }
}

void DropRule::GetDropTileByRule(TileType& kind, int& colour, int spawnerId, bool fairyExclusion, int fairiesOnBoard,
                                 int currentMove, engine::Random& random) {
    if (m_FairyRule && !m_FairyRule->m_Turn.empty() && !fairyExclusion) {
        if (fairiesOnBoard < m_FairyRule->m_MaxFairy &&
            (fairiesOnBoard == 0 || currentMove >= m_FairyRule->m_Turn.front())) {
            m_FairyRule->m_Turn.erase(m_FairyRule->m_Turn.begin());
            kind = TileType::FAIRY;
            return;
        }
    }
    for (const SpawnerRule& spawner : m_SpawnerRules)
        if (spawner.m_SpawnerID == spawnerId) {
            spawner.m_Rule.GetDropTile(kind, colour, random);
            return;
        }
    // A file without a board-wide rule drops as the default one does.
    (m_Rule ? *m_Rule : Rule::GetDefaultRule()).GetDropTile(kind, colour, random);
}

} // namespace wc
