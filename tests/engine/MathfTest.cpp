/*
 * Interpolates degrees through a table and checks that the turn goes the short way with t held to
 * 0..1: from 350 to 10 the step is +20, so halfway gives 360.
 */
#include <gtest/gtest.h>

#include "engine/Mathf.h"

TEST(MathfTest, LerpAngleTakesTheShorterWayAndClampsT) {
    struct Case {
        float a, b, t, expected;
    };
    const Case cases[] = {
        {0, 90, 0.5f, 45},        {350, 10, 0.5f, 360},  // across north, not back through 180
        {10, 350, 0.5f, 0},       {0, 270, 0.5f, -45},   {90, -270, 1.0f, 90},
        {0, 180, 0.5f, 90},       {0, 90, 2.0f, 90},     {0, 90, -1.0f, 0},
        {720, 0, 1.0f, 720},      {-30, 30, 0.25f, -15},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::LerpAngle(c.a, c.b, c.t), c.expected, 1e-3f) << c.a << " -> " << c.b << " by " << c.t;
    }
}
