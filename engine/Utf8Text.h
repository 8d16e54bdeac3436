#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Text functions for player-typed UTF-8.
class Utf8Text {
public:
    // Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
    // nothing above U+10FFFF.
    static bool IsValid(std::string_view text);
    // Code points of valid UTF-8 (the count of bytes that start one).
    static std::size_t CodePointCount(std::string_view text);
    // The text lower-cased and in normalisation form C; none for text that is not valid UTF-8.
    static std::optional<std::string> LowerCaseComposed(std::string_view text);
};
