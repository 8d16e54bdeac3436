#pragma once
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/TestResets.h"

// String tables by key, one per culture, from "strings/<culture>.json" in the data folder
// ({"KEY": "text", ...}), read on first use. Texts may hold named variables:
//   {name}                  the argument's text;
//   {name:plural:one|other} "one" when the argument is the integer 1, else "other" (en plural rule).
// A variable without an argument, or that is malformed, is left as it stands. Main thread only.
class Localization {
public:
    using Arguments = std::vector<std::pair<std::string, std::string>>;

    // Default "en-GB". Letters, digits and "-" only; another name is refused (logged).
    static const std::string& Culture();
    static void SetCulture(std::string_view culture);

    // The text of the key; a missing key gives the key itself and logs once per key.
    static std::string Get(std::string_view key);
    static bool Has(std::string_view key);
    // Get, then the variables filled from the arguments.
    static std::string Format(std::string_view key, const Arguments& arguments);
    // Fills the variables of a text that is not in a table.
    static std::string FormatText(std::string_view text, const Arguments& arguments);

    // Forgets the loaded table and the logged keys; the culture goes back to "en-GB".
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, Localization, &Localization::ResetForTests);
