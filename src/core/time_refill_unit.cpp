/*
 * Turns elapsed clock time into refilled units. Load brings the count and the period's start into
 * memory, Update moves both forward and works out the seconds left, and Consume takes a unit away.
 * GetTimeToNextAdd only formats the seconds that the latest Update left, so Load and then Update
 * have to run before its text is current.
 */
#include "core/time_refill_unit.h"

#include "core/event_manager.h"
#include "engine/clock.h"
#include "engine/world.h"
#include "platform/settings_store.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace wc {

TimeRefillUnit::TimeRefillUnit(platform::SettingsStore& store, engine::World& world, int refillTime, int maxValue,
                               int defaultValue, std::string key, std::string eventToTrigger)
    : m_Store(&store), m_World(&world), m_TimeForRefill(refillTime), m_MaxVlue(maxValue), m_DefaultValue(defaultValue),
      m_KeyValue(std::move(key)), m_KeyTime("LastTimeAdd" + m_KeyValue), m_EventName(std::move(eventToTrigger)) {}

TimeRefillUnit::TimePoint TimeRefillUnit::Now() const {
    return m_World->GetClock().Now();
}

void TimeRefillUnit::Load() {
    m_CurrentValue = m_Store->GetInt(m_KeyValue, m_DefaultValue);
    const auto stored = engine::ParseIsoTime(m_Store->GetString(m_KeyTime));
    m_LastTimeChange = stored ? *stored : Now();
}

void TimeRefillUnit::Save() {
    m_Store->SetInt(m_KeyValue, m_CurrentValue);
    m_Store->SetString(m_KeyTime, engine::FormatIsoTime(m_LastTimeChange));
}

void TimeRefillUnit::Consume() {
    // Below the maximum a period is already running, and restarting it would lose the time already
    // waited.
    if (m_CurrentValue == m_MaxVlue) m_LastTimeChange = Now();
    m_CurrentValue = std::max(m_CurrentValue - 1, 0);
    Save();
    if (!m_EventName.empty()) EventManager::TriggerEvent(m_EventName);
}

void TimeRefillUnit::Update() {
    if (m_CurrentValue >= m_MaxVlue) return;
    // In whole microseconds: a stored clock centuries off would overflow the clock's own nanoseconds.
    const auto micros = [](TimePoint t) {
        return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch());
    };
    double elapsed = std::chrono::duration<double>(micros(Now()) - micros(m_LastTimeChange)).count();
    // With a period of 60, a maximum of 5, a count of 1 and 150 seconds elapsed, two units are
    // added, the start moves on by 120 seconds and 30 carry over. Exactly 60 elapsed adds nothing
    // yet.
    while (m_CurrentValue < m_MaxVlue && elapsed > double(m_TimeForRefill)) {
        ++m_CurrentValue;
        m_Store->SetInt(KEY_WATCH_SPIN, 0);
        m_LastTimeChange += std::chrono::seconds(m_TimeForRefill);
        elapsed -= double(m_TimeForRefill);
        Save();
    }
    if (m_CurrentValue < m_MaxVlue) {
        // A stored start ahead of the clock makes `elapsed` negative and `left` longer than a
        // period; the clamp keeps the conversion to int in range.
        const double left = double(m_TimeForRefill) - std::trunc(elapsed);
        m_TimeToNextAdd =
            int(std::clamp(left, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    }
}

std::string TimeRefillUnit::GetTimeToNextAdd(int type, const std::string& defaultText) const {
    if (m_CurrentValue >= m_MaxVlue) return defaultText;
    const int t = m_TimeToNextAdd;
    // Minutes do not wrap here: 3725 seconds give "62:05", against "01:02:05" for type 3.
    if (type == 2) return fmt::format("{:02}:{:02}", t / 60, t % 60);
    if (type == 3) return fmt::format("{:02}:{:02}:{:02}", t / 3600, t / 60 % 60, t % 60);
    return defaultText;
}

} // namespace wc
