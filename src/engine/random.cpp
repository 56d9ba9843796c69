#include "engine/random.h"

#include <algorithm>

// The float range must come out the same on machines that have fused multiply-add and those that have not.
#pragma STDC FP_CONTRACT OFF

namespace wc::engine {
namespace {

constexpr std::uint64_t SPLITMIX_INCREMENT = 0x9e3779b97f4a7c15ULL;
constexpr int VALUE_BITS = 24;                                                 // as many bits as a float holds exactly
constexpr double VALUE_TOP = double((std::uint64_t{1} << VALUE_BITS) - 1);     // the draw that reads as exactly 1
constexpr float BELOW_ONE_STEP = 1.0f / float(std::uint64_t{1} << VALUE_BITS); // 2^-24

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += SPLITMIX_INCREMENT);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void Random::Reseed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    for (auto& word : m_State)
        word = SplitMix64(mix);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = RotateLeft(m_State[1] * 5, 7) * 9;
    const std::uint64_t t = m_State[1] << 17;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = RotateLeft(m_State[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints always fits 32 unsigned bits. Multiply-shift maps 32 random bits onto it; the few low
    // products that would favour some values are drawn again, so every value is equally likely.
    const auto span = std::uint32_t(std::int64_t{maxExclusive} - std::int64_t{minInclusive});
    std::uint64_t product = (NextU64() >> 32) * span;
    if (auto low = std::uint32_t(product); low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = (NextU64() >> 32) * span;
            low = std::uint32_t(product);
        }
    }
    return int(std::int64_t{minInclusive} + std::int64_t(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    const double width = double(maxInclusive) - double(minInclusive);
    const double offset = width * t;
    const auto value = float(double(minInclusive) + offset);
    // Rounding must never step outside the ends the designer gave.
    return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::Value() {
    return float(double(NextU64() >> (64 - VALUE_BITS)) / VALUE_TOP);
}

bool Random::Chance(float p) {
    // A draw in [0, 1) here, so that a chance of 1 is certain and a chance of 0 never happens.
    const float draw = float(NextU64() >> (64 - VALUE_BITS)) * BELOW_ONE_STEP;
    return draw < p;
}

} // namespace wc::engine
