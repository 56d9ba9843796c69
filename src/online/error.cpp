/*
 * Turns errors and outside text into log wording: a kind's short name goes into Describe, and
 * OneLine bounds raw text.
 */
#include "online/error.h"

#include <fmt/format.h>

namespace wc::online {

namespace {
// A log line holds at most this much of a text that came from outside.
constexpr std::size_t MAX_LINE_LENGTH = 300;
} // namespace

std::string_view ErrorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::Offline:
        return "offline";
    case ErrorKind::Refused:
        return "refused";
    case ErrorKind::Network:
        return "network";
    case ErrorKind::TimedOut:
        return "timed out";
    case ErrorKind::TooLarge:
        return "too large";
    case ErrorKind::Server:
        return "server";
    case ErrorKind::BadReply:
        return "bad reply";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

std::string Describe(const Error& error) {
    // Status 0 means none came: 404 gives "server (404): ...", 0 gives "server: ...".
    if (error.status != 0) return fmt::format("{} ({}): {}", ErrorKindName(error.kind), error.status, error.message);
    return fmt::format("{}: {}", ErrorKindName(error.kind), error.message);
}

std::string OneLine(std::string_view text) {
    std::string line(text.substr(0, MAX_LINE_LENGTH));
    // The cast keeps bytes from 0x80 up, negative where char is signed, from being blanked.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    if (text.size() > MAX_LINE_LENGTH) line += "...";
    return line;
}

} // namespace wc::online
