/*
 * Gathers the runs of one level's play test, turns them to JSON and back, and prints them as text.
 * AddRun puts one entry in `moves` and one in `scores` for each run, and FormatReport leans on
 * that: it divides its sums over the scores by the number of moves. The writer and the reader name
 * the same seven keys, so a field must be added to both.
 */
#include "devtools/playtest_report.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <numeric>

namespace wc {

namespace {

constexpr double PERCENT = 100;

} // namespace

void PlaytestReport::AddRun(int runMoves, int score, bool won) {
    moves.push_back(runMoves);
    scores.push_back(score);
    if (won) ++wins;
}

std::string ToJson(const PlaytestReport& report) {
    const nlohmann::json json{{"level", report.level},         {"allowance", report.allowance},
                              {"dashboard", report.dashboard}, {"moves", report.moves},
                              {"scores", report.scores},       {"wins", report.wins},
                              {"problem", report.problem}};
    return json.dump();
}

std::optional<PlaytestReport> PlaytestReportFromJson(std::string_view text) {
    // With exceptions off, malformed text parses to a discarded value, which is no object either,
    // so the one check below turns both away.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    // A missing key or a value of the wrong type throws here; the half-filled report is dropped.
    try {
        PlaytestReport report;
        report.level = json.at("level").get<std::string>();
        report.allowance = json.at("allowance").get<int>();
        report.dashboard = json.at("dashboard").get<std::string>();
        report.moves = json.at("moves").get<std::vector<int>>();
        report.scores = json.at("scores").get<std::vector<int>>();
        report.wins = json.at("wins").get<int>();
        report.problem = json.at("problem").get<std::string>();
        return report;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string FormatReport(const PlaytestReport& report) {
    std::string text = fmt::format("level {} ({} moves):\n", report.level, report.allowance);
    if (!report.problem.empty()) return text + fmt::format("not play-tested: {}\n", report.problem);
    text += report.dashboard;
    const auto runs = double(report.moves.size());
    // Without runs the divisions below would be by zero, and `minmax` needs at least one score.
    if (report.moves.empty()) return text;
    text += fmt::format("Won within {} moves: {} of {} ({:.0f}%)\n", report.allowance, report.wins, report.moves.size(),
                        PERCENT * report.wins / runs);
    // The deviation is over all runs, not a sample: scores 100 and 300 have mean 200, squares
    // 20000, and so deviation 100.
    const double mean = std::accumulate(report.scores.begin(), report.scores.end(), 0.0) / runs;
    double squares = 0;
    for (const int score : report.scores)
        squares += (score - mean) * (score - mean);
    const auto [lowest, highest] = std::ranges::minmax(report.scores);
    text += fmt::format("Score min: {}, max: {}, average: {:.0f}, standard deviation: {:.0f}\n", lowest, highest, mean,
                        std::sqrt(squares / runs));
    return text;
}

} // namespace wc
