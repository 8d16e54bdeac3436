#include "engine/Vector3.h"

#include <gtest/gtest.h>

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Vector3Test, SlerpTurnsAlongTheArcAndBlendsTheLength) {
    // A quarter turn from x to 2y: half way is at 45 degrees with length 1.5.
    const float h = 1.5f * std::sqrt(0.5f);
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 0.5f), {h, h, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 0.0f), {1, 0, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 1.0f), {0, 2, 0});
    ExpectNear(Vector3::Slerp({1, 0, 0}, {0, 2, 0}, 3.0f), {0, 2, 0});  // clamped
    // From zero there is no direction: a straight blend (the scale pop-in from nothing).
    ExpectNear(Vector3::Slerp(Vector3::zero(), Vector3::one(), 0.25f), {0.25f, 0.25f, 0.25f});
    // The same direction only changes length; opposite directions go round, not through zero.
    ExpectNear(Vector3::Slerp({0, 0, 1}, {0, 0, 3}, 0.5f), {0, 0, 2});
    const Vector3 half = Vector3::Slerp({1, 0, 0}, {-1, 0, 0}, 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, 1e-4f);
    EXPECT_NEAR(half.x, 0.0f, 1e-4f);
}
}  // namespace
