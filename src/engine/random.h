#pragma once
// The run's random numbers.
//
// A `Random` is a small seeded generator (xoshiro256**, its state filled from the seed by splitmix64) with range
// functions of our own, so one seed gives one sequence on every machine and standard library. The world keeps two:
// one for the game (boards, refills, rewards) and one for decoration (sparkles, wobbles), so that what is only drawn
// never shifts what is played.
#include <array>
#include <cstdint>

namespace wc::engine {

class Random {
public:
    explicit Random(std::uint64_t seed) { Reseed(seed); }

    // Starts the sequence of that seed again.
    void Reseed(std::uint64_t seed);
    // The next 64 raw bits.
    std::uint64_t NextU64();
    // An integer in [minInclusive, maxExclusive), every value equally likely; `minInclusive` when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A number between the two ends, both included (either order).
    float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both ends included.
    float Value();
    // True with probability `p`: never for p <= 0, always for p >= 1.
    bool Chance(float p);

private:
    std::array<std::uint64_t, 4> m_State{};
};

} // namespace wc::engine
