/*
 * Turns command-line words into one flat list of levels. Each word is tried as "all", then as a
 * single level, then as a range split at its first dash. Single levels and both range ends go
 * through One, so the prefix and number rules are the same for them. The first bad word ends the
 * parse and drops what was gathered before it; a level named twice stays in the list twice.
 */
#include "devtools/level_names.h"

#include "core/global_config.h"

#include <charconv>
#include <fmt/format.h>

namespace wc {

namespace {

constexpr std::string_view EVENT_PREFIX = "ev_";
constexpr std::string_view ALL = "all";
constexpr int MAX_RANGE = 10'000; // no level list is longer: a longer range is a typing slip

// A level number of the whole text, 1 or more; none otherwise.
std::optional<int> Number(std::string_view text) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The parse stops at the first character that is no digit, so the end check is what refuses
    // "12x". Empty text and a number too big for an int come back as errors.
    if (error != std::errc() || end != text.data() + text.size() || number < 1) return std::nullopt;
    return number;
}

// One level, "12" or "ev_12"; a bare number is an event level with `event`.
std::optional<LevelName> One(std::string_view text, bool event) {
    if (text.starts_with(EVENT_PREFIX)) {
        text.remove_prefix(EVENT_PREFIX.size());
        // The prefix wins over the caller's flag: "ev_12" is event level 12 either way, while "12"
        // follows the flag.
        event = true;
    }
    const std::optional<int> number = Number(text);
    if (!number) return std::nullopt;
    return LevelName{*number, event};
}

} // namespace

std::string LevelName::Name() const {
    return fmt::format("{}{}", event ? EVENT_PREFIX : "", number);
}

std::optional<std::vector<LevelName>> ParseLevelNames(const std::vector<std::string>& words, bool event,
                                                      const std::function<bool(const LevelName&)>& exists,
                                                      std::string* problem) {
    std::vector<LevelName> levels;
    const auto refuse = [&](const std::string& why) -> std::optional<std::vector<LevelName>> {
        if (problem) *problem = why;
        return std::nullopt;
    };
    for (const std::string& word : words) {
        if (word == ALL) {
            if (!exists) return refuse("'all' is not taken here: name the levels");
            if (!event)
                for (int n = 1; n <= GlobalConfig::MAX_LEVEL; ++n)
                    if (exists({n, false})) levels.push_back({n, false});
            for (int n = 1; n <= GlobalConfig::EVENT_MAX_LEVEL; ++n)
                if (exists({n, true})) levels.push_back({n, true});
            continue;
        }
        const std::size_t dash = word.find('-');
        if (dash == std::string::npos) {
            const std::optional<LevelName> level = One(word, event);
            if (!level) return refuse(fmt::format("'{}' is not a level (12, ev_3, 10-20 or all)", word));
            levels.push_back(*level);
            continue;
        }
        const std::optional<LevelName> first = One(std::string_view(word).substr(0, dash), event);
        const std::optional<LevelName> last = One(std::string_view(word).substr(dash + 1), event);
        // Both ends must be of one kind: without `event`, "ev_1-4" is refused because its 4 is a
        // main level. Equal ends give one level. The limit counts levels, so "1-10000" (difference
        // 9999) passes and "1-10001" does not.
        if (!first || !last || first->event != last->event || last->number < first->number ||
            last->number - first->number >= MAX_RANGE)
            return refuse(fmt::format("'{}' is not a range of levels (10-20, ev_1-ev_4)", word));
        for (int n = first->number; n <= last->number; ++n)
            levels.push_back({n, first->event});
    }
    // Reached with no words at all, or when "all" found no existing level; a returned list
    // therefore holds at least one level.
    if (levels.empty()) return refuse("no level named");
    return levels;
}

} // namespace wc
