/*
 * Checks how the level reader turns text into values and which documents it refuses. The strict
 * conversions return nothing for text they do not accept, while the lenient ones always give a
 * value. The document tests look for a part of the error message, so that a text is refused for
 * the intended reason. They cover the length and nesting limits for both the library document and
 * the fast one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runner/KVLevelReader.h"

TEST(KVLevelReaderTest, StrictDecimalAcceptsPlainDecimalsOnly) {
    struct Case {
        const char* text;
        std::optional<float> expected;
    };
    // Too small and too large are treated differently: "1e-999" becomes 0, while "1e39" is above
    // the float range and refused. A zero stays zero under any exponent, as in "0e999". Blanks
    // around the number are ignored, but "1 2" is refused.
    const Case cases[] = {
        {"1.5", 1.5f}, {" -2 ", -2.0f}, {"+3.25", 3.25f}, {"1E-05", 1e-5f}, {"2.5e+3", 2500.0f}, {".5", 0.5f},
        {"0", 0.0f}, {"1e-60", 0.0f}, {"1e-999", 0.0f}, {"-0.0001e-999", 0.0f}, {"0e999", 0.0f},
        {"", std::nullopt}, {"  ", std::nullopt}, {"1,5", std::nullopt}, {"abc", std::nullopt},
        {"NaN", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt},
        {"1e39", std::nullopt}, {"1e999", std::nullopt}, {"-1e999", std::nullopt}, {"0.001e99999", std::nullopt},
        {"1e99999999999999999999", std::nullopt}, {"0x10", std::nullopt}, {"1.5f", std::nullopt}, {"--1", std::nullopt},
        {"+-1", std::nullopt}, {"1e", std::nullopt}, {".", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<float> got = KVLevelReader::ParseStrictDecimal(c.text);
        // Stops at a mismatch, since the comparison below reads both optionals.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected);
        }
    }
}

TEST(KVLevelReaderTest, IntegerBooleanAndLenientConversions) {
    EXPECT_EQ(KVLevelReader::ParseStrictInteger(" +12 "), 12);
    EXPECT_EQ(KVLevelReader::ParseStrictInteger("-7"), -7);
    // A fraction is refused even when it is zero, and 99999999999 on the next line does not fit a
    // 32-bit int.
    EXPECT_FALSE(KVLevelReader::ParseStrictInteger("1.0"));
    EXPECT_FALSE(KVLevelReader::ParseStrictInteger("99999999999"));
    EXPECT_FALSE(KVLevelReader::ParseStrictInteger(""));

    EXPECT_EQ(KVLevelReader::ParseStrictBoolean("TRUE"), true);
    EXPECT_EQ(KVLevelReader::ParseStrictBoolean(" False "), false);
    EXPECT_FALSE(KVLevelReader::ParseStrictBoolean("yes"));

    EXPECT_FLOAT_EQ(KVLevelReader::ParseLenientNumber("abc"), 0.0f);
    EXPECT_FLOAT_EQ(KVLevelReader::ParseLenientNumber("2.5"), 2.5f);
    // The fraction is cut off towards zero; rounding down or to nearest would give -3.
    EXPECT_EQ(KVLevelReader::ParseLenientInteger("-2.9"), -2);
    // Out of range is held at the bound instead of an undefined conversion.
    EXPECT_EQ(KVLevelReader::ParseLenientInteger("1e30"), std::numeric_limits<int>::max());
    EXPECT_EQ(KVLevelReader::ParseLenientInteger("-1e30"), std::numeric_limits<int>::min());

    EXPECT_FALSE(KVLevelReader::ParseLenientBoolean(""));
    EXPECT_TRUE(KVLevelReader::ParseLenientBoolean("tRuE"));
    EXPECT_FALSE(KVLevelReader::ParseLenientBoolean("FALSE"));
    // Text is not read as a number here: "0" counts as true, while the empty text and "false" in
    // any case tried give false.
    EXPECT_TRUE(KVLevelReader::ParseLenientBoolean("0"));
}

TEST(KVLevelReaderTest, VectorNeedsThreeDecimalParts) {
    // The blank after the first comma belongs to the second part and is dropped when that part is
    // converted.
    std::optional<Vector3> v = KVLevelReader::ParseVector("1.23, -5.68,12.00");
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->x, 1.23f);
    EXPECT_FLOAT_EQ(v->y, -5.68f);
    EXPECT_FLOAT_EQ(v->z, 12.0f);
    EXPECT_FALSE(KVLevelReader::ParseVector("1,2,3,4"));
    EXPECT_FALSE(KVLevelReader::ParseVector("1,2,3,4,5"));
    EXPECT_FALSE(KVLevelReader::ParseVector("1,2"));
    // The trailing comma makes a third part, but it is empty and so not a decimal.
    EXPECT_FALSE(KVLevelReader::ParseVector("1,2,"));
    EXPECT_FALSE(KVLevelReader::ParseVector("1,2,NaN"));
    EXPECT_FALSE(KVLevelReader::ParseVector(""));
}

TEST(KVLevelReaderTest, DocumentLimitsAndSyntaxErrorsAreTyped) {
    nlohmann::json doc;
    {
        KVLevelReader r("f");
        // Forty balanced brackets are valid JSON, so only the depth limit can refuse them with
        // this message.
        EXPECT_FALSE(r.ParseDocument(std::string(40, '[') + std::string(40, ']'), doc));
        EXPECT_NE(r.Error()->message.find("nesting"), std::string::npos);
    }
    {
        KVLevelReader r("f");
        // One byte over the limit. Blanks alone would be a syntax error too, so the check for
        // "limit" shows that the length is tested first.
        EXPECT_FALSE(r.ParseDocument(std::string(KVLevelReader::MaxTextBytes + 1, ' '), doc));
        EXPECT_NE(r.Error()->message.find("limit"), std::string::npos);
    }
    {
        KVLevelReader r("f");
        EXPECT_FALSE(r.ParseDocument(R"({"Tiles":[{"Name":"a" "Type":"Run"}]})", doc));
        EXPECT_EQ(r.Error()->file, "f");
        EXPECT_NE(r.Error()->message.find("not valid JSON"), std::string::npos);
    }
    {
        KVLevelReader r("f");
        // Valid JSON, but the top level must be an object.
        EXPECT_FALSE(r.ParseDocument("[1,2]", doc));
    }
    // Brackets inside strings do not count as nesting.
    EXPECT_EQ(KVLevelReader::NestingDepth(R"({"a":"[[[[\"[[["})"), 1);
}

// The fast walk bounds the nesting itself: a text exactly at the limit reads, one level deeper is
// refused with the nesting error, whether the excess is in objects or arrays.
TEST(KVLevelReaderTest, FastDocumentsAreBoundedInNestingAtTheLimit) {
    // Builds a text of exactly the given depth. The outer object is level 1, so the loop starts at
    // 1 and adds depth - 1 levels: depth 3 with arrays gives {"a":[[1]]}, and depth 2 with objects
    // gives {"a":{"a":1}}.
    auto nested = [](int depth, bool arrays) {
        std::string open, close;
        for (int i = 1; i < depth; ++i) {
            open += arrays ? "[" : "{\"a\":";
            close += arrays ? "]" : "}";
        }
        return "{\"a\":" + open + "1" + close + "}";
    };
    for (bool arrays : {false, true}) {
        SCOPED_TRACE(arrays ? "arrays" : "objects");
        KVLevelDocument document;
        KVLevelReader atLimit("f");
        EXPECT_TRUE(atLimit.ParseDocument(nested(KVLevelReader::MaxDepth, arrays), document));
        // A new reader, so that the error examined below can only come from the deeper text.
        KVLevelReader deeper("f");
        EXPECT_FALSE(deeper.ParseDocument(nested(KVLevelReader::MaxDepth + 1, arrays), document));
        ASSERT_TRUE(deeper.Failed());
        EXPECT_NE(deeper.Error()->message.find("nesting"), std::string::npos);
    }
}
