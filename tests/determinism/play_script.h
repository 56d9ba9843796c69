#pragma once
// A long scripted run of the game, headless, boiled down to one fingerprint of everything it left behind: the
// same seed and the same script must give the same fingerprint, in one process or in another.
#include <cstdint>
#include <filesystem>
#include <string>

namespace wc::test {

constexpr int SCRIPT_FRAMES = 10'000;

// Boots the game with `seed`, plays the fixed script of taps, drags and waits until `SCRIPT_FRAMES` frames have run,
// and answers a fingerprint (hex) of every object's transform and the state of both random generators.
std::string PlayScript(std::uint64_t seed, const std::filesystem::path& dataDir);

} // namespace wc::test
