/*
 * Turns the level words into a checked list, plays each level as a separate job and gathers the
 * answers. The play step hands its report back as JSON text, and the collect step parses it, files
 * it under the level's index and prints whatever is next in line. A level that fails still gets a
 * report, and it turns the exit status to 1.
 */
#include "scenes/playtest_command.h"

#include "devtools/child_jobs.h"
#include "devtools/level_names.h"
#include "devtools/playtest_report.h"
#include "platform/content.h"
#include "scenes/playtest_run.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <spdlog/spdlog.h>
#include <system_error>
#include <unistd.h>

namespace wc {

namespace {

// The levels the command names, each with a file; none, with one line said, when a word names none or a named level
// has no file.
std::optional<std::vector<LevelName>> PlaytestLevels(const PlaytestCommand& command, const RunOptions& options,
                                                     const char* argv0) {
    // Opened only to look, and closed before the children start: each opens its own.
    const platform::Content content(options.contentDir, options.levels, argv0);
    if (!content.HasLevels()) {
        spdlog::error("no level archive or levels folder to play-test");
        return std::nullopt;
    }
    // Holds the content by reference, so it must not be kept beyond this function.
    const auto exists = [&content](const LevelName& level) { return content.HasMap(level.Name()); };
    std::string problem;
    std::optional<std::vector<LevelName>> levels = ParseLevelNames(command.levels, options.event, exists, &problem);
    if (!levels) {
        spdlog::error("{}", problem);
        return std::nullopt;
    }
    // A successful parse is not taken as proof of a file. One missing file stops the command
    // before any level is played.
    for (const LevelName& level : *levels)
        if (!exists(level)) {
            spdlog::error("level {} has no file", level.Name());
            return std::nullopt;
        }
    return levels;
}

} // namespace

int RunPlaytest(const PlaytestCommand& command, const RunOptions& options, const char* argv0) {
    const std::optional<std::vector<LevelName>> levels = PlaytestLevels(command, options, argv0);
    if (!levels) return 1;
    const unsigned jobs = std::min<unsigned>(command.jobs, unsigned(levels->size()));
    fmt::print("play test: {} level{}, {} run{} each, seed {}, {} job{} side by side\n", levels->size(),
               levels->size() == 1 ? "" : "s", command.runs, command.runs == 1 ? "" : "s", options.seed, jobs,
               jobs == 1 ? "" : "s");
    // Each level plays on a data folder of its own, so that no two share a settings store; all go afterwards.
    const std::filesystem::path scratch = options.dataDir / fmt::format("playtest-{}", ::getpid());
    // One slot for each level, by its place in the list; an empty slot means its answer is not in
    // yet.
    std::vector<std::optional<PlaytestReport>> reports(levels->size());
    std::size_t printed = 0;
    bool allPlayed = true;
    const auto start = std::chrono::steady_clock::now();
    // Runs in the child, so the returned text is its only way to pass a result to the parent.
    const auto play = [&](std::size_t i) {
        RunOptions run = options;
        run.dataDir = scratch / (*levels)[i].Name();
        return ToJson(PlaytestLevel(run, (*levels)[i], command.runs, argv0));
    };
    // A missing answer and an unreadable one are treated alike: a report with a problem fills the
    // slot, or the printing below would stop at it for good.
    const auto collect = [&](std::size_t i, std::optional<std::string> answer) {
        std::optional<PlaytestReport> report = answer ? PlaytestReportFromJson(*answer) : std::nullopt;
        if (!report) {
            report.emplace();
            report->level = (*levels)[i].Name();
            report->problem = "its process ended without a report";
        }
        // Losing runs do not count as failure here, only a report with a problem does.
        allPlayed = allPlayed && report->problem.empty();
        reports[i] = std::move(report);
        // If levels 0 and 2 are in, this prints 0 and stops at the empty slot 1; when 1 arrives,
        // it prints 1 and 2 together.
        for (; printed < reports.size() && reports[printed]; ++printed)
            fmt::print("{}", command.json ? ToJson(*reports[printed]) + "\n" : FormatReport(*reports[printed]));
        std::fflush(stdout);
    };
    // The clean-up below relies on the children having ended by the time this returns.
    const bool started = RunChildJobs(levels->size(), jobs, play, collect);
    // With an error code, a folder that cannot be removed neither throws nor alters the exit
    // status.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fmt::print("{} level{} play-tested in {:.2f} s\n", levels->size(), levels->size() == 1 ? "" : "s", took.count());
    return started && allPlayed ? 0 : 1;
}

} // namespace wc
