/*
 * Checks, counts and normalises UTF-8 text. IsValid decodes each sequence by hand, and
 * LowerCaseComposed runs it before passing the text to utf8proc. CodePointCount does no checking
 * and relies on its caller for valid input.
 */
#include "engine/Utf8Text.h"

#include <cstdint>
#include <cstdlib>
#include <utf8proc.h>

bool Utf8Text::IsValid(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t point = 0, lowest = 0;
        // The lead byte gives the length and the top bits; lowest is the smallest code point that
        // needs this length. For C3 A9, point starts at 3 and becomes (3 << 6) | 0x29 = 0xE9.
        if ((c & 0xE0) == 0xC0) {
            length = 2, point = c & 0x1Fu, lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, point = c & 0x0Fu, lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, point = c & 0x07u, lowest = 0x10000;
        } else {
            return false;  // a continuation byte with no lead, or 0xF8..0xFF
        }
        // A sequence cut off by the end of the text; checked before the loop reads ahead.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            point = (point << 6) | (s[i + k] & 0x3Fu);
        }
        // Rejects, for example, C1 81 (an overlong 0x41), ED A0 80 (0xD800) and F4 90 80 80
        // (0x110000).
        if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t Utf8Text::CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

namespace {
utf8proc_int32_t Lower(utf8proc_int32_t point, void*) { return utf8proc_tolower(point); }
}  // namespace

std::optional<std::string> Utf8Text::LowerCaseComposed(std::string_view text) {
    if (!IsValid(text)) return std::nullopt;
    utf8proc_uint8_t* mapped = nullptr;
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    // Lower is applied to each code point before composition, so E followed by a combining acute
    // accent becomes a single é.
    const utf8proc_ssize_t length = utf8proc_map_custom(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                                                        static_cast<utf8proc_ssize_t>(text.size()), &mapped, options,
                                                        Lower, nullptr);
    // A negative length is a utf8proc error code.
    if (length < 0) return std::nullopt;
    std::string result(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length));
    // utf8proc allocates the buffer with malloc and leaves freeing it to the caller.
    std::free(mapped);
    return result;
}
