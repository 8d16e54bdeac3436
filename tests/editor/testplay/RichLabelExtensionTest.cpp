/*
 * Checks the conversion of plain text into sprite tags, one per character that has a sprite, and
 * the helper that writes the result into a label.
 */
#include "editor/testplay/RichLabelExtension.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"

TEST(RichLabelExtensionTest, TextsBecomeOneWholeTagPerKeptCharacter) {
    struct Case {
        const char* text;
        const char* tags;
    };
    // Digits use their own number, x uses 10, A to Z start at 0 and a space uses 26, so "A Z"
    // gives 0, 26, 25. Tags already in the text pass through whole, and their letters are not
    // converted again.
    for (const Case& c : {
             Case{"x2", "<sprite=10><sprite=2>"},
             Case{"x12", "<sprite=10><sprite=1><sprite=2>"},
             Case{"x1,000", "<sprite=10><sprite=1><sprite=0><sprite=0><sprite=0>"},
             Case{"<sprite=10><sprite=3>", "<sprite=10><sprite=3>"},  // tags only: unchanged
             Case{",x2", "<sprite=10><sprite=2>"},                    // a skipped first character
             Case{"x2!", "<sprite=10><sprite=2>"},                    // a skipped last character
             Case{"A Z", "<sprite=0><sprite=26><sprite=25>"},
             Case{"<sprite=4>x3", "<sprite=4><sprite=10><sprite=3>"},
             Case{"!?", "!?"},  // nothing kept: the text as given
             Case{"", ""},
         }) {
        EXPECT_EQ(RichLabelExtension::QuarnText(c.text), c.tags) << c.text;
    }
}

TEST(RichLabelExtensionTest, SetsTheLabelAndIgnoresAMissingOne) {
    Label label;
    RichLabelExtension::SetQuarnText(&label, "x5");
    EXPECT_EQ(label.text, "<sprite=10><sprite=5>");
    // Nothing is checked afterwards: the call passes by returning without touching the null label.
    RichLabelExtension::SetQuarnText(nullptr, "x5");
}
