// The developers' program: the game with the frame-time line over it, and the tools that are never reached from the
// game's own flow: the level editor, the play test, the stress test, the level mode list, the score fixer and the
// engine's test scenes.
#include "core/game_manager.h"
#include "core/global_config.h"
#include "devtools/child_jobs.h"
#include "devtools/imgui_layer.h"
#include "devtools/level_generator.h"
#include "devtools/level_modes.h"
#include "devtools/level_names.h"
#include "devtools/play_test.h"
#include "devtools/score_fixer.h"
#include "devtools/stress_test.h"
#include "platform/content.h"
#include "platform/imgui_window_input.h"
#include "platform/window.h"
#include "scenes/dev_scenes.h"
#include "scenes/editor_scene.h"
#include "scenes/game.h"
#include "scenes/playtest_run.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <iostream>
#include <optional>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {

constexpr int WINDOW_WIDTH = 540, WINDOW_HEIGHT = 960; // half the design size: fits most desktops
constexpr const char* APP_FOLDER = "wobblecrest-dev";
constexpr double ONE_FRAME = 1.0 / 60;
// The editor's window: the board in the middle, its tools and goal page beside it.
constexpr int EDITOR_WIDTH = 1400, EDITOR_HEIGHT = 900;
constexpr const char* EDITOR_FONT = "fonts/Comfortaa-Bold.ttf";
// The editor's folder without --levels: the project's level folder when the program runs from its sources, else
// this one in the data folder.
constexpr const char* OWN_LEVELS = "levels";

// Starts the boot scene's game manager headless, for a tool that reads the levels; null, said in one line, when
// there are no levels to read.
const wc::GameManager* StartManager(wc::Game& game, std::string_view forWhat) {
    game.World().LoadScene("FirstScene");
    game.World().Step(ONE_FRAME); // the manager opens the archive when it starts
    const wc::GameManager* manager = wc::GameManager::Instance();
    if (!manager || !game.Content().HasLevels()) {
        spdlog::error("no level archive to read {} from", forWhat);
        return nullptr;
    }
    return manager;
}

// Writes the level mode list from the level archive, headless; answers the exit status.
int WriteModes(wc::Game& game) {
    const wc::GameManager* manager = StartManager(game, "the modes");
    if (!manager) return 1;
    std::string problem;
    if (!wc::ReadAllLevelMode(*manager, game.Options().dataDir, &problem)) {
        spdlog::error("{}", problem);
        return 1;
    }
    std::cout << (wc::GetLevelPath(game.Options().dataDir) / "LevelMode.txt").string() << '\n';
    return 0;
}

struct GenerateOptions {
    int first = 0;
    int last = 0;
    bool event = false;
    std::uint64_t seed = 1;
    wc::DraftKnobs knobs;
    std::optional<int> moves;
    std::string out;
};

// Drafts the levels from their plans into the folder; answers the exit status.
int Generate(const GenerateOptions& options) {
    const int last = std::max(options.first, options.last);
    if (options.event && last > wc::GlobalConfig::EVENT_MAX_LEVEL) {
        spdlog::error("the event map holds {} levels", wc::GlobalConfig::EVENT_MAX_LEVEL);
        return 2;
    }
    for (int level = options.first; level <= last; ++level) {
        const wc::LevelPlan plan = wc::PlanLevel(level, options.event);
        const wc::LevelDraft draft = wc::DraftLevel(plan, options.seed, options.knobs, options.moves);
        std::string problem;
        if (!wc::WriteDraft(draft, plan.Name(), options.out, &problem)) {
            spdlog::error("{}", problem);
            return 1;
        }
        std::cout << plan.Name() << ' ' << wc::ModeWord(plan.mode) << " difficulty " << plan.difficulty << " wins "
                  << plan.MinWinRate() << ".." << plan.MaxWinRate() << " target " << plan.TargetWinRate() << '\n';
    }
    return 0;
}

// Prints the campaign's plan, one line a level: name, world, mode, difficulty and win-rate band.
int PrintPlan() {
    const auto line = [](const wc::LevelPlan& plan) {
        std::cout << plan.Name() << '\t' << plan.world << '\t' << wc::ModeWord(plan.mode) << '\t' << plan.difficulty
                  << '\t' << plan.MinWinRate() << '\t' << plan.MaxWinRate() << '\t' << plan.TargetWinRate() << '\n';
    };
    std::cout << "level\tworld\tmode\tdifficulty\tleast win rate\tmost win rate\ttarget\n";
    for (int level = 1; level <= wc::GlobalConfig::MAX_LEVEL; ++level)
        line(wc::PlanLevel(level));
    for (int level = 1; level <= wc::GlobalConfig::EVENT_MAX_LEVEL; ++level)
        line(wc::PlanLevel(level, true));
    return 0;
}

// Gives every main level the star scores of its goals and writes the level files into `folder`, headless; answers
// the exit status. The project's own level folder must be there already: a missing one means a program that was
// installed away from its sources, which has nowhere sensible to write without --out.
int FixScores(wc::Game& game, const std::filesystem::path& folder, bool projectFolder) {
    if (projectFolder && !std::filesystem::is_directory(folder)) {
        spdlog::error("the project's level folder {} is not there: name one with --out", folder.string());
        return 1;
    }
    if (!StartManager(game, "the levels")) return 1;
    std::string problem;
    const auto report = wc::FixScore(folder, &problem);
    if (!report) {
        spdlog::error("{}", problem);
        return 1;
    }
    std::cout << fmt::format("wrote {} levels to {}; the star scores of {} changed\n", report->written, folder.string(),
                             report->changedLevels.size());
    return 0;
}

struct PlaytestCommand {
    std::vector<std::string> levels;
    int runs = wc::PLAYTEST_RUNS;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    bool json = false; // each level's report as one JSON line, every run's moves in it, for the tuning tools
};

// The levels the command names, each with a file; none, with one line said, when a word names none or a named level
// has no file.
std::optional<std::vector<wc::LevelName>> PlaytestLevels(const PlaytestCommand& command, const wc::RunOptions& options,
                                                         const char* argv0) {
    // Opened only to look, and closed before the children start: each opens its own.
    const wc::platform::Content content(options.contentDir, options.levels, argv0);
    if (!content.HasLevels()) {
        spdlog::error("no level archive or levels folder to play-test");
        return std::nullopt;
    }
    const auto exists = [&content](const wc::LevelName& level) { return content.HasMap(level.Name()); };
    std::string problem;
    std::optional<std::vector<wc::LevelName>> levels =
        wc::ParseLevelNames(command.levels, options.event, exists, &problem);
    if (!levels) {
        spdlog::error("{}", problem);
        return std::nullopt;
    }
    for (const wc::LevelName& level : *levels)
        if (!exists(level)) {
            spdlog::error("level {} has no file", level.Name());
            return std::nullopt;
        }
    return levels;
}

// Play-tests each level headless, side by side in child processes, and prints each level's report in the order the
// levels were named, as soon as it and those before it are in; answers the exit status.
int Playtest(const PlaytestCommand& command, const wc::RunOptions& options, const char* argv0) {
    const std::optional<std::vector<wc::LevelName>> levels = PlaytestLevels(command, options, argv0);
    if (!levels) return 1;
    const unsigned jobs = std::min<unsigned>(command.jobs, unsigned(levels->size()));
    fmt::print("play test: {} level{}, {} run{} each, seed {}, {} job{} side by side\n", levels->size(),
               levels->size() == 1 ? "" : "s", command.runs, command.runs == 1 ? "" : "s", options.seed, jobs,
               jobs == 1 ? "" : "s");
    // Each level plays on a data folder of its own, so that no two share a settings store; all go afterwards.
    const std::filesystem::path scratch = options.dataDir / fmt::format("playtest-{}", ::getpid());
    std::vector<std::optional<wc::PlaytestReport>> reports(levels->size());
    std::size_t printed = 0;
    bool allPlayed = true;
    const auto start = std::chrono::steady_clock::now();
    const auto play = [&](std::size_t i) {
        wc::RunOptions run = options;
        run.dataDir = scratch / (*levels)[i].Name();
        return wc::ToJson(wc::PlaytestLevel(run, (*levels)[i], command.runs, argv0));
    };
    const auto collect = [&](std::size_t i, std::optional<std::string> answer) {
        std::optional<wc::PlaytestReport> report = answer ? wc::PlaytestReportFromJson(*answer) : std::nullopt;
        if (!report) {
            report.emplace();
            report->level = (*levels)[i].Name();
            report->problem = "its process ended without a report";
        }
        allPlayed = allPlayed && report->problem.empty();
        reports[i] = std::move(report);
        for (; printed < reports.size() && reports[printed]; ++printed)
            fmt::print("{}", command.json ? wc::ToJson(*reports[printed]) + "\n" : wc::FormatReport(*reports[printed]));
        std::fflush(stdout);
    };
    const bool started = wc::RunChildJobs(levels->size(), jobs, play, collect);
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    fmt::print("{} level{} play-tested in {:.2f} s\n", levels->size(), levels->size() == 1 ? "" : "s", took.count());
    return started && allPlayed ? 0 : 1;
}

// The level editor in its window, on the folder of loose level files the game then plays from; answers the exit
// status.
int RunEditor(wc::RunOptions options, int firstLevel, int width, int height, const char* argv0) {
    const std::filesystem::path project = WOBBLE_PROJECT_LEVELS_DIR;
    std::filesystem::path folder =
        options.levels.value_or(std::filesystem::is_directory(project) ? project : options.dataDir / OWN_LEVELS);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        spdlog::error("cannot make the level folder {}: {}", folder.string(), error.message());
        return 1;
    }
    options.levels = folder; // the play scene reads what the editor saved
    spdlog::info("editing the levels of {}", folder.string());
    wc::Game game(options, false, argv0);
    wc::RegisterEditorScene(game.World(), folder, firstLevel);
    wc::platform::Window window("Wobblecrest level editor", width, height, game.Content());
    if (!window.Valid()) return 1;
    game.World().SetScreenSize(window.Device().OutputSize());
    wc::ImGuiLayer widgets(game.World(), game.Content().ReadBytes(EDITOR_FONT));
    wc::platform::ImGuiWindowInput widgetInput(window);
    if (!widgetInput.Valid()) return 1;
    widgets.UsePlatformInput([&widgetInput] { widgetInput.NewFrame(); });
    game.World().LoadScene(wc::Game::FIRST_SCENE); // the run-long objects, which the editor's play needs
    game.World().LoadScene(wc::EDITOR_SCENE);
    window.Run(game.World());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    spdlog::set_default_logger(spdlog::stderr_color_mt(APP_FOLDER));
    CLI::App app{"Wobblecrest for its developers: the game with its frame times, and the developer tools"};
    wc::RunOptions options;
    wc::AddRunOptions(app, options, APP_FOLDER);
    int width = WINDOW_WIDTH, height = WINDOW_HEIGHT;
    app.add_option("--width", width, "window width in pixels")->check(CLI::Range(200, 8000));
    app.add_option("--height", height, "window height in pixels")->check(CLI::Range(200, 8000));
    app.fallthrough(); // every command takes the common options, before or after its name
    CLI::App* modes = app.add_subcommand(
        "modes", "write the level mode list of the level archive to <data-dir>/Resources/LevelMode.txt and exit");
    CLI::App* generate = app.add_subcommand(
        "generate", "draft levels from the campaign's plan into a folder (N.json and N_rule.txt) and exit");
    GenerateOptions drafting;
    generate->add_option("first", drafting.first, "the first level to draft")->required()->check(CLI::Range(1, 625));
    generate->add_option("last", drafting.last, "the last level to draft (default: the first)")
        ->check(CLI::Range(1, 625));
    generate->add_option("--out", drafting.out, "the folder to write them to")->required();
    generate->add_flag("--event", drafting.event, "event levels (ev_N)");
    generate->add_option("--draft-seed", drafting.seed, "the generator's seed (default 1)");
    generate->add_option("--attempt", drafting.knobs.attempt, "another board for each attempt (default 0)")
        ->check(CLI::Range(0, 1000));
    generate->add_option("--thin", drafting.knobs.thinning, "each step keeps 70 per cent of the obstacles (default 0)")
        ->check(CLI::Range(0, 10));
    generate
        ->add_option("--goal", drafting.knobs.goalPercent, "the goal counts in per cent of the plan's (default 100)")
        ->check(CLI::Range(20, 400));
    generate->add_option("--moves", drafting.moves, "the move allowance (default: the measuring allowance)")
        ->check(CLI::Range(wc::MIN_MOVES, wc::MAX_MOVES));
    CLI::App* planList = app.add_subcommand("plan", "print the campaign's plan, one line a level, and exit");
    CLI::App* fixScores = app.add_subcommand(
        "fix-scores", "give every level the star scores of its goals and write the level files into the project's "
                      "levels folder (or --out DIR), then exit");
    std::filesystem::path fixScoresOut;
    fixScores->add_option("--out", fixScoresOut, "the folder to write the level files into");
    CLI::App* stress = app.add_subcommand("stress", "walk the play scene and the map through every level, 3 s apart");
    CLI::App* editor = app.add_subcommand(
        "editor", "edit levels in the level editor: the --levels folder (default: the project's levels folder, or "
                  "<data-dir>/levels for a program installed away from its sources), which its play reads before "
                  "the archive");
    int editorLevel = 1;
    editor->add_option("level", editorLevel, "the level to open first (default 1)")->check(CLI::Range(1, 9999));
    CLI::App* scene = app.add_subcommand("scene", "open one of the engine's test scenes");
    std::string sceneName;
    scene->add_option("name", sceneName, "TestEase, TestForce, TestScene or TestColor")
        ->required()
        ->check(CLI::IsMember(std::vector<std::string>(wc::DEV_SCENES.begin(), wc::DEV_SCENES.end())));
    CLI::App* playtest = app.add_subcommand(
        "playtest", "play-test levels headless: each played by the automatic player until won (100 moves at most), "
                    "run after run, with its dashboard, its win rate within its moves and its score's spread");
    PlaytestCommand playtestCommand;
    playtest
        ->add_option("levels", playtestCommand.levels,
                     "levels: 12 (an event level with --event), ev_3, 10-20, or all (every level there is)")
        ->required();
    playtest->add_option("--runs", playtestCommand.runs, "runs a level (default 100)")->check(CLI::Range(1, 10'000));
    playtest->add_option("--jobs", playtestCommand.jobs, "levels played side by side (default half the processors)")
        ->check(CLI::Range(1, 256));
    playtest->add_flag("--json", playtestCommand.json,
                       "each level's report as one line of JSON with every run's moves");
    app.require_subcommand(0, 1);
    CLI11_PARSE(app, argc, argv);
    if (generate->parsed()) return Generate(drafting);
    if (planList->parsed()) return PrintPlan();
    wc::ResolveRunOptions(options, APP_FOLDER);
    if (playtest->parsed()) {
        spdlog::set_level(spdlog::level::warn); // a hundred runs a level: only what goes wrong is worth a line
        return Playtest(playtestCommand, options, argv[0]);
    }

    if (editor->parsed()) {
        return RunEditor(options, editorLevel, app.count("--width") ? width : EDITOR_WIDTH,
                         app.count("--height") ? height : EDITOR_HEIGHT, argv[0]);
    }
    const bool headless = modes->parsed() || fixScores->parsed();
    wc::Game game(options, headless, argv[0]);
    if (modes->parsed()) return WriteModes(game);
    if (fixScores->parsed())
        return fixScoresOut.empty() ? FixScores(game, WOBBLE_PROJECT_LEVELS_DIR, true)
                                    : FixScores(game, fixScoresOut, false);

    wc::RegisterDevScenes(game.World());
    wc::platform::Window window("Wobblecrest (developer)", width, height, game.Content());
    if (!window.Valid()) return 1;
    game.World().SetScreenSize(window.Device().OutputSize());
    if (scene->parsed()) {
        game.World().LoadScene("FirstScene");
        game.World().LoadScene(sceneName);
    } else {
        game.Boot();
    }
    wc::AddFPSDisplay(game.World());
    if (stress->parsed()) wc::StressTest(*wc::GameManager::Instance());
    window.Run(game.World());
    return 0;
}
