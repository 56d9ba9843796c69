#pragma once
// Wall time, and its text.
//
// Everything in the game that asks what day or hour it is (daily rewards, lives refilling, event ends) asks the
// world's one `Clock`, never the system. A window run uses the `SystemClock`; tests and headless runs use a
// `ManualClock`, which the world moves on by each frame's unscaled time, so a recorded run replays the same days.
// Times go to and from text as culture-invariant UTC ("2026-12-29T18:11:29Z"), whatever the player's locale.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wc::engine {

class Clock {
public:
    Clock() = default;
    virtual ~Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The time now.
    virtual std::chrono::system_clock::time_point Now() const = 0;
    // Called by the world with each frame's unscaled seconds; only a clock that keeps its own time uses it.
    virtual void Advance(double /*seconds*/) {}
};

// The machine's own time.
class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

// A clock that only moves when told to, to the microsecond.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point start) { Set(start); }

    std::chrono::system_clock::time_point Now() const override;
    // Moves on by `seconds` (back for a negative number); fractions of a microsecond are carried to the next call,
    // so sixty steps of 1/60 s make exactly one second. Not-a-number and infinities are ignored.
    void Advance(double seconds) override;
    // Jumps to `time`.
    void Set(std::chrono::system_clock::time_point time);

private:
    std::chrono::sys_time<std::chrono::microseconds> m_Now{};
    double m_CarriedMicroseconds = 0; // the part of a microsecond advanced but not yet shown, in (-0.5, 0.5]
};

// The time as "YYYY-MM-DDTHH:MM:SSZ" in UTC, the fraction of a second dropped.
std::string FormatIsoTime(std::chrono::system_clock::time_point time);

// The time written as "YYYY-MM-DDTHH:MM:SS" with an optional fraction ".fff" and then "Z" or an offset "+hh:mm" /
// "-hh:mm", or as a date alone "YYYY-MM-DD" (midnight UTC); none for anything else or a day that does not exist.
std::optional<std::chrono::system_clock::time_point> ParseIsoTime(std::string_view text);

} // namespace wc::engine
