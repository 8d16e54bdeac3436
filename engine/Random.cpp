/*
 * Two separate xoshiro256** generators in static state shared by the whole program: one for game
 * decisions, one for looks. Seed refills both from one number, and each draw advances just its own
 * four words, so equal seeds and equal order of calls repeat the same results. Integer draws go
 * through InRange.
 */
#include "engine/Random.h"

namespace {
// splitmix64 seeding a xoshiro256** state: same sequence on every platform for a given seed.
std::uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

// The second stream, of looks (LookRange).
std::uint64_t lookState[4] = {0xD1B54A32D192ED03ull, 0x8CB92BA72F3D8DD7ull, 0xABC98388FB8FAC03ull, 0x6A09E667F3BCC909ull};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// The shifted copy is taken before s[1] changes, because the last xor needs the old value.
std::uint64_t Step(std::uint64_t (&s)[4]) {
    std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int InRange(std::uint64_t draw, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits first keeps the subtraction from overflowing for far apart bounds. With
    // -2 and 3 the span is 5, and a draw of 12 gives -2 + 2 = 0.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // Derived before the first loop, since SplitMix advances seed in place.
    std::uint64_t look = seed ^ 0x5851F42D4C957F2Dull;
    for (auto& s : state) s = SplitMix(seed);
    for (auto& s : lookState) s = SplitMix(look);
}

std::uint64_t Random::Next() { return Step(state); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before Next, so it uses up no draw.
    if (maxExclusive <= minInclusive) return minInclusive;
    return InRange(Next(), minInclusive, maxExclusive);
}

int Random::LookRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return InRange(Step(lookState), minInclusive, maxExclusive);
}

// The top 53 bits fit a double exactly, and dividing by 2^53 - 1 makes 1 reachable.
float Random::Value() { return static_cast<float>(static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1)); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}
