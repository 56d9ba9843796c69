#include "engine/clock.h"

#include <charconv>
#include <cmath>

namespace wc::engine {
namespace {

using namespace std::chrono;

using Micros = sys_time<microseconds>;

constexpr double MICROS_PER_SECOND = 1e6;
// The largest step a double still counts to the microsecond (2^53 µs, some 285 years).
constexpr double MAX_STEP_MICROS = 9007199254740992.0;
constexpr int YEAR_DIGITS = 4;
constexpr int FIELD_DIGITS = 2;
constexpr int FRACTION_DIGITS = 9; // nanoseconds; digits beyond are read and dropped
constexpr int HOURS_PER_DAY = 24;
constexpr int MINUTES_PER_HOUR = 60;
constexpr int SECONDS_PER_MINUTE = 60; // no leap second: the game's days have none

// The ends of what a system time point can hold, to the microsecond.
Micros EarliestMicros() {
    return ceil<microseconds>(system_clock::time_point::min());
}
Micros LatestMicros() {
    return floor<microseconds>(system_clock::time_point::max());
}

void AppendNumber(std::string& out, long long value, int width) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    const auto length = int(end - digits);
    if (value >= 0)
        for (int i = length; i < width; ++i)
            out += '0';
    out.append(digits, end);
}

// Reads the text left to right; every read checks the length first.
class Reader {
public:
    explicit Reader(std::string_view text) : m_Text(text) {}

    bool AtEnd() const { return m_Pos == m_Text.size(); }
    // Takes `c` if it is next.
    bool Take(char c) {
        if (AtEnd() || m_Text[m_Pos] != c) return false;
        ++m_Pos;
        return true;
    }
    bool NextIsDigit() const { return !AtEnd() && IsDigit(m_Text[m_Pos]); }
    // Takes exactly `count` digits as a number.
    bool Number(int count, int& out) {
        if (m_Text.size() - m_Pos < std::size_t(count)) return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = m_Text[m_Pos + std::size_t(i)];
            if (!IsDigit(c)) return false;
            value = value * 10 + (c - '0');
        }
        m_Pos += std::size_t(count);
        out = value;
        return true;
    }
    // Takes one or more digits as a fraction of a second, in nanoseconds.
    bool Fraction(long long& nanos) {
        if (!NextIsDigit()) return false;
        long long value = 0;
        int used = 0;
        for (; NextIsDigit(); ++m_Pos)
            if (used < FRACTION_DIGITS) {
                value = value * 10 + (m_Text[m_Pos] - '0');
                ++used;
            }
        for (; used < FRACTION_DIGITS; ++used)
            value *= 10;
        nanos = value;
        return true;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    std::string_view m_Text;
    std::size_t m_Pos = 0;
};

} // namespace

system_clock::time_point ManualClock::Now() const {
    return time_point_cast<system_clock::duration>(m_Now);
}

void ManualClock::Advance(double seconds) {
    const double micros = m_CarriedMicroseconds + seconds * MICROS_PER_SECOND;
    if (!std::isfinite(micros) || std::abs(micros) > MAX_STEP_MICROS) return;
    const double whole = std::round(micros);
    m_CarriedMicroseconds = micros - whole;
    const auto step = microseconds(static_cast<long long>(whole));
    // Saturate at the ends of what a time point can hold rather than wrap around.
    if (step.count() > 0 && step > LatestMicros() - m_Now)
        m_Now = LatestMicros();
    else if (step.count() < 0 && step < EarliestMicros() - m_Now)
        m_Now = EarliestMicros();
    else
        m_Now += step;
}

void ManualClock::Set(system_clock::time_point time) {
    m_Now = floor<microseconds>(time);
    m_CarriedMicroseconds = 0;
}

std::string FormatIsoTime(system_clock::time_point time) {
    const auto whole = floor<seconds>(time);
    const auto day = floor<days>(whole);
    const year_month_day date{day};
    const hh_mm_ss timeOfDay{whole - day};
    std::string out;
    out.reserve(sizeof "YYYY-MM-DDTHH:MM:SSZ");
    AppendNumber(out, int(date.year()), YEAR_DIGITS);
    out += '-';
    AppendNumber(out, unsigned(date.month()), FIELD_DIGITS);
    out += '-';
    AppendNumber(out, unsigned(date.day()), FIELD_DIGITS);
    out += 'T';
    AppendNumber(out, timeOfDay.hours().count(), FIELD_DIGITS);
    out += ':';
    AppendNumber(out, timeOfDay.minutes().count(), FIELD_DIGITS);
    out += ':';
    AppendNumber(out, timeOfDay.seconds().count(), FIELD_DIGITS);
    out += 'Z';
    return out;
}

std::optional<system_clock::time_point> ParseIsoTime(std::string_view text) {
    Reader in(text);
    int year = 0, month = 0, dayOfMonth = 0;
    if (!in.Number(YEAR_DIGITS, year) || !in.Take('-') || !in.Number(FIELD_DIGITS, month) || !in.Take('-') ||
        !in.Number(FIELD_DIGITS, dayOfMonth))
        return std::nullopt;
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(dayOfMonth))};
    if (!date.ok()) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    long long nanos = 0;
    int offsetMinutes = 0;
    if (!in.AtEnd()) {
        if (!in.Take('T') || !in.Number(FIELD_DIGITS, hour) || !in.Take(':') || !in.Number(FIELD_DIGITS, minute) ||
            !in.Take(':') || !in.Number(FIELD_DIGITS, second))
            return std::nullopt;
        if (hour >= HOURS_PER_DAY || minute >= MINUTES_PER_HOUR || second >= SECONDS_PER_MINUTE) return std::nullopt;
        if (in.Take('.') && !in.Fraction(nanos)) return std::nullopt;
        if (!in.Take('Z')) {
            const bool ahead = in.Take('+');
            if (!ahead && !in.Take('-')) return std::nullopt;
            int offsetHours = 0, offsetMinute = 0;
            if (!in.Number(FIELD_DIGITS, offsetHours) || !in.Take(':') || !in.Number(FIELD_DIGITS, offsetMinute))
                return std::nullopt;
            if (offsetHours >= HOURS_PER_DAY || offsetMinute >= MINUTES_PER_HOUR) return std::nullopt;
            offsetMinutes = (ahead ? 1 : -1) * (offsetHours * MINUTES_PER_HOUR + offsetMinute);
        }
        if (!in.AtEnd()) return std::nullopt;
    }

    // A local time ahead of UTC happened that much earlier in UTC.
    const sys_seconds utc = sys_days(date) + hours(hour) + minutes(minute) + seconds(second) - minutes(offsetMinutes);
    // Years 0000 to 9999 are all valid text, but a time point may hold fewer of them: refuse rather than overflow.
    if (utc <= ceil<seconds>(system_clock::time_point::min()) || utc >= floor<seconds>(system_clock::time_point::max()))
        return std::nullopt;
    return time_point_cast<system_clock::duration>(utc) + duration_cast<system_clock::duration>(nanoseconds(nanos));
}

} // namespace wc::engine
