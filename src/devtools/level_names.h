#pragma once
// How the developer tools name levels on their command lines: "12" is main level 12, "ev_3" event level 3, "10-20"
// the levels 10 to 20, and "all" every level there is, main levels first.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

struct LevelName {
    int number = 0;
    bool event = false;

    // "12", or "ev_3" for an event level.
    std::string Name() const;
    bool operator==(const LevelName&) const = default;
};

// The levels the words name, in their order: a bare number or range is an event level with `event`. "all" takes
// every level for which `exists` answers true, main levels 1 to the last then event levels (only event levels with
// `event`); without `exists` it is refused. Answers none for a word that names no level, with why in `problem`.
std::optional<std::vector<LevelName>> ParseLevelNames(const std::vector<std::string>& words, bool event,
                                                      const std::function<bool(const LevelName&)>& exists,
                                                      std::string* problem = nullptr);

} // namespace wc
