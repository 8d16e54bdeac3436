/*
 * Checks that adding a 64-bit amount to an int stops at INT_MIN or INT_MAX instead of wrapping
 * round.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/SaturatingInt.h"

namespace {
TEST(SaturatingIntTest, SumsStopAtTheEndsOfTheRange) {
    struct Case {
        int value;
        long long amount;
        int sum;
    };
    // INT_MIN with LLONG_MIN would overflow even a 64-bit sum; INT_MAX with INT_MIN stays in
    // range.
    const Case cases[] = {
        {INT_MAX - 2, 1, INT_MAX - 1},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX - 1, 2, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN + 1, -2, INT_MIN},
        {INT_MIN, LLONG_MIN, INT_MIN},
        {0, LLONG_MAX, INT_MAX},
        {INT_MAX, INT_MIN, -1},
        {-5, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingInt::Add(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
    }
}
}  // namespace
