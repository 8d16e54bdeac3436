/*
 * Checks the text parser of the three-component float vectors and the small add helpers of the
 * float and integer vectors. A table of texts and expected results drives the parser, with an
 * empty optional standing for text that must be refused. The add helpers come in two forms, and
 * the tests hold them apart: those given a vector by value or reference hand back a changed copy,
 * while those given a pointer change the caller's own vector.
 */
#include "core/Vector3X.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Vector2IntX.h"
#include "core/Vector2X.h"

namespace {
TEST(Vector3XTest, ParseReadsTheFirstThreeNumbers) {
    struct Case {
        const char* text;
        std::optional<Vector3> vector;
    };
    const Case cases[] = {
        {"1,2,3", Vector3{1.0f, 2.0f, 3.0f}},
        {" 1.5 , -2.25,\t+3 ", Vector3{1.5f, -2.25f, 3.0f}},
        {"0,0,-0.5,7,8", Vector3{0.0f, 0.0f, -0.5f}},  // later pieces read and ignored
        {"1e2,0,0", Vector3{100.0f, 0.0f, 0.0f}},
        {"1,2", std::nullopt},                        // fewer than three
        {"", std::nullopt},
        {"1,,3", std::nullopt},                       // an empty piece
        {"1,2,3,", std::nullopt},                     // a trailing empty piece is no number either
        {"1,2,x", std::nullopt},
        {"1,2,3,x", std::nullopt},                    // a later piece must still be a number
        {"1,2,3.5f", std::nullopt},                   // trailing letters
        {"1;2;3", std::nullopt},
        {"1,5,3", Vector3{1.0f, 5.0f, 3.0f}},         // a comma never separates decimals
        {"+-1,2,3", std::nullopt},
        {"inf,0,0", std::nullopt},
        {"nan,0,0", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Vector3> parsed = Vector3X::Parse(c.text);
        // A mismatch has to end the test here, because the lines below read c.vector on the
        // strength of parsed holding a value.
        ASSERT_EQ(parsed.has_value(), c.vector.has_value()) << '"' << c.text << '"';
        if (!parsed) continue;
        EXPECT_FLOAT_EQ(parsed->x, c.vector->x) << c.text;
        EXPECT_FLOAT_EQ(parsed->y, c.vector->y) << c.text;
        EXPECT_FLOAT_EQ(parsed->z, c.vector->z) << c.text;
    }
}

// The helpers return values of their own: two results held at once keep their own components.
TEST(Vector3XTest, ResultsHeldTogetherStayApart) {
    const Vector3 base{1.0f, 2.0f, 3.0f};
    const Vector3 x = Vector3X::AddX(base, 10.0f);
    const Vector3 y = Vector3X::AddY(base, 10.0f);
    const Vector3 z = Vector3X::AddZ(base, 10.0f);
    EXPECT_EQ(x, (Vector3{11.0f, 2.0f, 3.0f}));
    EXPECT_EQ(y, (Vector3{1.0f, 12.0f, 3.0f}));
    EXPECT_EQ(z, (Vector3{1.0f, 2.0f, 13.0f}));
    EXPECT_EQ(base, (Vector3{1.0f, 2.0f, 3.0f}));

    const Vector2 a = Vector2X::AddX(Vector2X::one, 1.0f);
    const Vector2 b = Vector2X::AddY(Vector2X::one, -2.0f);
    EXPECT_EQ(a, (Vector2{2.0f, 1.0f}));
    EXPECT_EQ(b, (Vector2{1.0f, -1.0f}));
    // The shared constant is read again after both calls: helpers that added into their argument
    // would have left it at (2, -1).
    EXPECT_EQ(Vector2X::one, (Vector2{1.0f, 1.0f}));
}

TEST(Vector3XTest, IntegerVectorsAddByCopyAndInPlace) {
    const Vector2Int base{3, -4};
    EXPECT_EQ(Vector2IntX::Add(base, 2), (Vector2Int{5, -2}));
    EXPECT_EQ(Vector2IntX::AddX(base, 2), (Vector2Int{5, -4}));
    EXPECT_EQ(base, (Vector2Int{3, -4}));

    Vector2Int cell = base;
    // The steps build on each other in the one cell: (3, -4) plus 1 on both axes is (4, -3), left
    // takes 1 from x, and up adds 1 to y.
    Vector2IntX::Add(&cell, 1);
    EXPECT_EQ(cell, (Vector2Int{4, -3}));
    Vector2IntX::Add(&cell, Vector2IntX::left);
    EXPECT_EQ(cell, (Vector2Int{3, -3}));
    Vector2IntX::Add(&cell, Vector2IntX::up);
    EXPECT_EQ(cell, (Vector2Int{3, -2}));
}
}  // namespace
