/*
 * Times the play test in two ways. The first figure runs it inside this process and counts
 * processor time, taking the cost of starting the game out by subtraction. The second starts the
 * developers' program twice over the same levels, with one job and then with as many as there are
 * cores to use, and compares wall times, since this process's own clock would not see a child's
 * work. Either figure comes back with a reason in `skipped` when its play test cannot run.
 */
#include "playtest_figures.h"

#include "scenes/playtest_run.h"
#include "scratch_data.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fmt/format.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): posix_spawn hands the environment on

namespace wc::bench {

namespace {

constexpr LevelName PLAYTEST_LEVEL{1, false}; // a level of 25 moves
constexpr int GOAL_RUNS = 100;
constexpr double GOAL_BUDGET_MS = 1e3; // a second of one core
constexpr double RUNS_GOAL = 0.3;
constexpr double SPEED_UP_SHARE = 0.8; // of the cores, at least
constexpr std::uint64_t SEED = 1;

// This process's processor time so far, in milliseconds.
double CpuMilliseconds() {
    // This clock adds up the work of all the process's threads. 2 s and 500,000,000 ns give 2500
    // ms.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time of a play test of `runs` runs, start-up included; `report` gets what it found.
double TimePlaytest(int runs, const char* argv0, PlaytestReport& report) {
    const ScratchData data("playtest");
    // The scratch folder is made before the clock starts and removed after the return value is
    // worked out, so neither is counted.
    const double start = CpuMilliseconds();
    report = PlaytestLevel(GameOptions(data, SEED), PLAYTEST_LEVEL, runs, argv0);
    return CpuMilliseconds() - start;
}

struct ProgramRun {
    bool ok = false;
    double seconds = 0;
    std::string out;
};

// Runs the program with the arguments, its standard output read; the wall time from its start to its end.
ProgramRun RunProgram(const std::filesystem::path& program, std::vector<std::string> args) {
    ProgramRun run;
    // The program's name must go in first: the pointers below lead into the strings of `args`,
    // which must not be moved or resized afterwards. The list ends in a null pointer, as
    // posix_spawn expects.
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    // The parent's copy of the write end has to be closed by now: while it is open, read would
    // wait for more and never report the end. The output is drained before waitpid, so a child
    // with much to print is not stuck on a full pipe.
    if (spawned == 0) {
        std::array<char, 4096> buffer{};
        for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;)
            run.out.append(buffer.data(), std::size_t(n));
        int status = 0;
        ::waitpid(pid, &status, 0);
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(fds[0]);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

} // namespace

Figure MeasurePlaytestRuns(const PlaytestPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = fmt::format("play test ({})", PLAYTEST_LEVEL.Name());
    figure.unit = "ms";
    // The runs alone: a play test of one run more than the plan's, less one of a single run, is the plan's runs
    // without the start of the game.
    double best = 0, moves = 0;
    for (int attempt = 0; attempt < plan.tries; ++attempt) {
        PlaytestReport one, many;
        const double base = TimePlaytest(1, argv0, one);
        const double all = TimePlaytest(plan.runs + 1, argv0, many);
        if (!one.problem.empty() || !many.problem.empty()) {
            figure.skipped = one.problem.empty() ? many.problem : one.problem;
            return figure;
        }
        // If one run costs 500 ms and 101 runs cost 750 ms, the 100 runs between them cost 2.5 ms
        // each; the figure is then 250 ms against 1000, or 0.25x.
        const double perRun = std::max(0.0, all - base) / plan.runs;
        best = attempt == 0 ? perRun : std::min(best, perRun);
        moves = 0;
        for (const int m : many.moves)
            moves += m;
        moves /= double(many.moves.size());
        figure.name = fmt::format("play test (level {}, {} moves, {:.1f} moves a run: {:.0f} runs/s of CPU; {} runs "
                                  "vs 1 s)",
                                  PLAYTEST_LEVEL.Name(), many.allowance, moves, 1e3 / best, GOAL_RUNS);
    }
    figure.ours = best * GOAL_RUNS;
    figure.floor = GOAL_BUDGET_MS;
    figure.goal = RUNS_GOAL;
    return figure;
}

Figure MeasureArchivePlaytest(const PlaytestPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = "archive play test";
    figure.unit = "s";
    const std::filesystem::path program = std::filesystem::path(argv0).parent_path() / "wobblecrest-dev";
    if (::access(program.c_str(), X_OK) != 0) {
        figure.skipped = "no wobblecrest-dev beside the benchmark";
        return figure;
    }
    // hardware_concurrency may answer 0 when it cannot tell, hence the lower bound of 1.
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    if (plan.maxJobs > 0) cores = std::min(cores, plan.maxJobs);
    setenv("ALSOFT_DRIVERS", "null", 0); // the game's sound mixes into nothing, also with no sound card
    const ScratchData data("archive");
    // With 8 cores the short form plays levels "1-8", one for each job.
    const std::string levels = plan.wholeArchive ? std::string("all") : fmt::format("1-{}", cores);
    const auto play = [&](unsigned jobs) {
        return RunProgram(program,
                          {"playtest", levels, "--runs", std::to_string(plan.archiveRuns), "--jobs",
                           std::to_string(jobs), "--seed", std::to_string(SEED), "--data-dir", data.Dir().string()});
    };
    const ProgramRun alone = play(1);
    const ProgramRun together = play(cores);
    if (!alone.ok || !together.ok) {
        figure.skipped = "wobblecrest-dev playtest failed";
        return figure;
    }
    std::size_t count = 0;
    for (std::size_t at = 0; (at = together.out.find("\nlevel ", at)) != std::string::npos; ++at)
        ++count;
    // With 8 cores, 80 s alone and 12 s together, the speed-up is 6.7 and the floor 10 s, a ratio
    // of 1.2. The goal of 1.25 allows 12.5 s, a speed-up of 6.4, which is 0.8 times the cores.
    const double speedUp = alone.seconds / together.seconds;
    figure.name = fmt::format("archive play test ({} levels, {} runs each, {} jobs: {:.1f} levels/s, speed-up {:.1f} "
                              "on {} cores; vs one job's time over the cores)",
                              count, plan.archiveRuns, cores, double(count) / together.seconds, speedUp, cores);
    figure.ours = together.seconds;
    figure.floor = alone.seconds / cores;
    figure.goal = 1 / SPEED_UP_SHARE;
    return figure;
}

} // namespace wc::bench
