#pragma once
// The options every program that runs the game takes, and the folders they lead to.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace wc {

struct RunOptions {
    std::filesystem::path dataDir;               // the player's data: settings store, pictures
    std::optional<std::filesystem::path> config; // service settings (JSON)
    std::optional<std::filesystem::path> levels; // loose level files, looked at before the archive
    std::filesystem::path contentDir;            // pictures, sounds, fonts, the level archive
    std::uint64_t seed = 0;                      // 0: a seed from the clock
    std::optional<int> level;                    // start straight in the play scene on this level
    bool event = false;                          // that level is one of the event map's
    std::optional<std::string> server;           // the game's server; else the config's "server"; none: offline
    bool settingsInMemory = false;               // the settings live only as long as the run (the play test's)
};

// Adds --data-dir, --config, --levels, --seed, --level, --event and --server to a command line; `appFolder` names
// the default data folder ("wobblecrest" for the player, "wobblecrest-dev" for the developer programs).
void AddRunOptions(CLI::App& app, RunOptions& options, const std::string& appFolder);
// Fills what the command line left open (the data folder, the seed, the content folder).
void ResolveRunOptions(RunOptions& options, const std::string& appFolder);

} // namespace wc
