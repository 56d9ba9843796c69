#pragma once
// A level's play test as the developers' program reports it, so that a level's difficulty is a measured figure: the
// dashboard the play test showed, how often the automatic player won within the level's own moves, and how its
// score spread over the runs. A report travels from the child process that played the level to the parent as JSON.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

struct PlaytestReport {
    std::string level;       // its name: "12" for main level 12, "ev_3" for event level 3
    int allowance = 0;       // the level's moves
    std::string dashboard;   // the dashboard's text once the last run was counted
    std::vector<int> moves;  // each run's moves, in the order played
    std::vector<int> scores; // each run's score
    int wins = 0;            // runs whose goals were met within the allowance
    std::string problem;     // why the play test did not finish; empty when it did

    // One run more: its moves, its score and whether it was won within the allowance.
    void AddRun(int runMoves, int score, bool won);
};

// The report as one JSON document, and back; none for a text that is no report.
std::string ToJson(const PlaytestReport& report);
std::optional<PlaytestReport> PlaytestReportFromJson(std::string_view text);

// The report as the program prints it: a heading line with the level and its moves, the dashboard's text as it
// stands, then the win rate within the level's moves and the score's spread, one line each; or the heading and the
// problem.
std::string FormatReport(const PlaytestReport& report);

} // namespace wc
