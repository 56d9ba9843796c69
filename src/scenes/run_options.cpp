/*
 * Binds the shared command-line options to the fields of a RunOptions, then fills in the folders
 * and the seed that were left open. The caller parses between the two calls, and `options` must
 * outlive the parse, because CLI11 keeps references to its fields and writes them only then.
 */
#include "scenes/run_options.h"

#include "platform/folders.h"

#include <chrono>

namespace wc {

void AddRunOptions(CLI::App& app, RunOptions& options, const std::string& appFolder) {
    app.add_option("--data-dir", options.dataDir,
                   "folder of the player's data (default: the user's data folder, " + appFolder + ")");
    app.add_option("--config", options.config, "service settings, a JSON file")->check(CLI::ExistingFile);
    app.add_option("--levels", options.levels, "folder of loose N.json and N_rule.txt files, read before the archive")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "seed of the game's random numbers (default: from the clock)");
    app.add_option("--level", options.level, "start in the play scene on this level")->check(CLI::Range(1, 9999));
    app.add_flag("--event", options.event, "the --level is one of the event map's");
    app.add_option("--server", options.server,
                   "the game's server, http://HOST:PORT or https://HOST:PORT (default: the config's \"server\"; "
                   "none: offline)");
}

void ResolveRunOptions(RunOptions& options, const std::string& appFolder) {
    if (options.dataDir.empty()) options.dataDir = platform::DefaultUserDataDir(appFolder);
    // An explicit `--seed 0` takes the clock too. The low bit is set so that the seed never comes
    // out as 0: a count of 4096 gives 4097.
    if (options.seed == 0)
        options.seed = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) | 1u;
    if (options.contentDir.empty()) options.contentDir = platform::DefaultContentDir();
}

} // namespace wc
