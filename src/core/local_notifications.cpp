/*
 * Keeps a list of notices sorted by due moment, mirrored as JSON text in the settings store.
 * Waking registers the instance and rebuilds the list from the store; scheduling inserts a notice
 * and stores the list again. Each frame's update takes the due notices off the front, stores what
 * remains and only then calls the sink.
 */
#include "core/local_notifications.h"

#include "engine/clock.h"
#include "engine/world.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

using nlohmann::json;

// Further off than this a delay is taken as this: the clock's arithmetic stays in range.
constexpr double LONGEST_DELAY_SECONDS = 10.0 * 365 * 86'400;

json ToJson(const std::chrono::system_clock::time_point due, const LocalNotifications::Notice& n) {
    return {{"due", engine::FormatIsoTime(due)},
            {"title", n.title},
            {"text", n.text},
            {"icon", n.icon},
            {"colour", {n.iconColour.r, n.iconColour.g, n.iconColour.b, n.iconColour.a}}};
}

} // namespace

engine::Handle<LocalNotifications> LocalNotifications::m_sInstance;

void LocalNotifications::Awake() {
    m_sInstance = HandleOf(this);
    // The static handle outlives the world, so it is emptied when the run ends as well as in
    // OnDestroy.
    GetWorld().AtEnd([] { m_sInstance = {}; });
    Load();
}

void LocalNotifications::OnDestroy() {
    // A component that woke later may have taken the registration, and destroying this one must
    // not clear it.
    if (m_sInstance.Get() == this) m_sInstance = {};
}

void LocalNotifications::Load() {
    m_Pending.clear();
    const std::string stored = m_Store->GetString(STORE_KEY);
    if (stored.empty()) return;
    // With exceptions off, malformed text gives a discarded value, which fails the array test
    // below.
    const json list = json::parse(stored, nullptr, false);
    if (!list.is_array()) {
        spdlog::warn("notifications: the stored list is not a JSON list; the waiting notices are dropped");
        return;
    }
    for (const json& item : list) {
        const auto due = item.is_object() ? engine::ParseIsoTime(item.value("due", "")) : std::nullopt;
        // A missing colour becomes an empty array, so the size test below drops that notice alone
        // and the loop goes on.
        const json colour = item.is_object() ? item.value("colour", json::array()) : json::array();
        if (!due || !item["title"].is_string() || !item["text"].is_string() || !colour.is_array() ||
            colour.size() != 4 ||
            !std::all_of(colour.begin(), colour.end(), [](const json& c) { return c.is_number(); })) {
            spdlog::warn("notifications: a stored notice is not one ({}); it is dropped", item.dump());
            continue;
        }
        Notice notice{item["title"].get<std::string>(),
                      item["text"].get<std::string>(),
                      item.value("icon", ""),
                      {colour[0].get<float>(), colour[1].get<float>(), colour[2].get<float>(), colour[3].get<float>()}};
        // Going through Insert sorts the list whatever order the stored text had; Update relies on
        // that order.
        Insert({*due, std::move(notice)});
    }
}

void LocalNotifications::Insert(Entry entry) {
    // After every notice due no later: two of one moment show in the order they were left.
    const auto at = std::upper_bound(m_Pending.begin(), m_Pending.end(), entry.due,
                                     [](const auto& t, const Entry& e) { return t < e.due; });
    m_Pending.insert(at, std::move(entry));
}

void LocalNotifications::Save() const {
    json list = json::array();
    for (const Entry& e : m_Pending)
        list.push_back(ToJson(e.due, e.notice));
    if (!m_Store->SetString(STORE_KEY, list.dump()))
        spdlog::warn("notifications: the waiting notices could not be stored; they last only this run");
}

void LocalNotifications::Schedule(double delaySeconds, const Notice& notice) {
    // NaN and infinities count as 0, and so does -5, so such a notice is due at the next update.
    const double delay = std::isfinite(delaySeconds) ? std::clamp(delaySeconds, 0.0, LONGEST_DELAY_SECONDS) : 0.0;
    const auto due = GetWorld().GetClock().Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                       std::chrono::duration<double>(delay));
    Insert({due, notice});
    Save();
}

void LocalNotifications::Update(float /*deltaTime*/) {
    if (m_Pending.empty() || !m_Sink) return;
    const auto now = GetWorld().GetClock().Now();
    std::size_t due = 0;
    // The list is sorted, so the first later notice ends the count: with 10:00, 10:05 and 11:00
    // waiting at 10:05, due becomes 2.
    while (due < m_Pending.size() && m_Pending[due].due <= now)
        ++due;
    if (due == 0) return;
    // Copied out first, so a sink that calls Schedule changes m_Pending and not the list being
    // walked.
    const std::vector<Entry> shown(m_Pending.begin(), m_Pending.begin() + std::ptrdiff_t(due));
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + std::ptrdiff_t(due));
    Save(); // before showing: a sink that fails never shows a notice twice
    for (const Entry& e : shown)
        m_Sink(e.notice);
}

} // namespace wc
