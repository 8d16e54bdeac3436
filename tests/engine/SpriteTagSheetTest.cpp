/*
 * Replaces numbered sprite tags in a text with the characters registered for a sheet, and leaves
 * unknown sheets, bad indices and other tags as they are.
 */
#include "engine/SpriteTagSheet.h"

#include <gtest/gtest.h>

#include <string>

TEST(SpriteTagSheetTest, TagsOfTheSheetBecomeTheirCharactersAndOthersStay) {
    // Eleven entries take indices 0 to 10, so 11 is the first one refused.
    SpriteTagSheet::Register("Digits", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "\xC3\x97"});
    struct Case {
        const char* sheet;
        const char* text;
        const char* shown;
    };
    for (const Case& c : {
             Case{"Digits", "<sprite=10><sprite=3>", "\xC3\x97" "3"},
             Case{"Digits", "Score <sprite=1><sprite=0>!", "Score 10!"},
             Case{"Digits", "<sprite=11>", "<sprite=11>"},  // no such sprite
             Case{"Digits", "<sprite=>x<sprite=2", "<sprite=>x<sprite=2"},
             Case{"Digits", "<color=red>7", "<color=red>7"},
             Case{"Other", "<sprite=3>", "<sprite=3>"},  // no such sheet
         }) {
        // The old content must vanish, which shows that Substitute overwrites its output.
        std::string out = "left over";
        SpriteTagSheet::Substitute(c.sheet, c.text, out);
        EXPECT_EQ(out, c.shown) << c.sheet << " " << c.text;
    }
    EXPECT_TRUE(SpriteTagSheet::Has("Digits"));
    SpriteTagSheet::ResetForTests();
    EXPECT_FALSE(SpriteTagSheet::Has("Digits"));
}
