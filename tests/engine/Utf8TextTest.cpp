#include "engine/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8TextTest, ValidityAndCodePoints) {
    struct Case {
        std::string text;
        bool valid;
        std::size_t points;  // when valid
    };
    const Case cases[] = {
        {"", true, 0},
        {"Biscuit", true, 7},
        {"\xC3\xA9t\xC3\xA9", true, 3},                // été
        {"\xE7\x8C\xAB", true, 1},                      // a CJK letter
        {"\xF0\x9F\x90\xB6", true, 1},                  // an emoji beyond the BMP
        {"e\xCC\x81", true, 2},                         // e and a combining accent
        {"\x80", false, 0},                             // a continuation byte with no lead
        {"\xC3", false, 0},                             // cut short
        {"\xC0\xAF", false, 0},                         // overlong '/'
        {"\xE0\x80\xAF", false, 0},                     // overlong, three bytes
        {"\xED\xA0\x80", false, 0},                     // a surrogate
        {"\xF4\x90\x80\x80", false, 0},                 // beyond U+10FFFF
        {"\xFF", false, 0},
        {"ab\xC3(", false, 0},                          // a lead byte followed by ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Text::IsValid(c.text), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(Utf8Text::CodePointCount(c.text), c.points) << c.text;
        }
    }
}

TEST(Utf8TextTest, LowerCaseComposedJoinsBothSpellings) {
    const std::string composed = "\xC3\x89" "COLE";    // ÉCOLE with a composed É
    const std::string decomposed = "E\xCC\x81" "COLE";  // E followed by a combining acute
    const std::string want = "\xC3\xA9" "cole";
    EXPECT_EQ(Utf8Text::LowerCaseComposed(composed), want);
    EXPECT_EQ(Utf8Text::LowerCaseComposed(decomposed), want);
    EXPECT_EQ(Utf8Text::LowerCaseComposed("MiXeD 123"), "mixed 123");
    EXPECT_FALSE(Utf8Text::LowerCaseComposed("\xC3").has_value());
}
