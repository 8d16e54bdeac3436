#pragma once
#include <cstdint>
#include <vector>

#include "engine/TestResets.h"

// The one seedable random source of the game.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    // Integer in [minInclusive, maxExclusive) from a second stream, seeded with the first, for what
    // only changes how things look (a pet's idle variants): drawing it leaves the game's sequence as it was.
    static int LookRange(int minInclusive, int maxExclusive);
    template <typename T>
    static void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
            int j = Range(0, i + 1);
            std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(j)]);
        }
    }
    static void ResetForTests() { Seed(12345); }

private:
    static std::uint64_t Next();
};
HOPLARK_TEST_RESET(Engine, Random, &Random::ResetForTests);
