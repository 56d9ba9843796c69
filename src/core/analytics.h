#pragma once
// The game's own analytics: named events with text parameters, written to the log and appended, one JSON line each,
// to a local event file in the player's data folder. Nothing is sent anywhere.
//
// The file is named once per run (`Open`); until then, or when the file cannot be written, events go to the log
// alone. The file name ends with the world that opened it, so the next run names its own.
#include "engine/world.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wc {

class Analytics {
public:
    static constexpr const char* EVENT_FILE = "analytics.jsonl";
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Appends this run's events to `dataDir`/analytics.jsonl from now on, until `world` ends.
    static void Open(engine::World& world, const std::filesystem::path& dataDir);
    // The event file of this run, or the empty path while none is open.
    static const std::filesystem::path& EventFile() { return m_File; }
    // Logs one event: {"event":NAME,"time":ISO-TIME,"parameters":{...}} with the world's clock's time.
    static void LogEvent(std::string_view name, const Parameters& parameters);

private:
    static std::filesystem::path m_File;
};

} // namespace wc
