// What the developers' program's play test stands on: level names on its command line, jobs in child processes, and
// the report a child hands back.
#include "devtools/child_jobs.h"
#include "devtools/level_names.h"
#include "devtools/playtest_report.h"

#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wc {
namespace {

TEST(LevelNames, NumbersEventLevelsRangesAndAll) {
    // The gaps at 3, 4 and ev_2 tell a range from "all": "3-5" yields 3, 4 and 5 without asking
    // whether they exist, while "all" yields only the levels found here, plain ones before event
    // ones.
    const std::set<std::string> there{"1", "2", "5", "ev_1", "ev_3"};
    const auto exists = [&](const LevelName& level) { return there.contains(level.Name()); };
    struct Case {
        std::vector<std::string> words;
        bool event;
        std::optional<std::vector<LevelName>> levels;
    };
    // The event flag turns a bare number into an event level, and the ev_ prefix does so without
    // the flag. Refused are zero, trailing letters, a falling range, a range with ends of
    // different kinds, an open range and an empty list.
    const std::vector<Case> cases{
        {{"12"}, false, std::vector<LevelName>{{12, false}}},
        {{"12"}, true, std::vector<LevelName>{{12, true}}},
        {{"ev_3", "4"}, false, std::vector<LevelName>{{3, true}, {4, false}}},
        {{"3-5"}, false, std::vector<LevelName>{{3, false}, {4, false}, {5, false}}},
        {{"ev_1-ev_2"}, false, std::vector<LevelName>{{1, true}, {2, true}}},
        {{"all"}, false, std::vector<LevelName>{{1, false}, {2, false}, {5, false}, {1, true}, {3, true}}},
        {{"all"}, true, std::vector<LevelName>{{1, true}, {3, true}}},
        {{"x"}, false, std::nullopt},
        {{"0"}, false, std::nullopt},
        {{"12a"}, false, std::nullopt},
        {{"5-3"}, false, std::nullopt},
        {{"ev_1-4"}, false, std::nullopt},
        {{"1-"}, false, std::nullopt},
        {{}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{} (event {})", fmt::join(c.words, " "), c.event));
        std::string problem;
        EXPECT_EQ(ParseLevelNames(c.words, c.event, exists, &problem), c.levels);
        // A message is set exactly when the names are refused; the string is new for each case, so
        // none carries over.
        EXPECT_EQ(problem.empty(), c.levels.has_value());
    }
    EXPECT_EQ(ParseLevelNames({"all"}, false, {}), std::nullopt); // nothing to tell which levels there are
    EXPECT_EQ((LevelName{3, true}).Name(), "ev_3");
}

TEST(ChildJobs, EachJobAnswersFromItsOwnProcessAndADeadOneAnswersNothing) {
    constexpr std::size_t JOBS = 7;
    // Taken before any job starts and captured by value, since a child asking for its own id would
    // have nothing to compare it with.
    const std::size_t parent = std::size_t(::getpid());
    std::map<std::size_t, std::optional<std::string>> answers;
    const bool started = RunChildJobs(
        JOBS, 3,
        [parent](std::size_t i) -> std::string {
            // Run in the test's own process, a job would return this text and fail the comparison
            // below.
            if (std::size_t(::getpid()) == parent) return "in the parent";
            if (i == 4) std::abort();
            // More than a pipe holds at once: the parent must read as the child writes.
            return fmt::format("job {}:", i) + std::string(200'000 + i, 'x');
        },
        [&](std::size_t i, std::optional<std::string> answer) { answers[i] = std::move(answer); });
    // A job that dies does not turn this false; its loss shows only in its own answer.
    EXPECT_TRUE(started);
    // This must come before the lookups: operator[] would add an empty answer for a job never
    // reported, and job 4 would then pass by mistake.
    ASSERT_EQ(answers.size(), JOBS);
    for (std::size_t i = 0; i < JOBS; ++i) {
        SCOPED_TRACE(i);
        if (i == 4) {
            EXPECT_EQ(answers[i], std::nullopt);
        } else {
            ASSERT_TRUE(answers[i]);
            // The length depends on the job, 200,002 letters for job 2, so a cut or swapped answer
            // shows.
            EXPECT_EQ(*answers[i], fmt::format("job {}:", i) + std::string(200'000 + i, 'x'));
        }
    }
}

TEST(PlaytestReport, TravelsAsJsonAndPrintsWinRateAndScoreSpread) {
    PlaytestReport report;
    report.level = "ev_2";
    report.allowance = 12;
    report.dashboard = "RUN: 3\r\nMoves min: 9\r\nMoves max: 15\r\nMoves average: 12\r\n";
    report.AddRun(12, 1000, true);
    report.AddRun(15, 2000, false);
    report.AddRun(9, 3000, true);
    const std::optional<PlaytestReport> back = PlaytestReportFromJson(ToJson(report));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, report.level);
    EXPECT_EQ(back->moves, report.moves);
    EXPECT_EQ(back->scores, report.scores);
    EXPECT_EQ(back->wins, 2);
    // Two of three is 66.7%, printed as 67. The scores lie 1000, 0 and 1000 from their average, so
    // the variance is 2,000,000 / 3 and its root about 816.5; dividing by one less than the count
    // would give 1000.
    EXPECT_EQ(FormatReport(*back), "level ev_2 (12 moves):\n"
                                   "RUN: 3\r\nMoves min: 9\r\nMoves max: 15\r\nMoves average: 12\r\n"
                                   "Won within 12 moves: 2 of 3 (67%)\n"
                                   "Score min: 1000, max: 3000, average: 2000, standard deviation: 816\n");
    // Empty text, a root that is no object, a number as the level's name and text cut short each
    // give no report instead of throwing.
    for (const char* broken : {"", "[]", "{\"level\": 3}", "{\"level\""})
        EXPECT_EQ(PlaytestReportFromJson(broken), std::nullopt) << broken;

    // With a problem set, its text takes the place of all the figures, so a report without runs
    // can be printed.
    PlaytestReport stuck;
    stuck.level = "7";
    stuck.allowance = 30;
    stuck.problem = "run 2 did not end within 20 minutes of game time";
    EXPECT_EQ(FormatReport(stuck), "level 7 (30 moves):\nnot play-tested: run 2 did not end within 20 minutes of game "
                                   "time\n");
}

} // namespace
} // namespace wc
