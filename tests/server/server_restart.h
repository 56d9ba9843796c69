#pragma once
// The server's durability across a crash: players save their profiles as fast as the server program answers; part
// way through it is killed at once (SIGKILL, as a crash would end it) and started again on the same store. Every
// player's profile must then hold at least the last level whose save was acknowledged, and at most the one in
// flight when the server died.
#include <string>
#include <vector>

namespace wc::testing {

struct RestartResult {
    std::string line;  // the figure's line, or why there is none
    bool kept = false; // no acknowledged save was lost
};

// Runs it with the server program `program` on the store that `storeArgs` name ("--data", DIR, and "--store", URL for
// PostgreSQL), for `clients` players saving for `seconds` before the kill.
RestartResult RestartKeepsAcknowledgedSaves(const std::string& program, const std::string& storeName,
                                            const std::vector<std::string>& storeArgs, int clients, double seconds);

} // namespace wc::testing
