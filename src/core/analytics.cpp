/*
 * Builds each event as one JSON object, logs it, then appends it to the file that `Open` named,
 * which all callers share through a static path.
 */
#include "core/analytics.h"

#include "engine/clock.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>
#include <system_error>

namespace wc {

std::filesystem::path Analytics::m_File;

void Analytics::Open(engine::World& world, const std::filesystem::path& dataDir) {
    m_File = dataDir / EVENT_FILE;
    world.AtEnd([] { m_File.clear(); });
}

void Analytics::LogEvent(std::string_view name, const Parameters& parameters) {
    nlohmann::ordered_json line;
    line["event"] = name;
    // Without a current world there is no clock to ask, so the line simply has no "time".
    if (engine::World* world = engine::World::Current()) line["time"] = engine::FormatIsoTime(world->GetClock().Now());
    // Starting from an object makes an empty list print as {} and not null; a repeated key keeps
    // its last value.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters)
        values[key] = value;
    line["parameters"] = std::move(values);
    // Names and values are the game's own, but a replaced byte keeps the line parseable whatever comes in.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    spdlog::info("analytics: {}", text);
    if (m_File.empty()) return;
    // A failure here is not reported itself: the open below then fails and gives the warning.
    std::error_code ignored;
    std::filesystem::create_directories(m_File.parent_path(), ignored);
    std::ofstream out(m_File, std::ios::app);
    out << text << '\n';
    out.flush();
    if (!out) spdlog::warn("analytics: the event could not be written to {}", m_File.string());
}

} // namespace wc
