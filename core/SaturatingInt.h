#pragma once
#include <algorithm>
#include <limits>

// Sums of saved counters and currencies, held to the int range: a saved value near the top stays at
// the top instead of overflowing (undefined, and in practice wrapping a wallet negative).
class SaturatingInt {
public:
    static constexpr int Add(int value, long long amount) noexcept {
        constexpr long long lo = std::numeric_limits<int>::min();
        constexpr long long hi = std::numeric_limits<int>::max();
        // Held first, so the sum itself cannot overflow a long long.
        const long long held = std::clamp(amount, 2 * lo, 2 * hi);
        return static_cast<int>(std::clamp(static_cast<long long>(value) + held, lo, hi));
    }
};
