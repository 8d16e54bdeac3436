#pragma once
#include <string>
#include <string_view>

class Label;

// Short texts as sprite tags for the score-multiplier labels, whose sheet maps 0-9 to the digits, 10 to
// the times sign and 26 to a blank. Main thread.
class RichLabelExtension {
public:
    // Sets the label's text, then rewrites every piece outside a tag into one "<sprite=N>" per kept
    // character: A-Z give 0-25, digits their value, a blank 26, a lower-case x 10; anything else is
    // skipped. Pieces already holding a tag ("=") stay. Nothing kept: the text stays as given.
    static void SetQuarnText(Label* label, std::string_view text);
    // The same rewrite on a plain string.
    static std::string QuarnText(std::string_view text);
};
