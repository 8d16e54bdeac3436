#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/TestResets.h"

// Named sprite sheets for the "<sprite=N>" tags of labels. Until a sheet has art, each sprite stands for
// a character (UTF-8) that the front end draws in its place. Headless, labels keep their tags as
// written. Main thread.
class SpriteTagSheet {
public:
    // Registers (or replaces) the sheet's characters, index N for sprite N.
    static void Register(const std::string& sheet, std::vector<std::string> characters);
    static bool Has(std::string_view sheet);
    // The text with every "<sprite=N>" tag of the sheet replaced by its character, appended to `out`
    // (cleared first). A tag with no such sprite, or of no registered sheet, is left as written.
    static void Substitute(std::string_view sheet, std::string_view text, std::string& out);

    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, SpriteTagSheet, &SpriteTagSheet::ResetForTests);
