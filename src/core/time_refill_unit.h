#pragma once
// A counter that refills one unit per fixed period up to a maximum and keeps its value and the start of its period
// in the settings store: the daily free spin is one (a day, at most one).
//
// The clock is stored as UTC date-time text ("2026-06-01T12:00:00Z"), which reads back the same on any machine
// and in any language; a stored text that does not parse counts as none, and the period then starts now.
#include <chrono>
#include <string>

namespace wc::platform {
class SettingsStore;
}
namespace wc::engine {
class World;
}

namespace wc {

class TimeRefillUnit {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Keeps the five values and forms the clock's key, "LastTimeAdd" + `key`; reads nothing yet. The store and the
    // world (whose clock tells the time) must outlive the counter.
    TimeRefillUnit(platform::SettingsStore& store, engine::World& world, int refillTime, int maxValue, int defaultValue,
                   std::string key, std::string eventToTrigger);

    // Reads the value (default `m_DefaultValue`) and the start of the period (default now).
    void Load();
    // Writes the value and the start of the period.
    void Save();
    // Uses one unit: the refill clock starts when the counter leaves full; never below 0; raises the event.
    void Consume();
    // Adds the units whose periods have passed, each a whole period after the last; call every frame.
    void Update();
    int GetCurrentValue() const { return m_CurrentValue; }
    // Time to the next unit as "MM:SS" (type 2) or "HH:MM:SS" (type 3); `defaultText` while full or for other types.
    std::string GetTimeToNextAdd(int type, const std::string& defaultText) const;
    double GetTimeToNextAddDouble() const { return double(m_TimeToNextAdd); }

    static constexpr const char* KEY_WATCH_SPIN = "key_watch_spin";

private:
    TimePoint Now() const;

    platform::SettingsStore* m_Store;
    engine::World* m_World;

    int m_TimeForRefill = 43'200;
    int m_MaxVlue = 1;
    int m_CurrentValue = 0;
    int m_DefaultValue = 0;
    TimePoint m_LastTimeChange{};
    int m_TimeToNextAdd = 0;
    std::string m_KeyValue;
    std::string m_KeyTime;
    std::string m_EventName;
};

} // namespace wc
