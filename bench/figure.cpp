/*
 * Turns measured figures into text, as a line for one figure or a table for many. Both print a
 * skipped figure's reason instead of its numbers, and both write amounts through one helper so
 * they read alike.
 */
#include "figure.h"

#include <algorithm>
#include <fmt/format.h>

namespace wc::bench {

namespace {
// Enough digits to tell two frames apart at either unit's scale.
std::string Amount(double value, const std::string& unit) {
    // Three significant digits, not three decimals: 0.41372 us gives "0.414 us", and 1234.5 gives
    // "1.23e+03".
    return fmt::format("{:.3g} {}", value, unit);
}
} // namespace

std::string FigureLine(const Figure& figure) {
    if (!figure.skipped.empty()) return fmt::format("{}: skipped ({})", figure.name, figure.skipped);
    const std::string goal = figure.HasGoal() ? fmt::format("goal {:g}x", figure.goal) : std::string("no goal set");
    std::string line = fmt::format("{}: {} vs floor {} = {:.2g}x ({})", figure.name, Amount(figure.ours, figure.unit),
                                   Amount(figure.floor, figure.unit), figure.Ratio(), goal);
    if (!figure.note.empty()) line += "\n  " + figure.note;
    return line;
}

std::string FigureTable(const std::vector<Figure>& figures) {
    std::size_t nameWidth = std::string_view("figure").size();
    for (const Figure& f : figures)
        nameWidth = std::max(nameWidth, f.name.size());
    // The empty last heading stands over the verdicts. In each name field the inner braces take
    // the width from the argument after the name.
    std::string table = fmt::format("{:<{}}  {:>10}  {:>10}  {:>6}  {:>5}  {}\n", "figure", nameWidth, "ours", "floor",
                                    "ratio", "goal", "");
    for (const Figure& f : figures) {
        if (!f.skipped.empty()) {
            table += fmt::format("{:<{}}  skipped ({})\n", f.name, nameWidth, f.skipped);
            continue;
        }
        const std::string goal = f.HasGoal() ? fmt::format("{:g}x", f.goal) : std::string("-");
        // The goal is tested first because a figure without one has goal 0, and any positive ratio
        // would then read "missed".
        const char* verdict = !f.HasGoal() ? "reported" : f.Met() ? "met" : "missed";
        table += fmt::format("{:<{}}  {:>10}  {:>10}  {:>5.2g}x  {:>5}  {}\n", f.name, nameWidth,
                             Amount(f.ours, f.unit), Amount(f.floor, f.unit), f.Ratio(), goal, verdict);
    }
    return table;
}

} // namespace wc::bench
