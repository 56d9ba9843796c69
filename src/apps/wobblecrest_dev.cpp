// The developers' program: the game with the frame-time line over it, and the tools that are never reached from the
// game's own flow: the level editor, the play test, the stress test, the level mode list, the score fixer and the
// engine's test scenes.
#include "devtools/campaign_commands.h"
#include "devtools/level_commands.h"
#include "devtools/level_generator.h"
#include "scenes/dev_game.h"
#include "scenes/dev_scenes.h"
#include "scenes/editor_command.h"
#include "scenes/game.h"
#include "scenes/playtest_command.h"
#include "scenes/run_options.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace {

constexpr int WINDOW_WIDTH = 540, WINDOW_HEIGHT = 960; // half the design size: fits most desktops
constexpr const char* APP_FOLDER = "wobblecrest-dev";
// The editor's window: the board in the middle, its tools and goal page beside it.
constexpr int EDITOR_WIDTH = 1400, EDITOR_HEIGHT = 900;

} // namespace

int main(int argc, char** argv) {
    // The log goes to standard error, which leaves standard output to what the commands print.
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
    // The options write straight into variables like this one during the parse, so a variable
    // bound to an option must live until CLI11_PARSE is done.
    wc::GenerateOptions drafting;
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
    // Kept as a word and turned into a mode after the parse; empty means that --mode was not given
    // and the plans' modes stand.
    std::string draftMode;
    generate
        ->add_option("--mode", draftMode, "draft them in this mode instead of their plans' (the world stays theirs)")
        ->check(CLI::IsMember(std::vector<std::string>(wc::MODE_WORDS.begin(), wc::MODE_WORDS.end())));
    generate->add_option("--moves", drafting.moves, "the move allowance (default: the measuring allowance)")
        ->check(CLI::Range(wc::MIN_MOVES, wc::MAX_MOVES));
    CLI::App* planList = app.add_subcommand("plan", "print the campaign's plan, one line a level, and exit");
    CLI::App* fixScores = app.add_subcommand(
        "fix-scores", "give every level the star scores of its goals and write the level files into the project's "
                      "levels folder (or --out DIR), then exit");
    // An empty path stands for no --out. It decides below both where the levels are read from and
    // where they are written.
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
    // The accepted names come from DEV_SCENES, so a scene added there is taken here at once, while
    // the help text beside it names the scenes by hand.
    scene->add_option("name", sceneName, "TestEase, TestForce, TestScene or TestColor")
        ->required()
        ->check(CLI::IsMember(std::vector<std::string>(wc::DEV_SCENES.begin(), wc::DEV_SCENES.end())));
    CLI::App* playtest = app.add_subcommand(
        "playtest", "play-test levels headless: each played by the automatic player until won (100 moves at most), "
                    "run after run, with its dashboard, its win rate within its moves and its score's spread");
    wc::PlaytestCommand playtestCommand;
    playtest
        ->add_option("levels", playtestCommand.levels,
                     "levels: 12 (an event level with --event), ev_3, 10-20, or all (every level there is)")
        ->required();
    playtest->add_option("--runs", playtestCommand.runs, "runs a level (default 100)")->check(CLI::Range(1, 10'000));
    playtest->add_option("--jobs", playtestCommand.jobs, "levels played side by side (default half the processors)")
        ->check(CLI::Range(1, 256));
    playtest->add_flag("--json", playtestCommand.json,
                       "each level's report as one line of JSON with every run's moves");
    // At most one command: with none the game itself runs, and as two are refused, no more than
    // one of the parsed() tests below can hold.
    app.require_subcommand(0, 1);
    // Returns from main by itself on a bad argument or on --help, so the code below sees checked
    // values.
    CLI11_PARSE(app, argc, argv);
    if (generate->parsed()) {
        // IsMember has already limited the word to MODE_WORDS, so ModeFromWord gets one that is in
        // the list.
        if (!draftMode.empty()) drafting.mode = wc::ModeFromWord(draftMode);
        return wc::RunGenerate(drafting);
    }
    // Drafting and the plan list return before the run options are resolved, as neither is given
    // them.
    if (planList->parsed()) return wc::RunPlan();
    wc::ResolveRunOptions(options, APP_FOLDER);
    if (playtest->parsed()) {
        spdlog::set_level(spdlog::level::warn); // a hundred runs a level: only what goes wrong is worth a line
        return wc::RunPlaytest(playtestCommand, options, argv[0]);
    }
    if (editor->parsed()) {
        // `width` and `height` already hold the game window's defaults, so their values cannot
        // tell whether the user gave them; the count can. "editor --width 1000" opens 1000 by 900,
        // a bare "editor" 1400 by 900.
        return wc::RunEditor(options, WOBBLE_PROJECT_LEVELS_DIR, editorLevel,
                             app.count("--width") ? width : EDITOR_WIDTH,
                             app.count("--height") ? height : EDITOR_HEIGHT, argv[0]);
    }
    // An explicit --levels folder is kept, and with --out the levels are read from wherever the
    // options say. The project's folder is put in only when both are absent and it exists; a plain
    // "fix-scores" then reads and writes the same folder.
    if (modes->parsed() || fixScores->parsed()) {
        // Rewriting the project's levels, the fixer reads them there too: the archive may be older than the files,
        // and the edits made since would be written over.
        if (fixScores->parsed() && fixScoresOut.empty() && !options.levels &&
            std::filesystem::is_directory(WOBBLE_PROJECT_LEVELS_DIR))
            options.levels = WOBBLE_PROJECT_LEVELS_DIR;
        // The game is built for its world and content alone: it is neither booted nor given a
        // window before the command runs.
        wc::Game game(options, true, argv[0]);
        if (modes->parsed()) return wc::RunModes(game.World(), game.Content(), options.dataDir);
        // The folder and the last argument go together: the project's own folder with true, a
        // folder given by --out with false.
        return fixScoresOut.empty() ? wc::RunFixScores(game.World(), game.Content(), WOBBLE_PROJECT_LEVELS_DIR, true)
                                    : wc::RunFixScores(game.World(), game.Content(), fixScoresOut, false);
    }
    // The plain game, a test scene and the stress test all end here. The scene name is passed on
    // only when its command was given, since an empty string would still count as a value in the
    // optional.
    return wc::RunDevGame(options, width, height, scene->parsed() ? std::optional(sceneName) : std::nullopt,
                          stress->parsed(), argv[0]);
}
