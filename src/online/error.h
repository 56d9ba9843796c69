#pragma once
// Why a request of the online layer did not give what was asked. Every client hands one of these to its caller in
// place of a reply; its message is one line for the log and never holds a key, password, session or token.
#include <string>
#include <string_view>

namespace wc::online {

enum class ErrorKind {
    Offline,  // no server is configured: the game plays on its own
    Refused,  // the layer would not send it (not a web address, not signed in, a malformed argument)
    Network,  // no connection, or the connection broke before the reply was whole
    TimedOut, // no connection or no whole reply within the request's time-out
    TooLarge, // the reply was longer than the request allows
    Server,   // the server answered with a status that is not 2xx
    BadReply, // the reply is not what the protocol describes
};

struct Error {
    ErrorKind kind = ErrorKind::Network;
    int status = 0; // the HTTP status for `Server` (and `BadReply` when one came), else 0
    std::string message;
};

// The name of an error kind, for the log ("offline", "timed out", ...).
std::string_view ErrorKindName(ErrorKind kind);
// One line for the log: kind, status when there is one, and message.
std::string Describe(const Error& error);
// `text` made fit for one log line: control characters become blanks and it is cut to a bounded length.
std::string OneLine(std::string_view text);

} // namespace wc::online
