/*
 * Replaces numbered sprite tags in a text with strings from a registered sheet, where the number
 * is a zero-based index. With characters X and Y, "a<sprite=1>b" becomes "aYb". An unknown sheet
 * leaves the text unchanged.
 */
#include "engine/SpriteTagSheet.h"

#include <map>
#include <utility>

namespace {
std::map<std::string, std::vector<std::string>, std::less<>>& Sheets() {
    static std::map<std::string, std::vector<std::string>, std::less<>> sheets;
    return sheets;
}

constexpr std::string_view TagStart = "<sprite=";
}  // namespace

void SpriteTagSheet::Register(const std::string& sheet, std::vector<std::string> characters) {
    Sheets()[sheet] = std::move(characters);
}

bool SpriteTagSheet::Has(std::string_view sheet) { return Sheets().find(sheet) != Sheets().end(); }

void SpriteTagSheet::Substitute(std::string_view sheet, std::string_view text, std::string& out) {
    // Cleared before text is read, so text must not be a view into out.
    out.clear();
    const auto found = Sheets().find(sheet);
    if (found == Sheets().end()) {
        out.append(text);
        return;
    }
    const std::vector<std::string>& characters = found->second;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t tag = text.find(TagStart, at);
        if (tag == std::string_view::npos) break;
        out.append(text.substr(at, tag - at));
        std::size_t digit = tag + TagStart.size();
        std::size_t index = 0;
        bool any = false;
        // The limit on index stops a long run of digits from overflowing it.
        while (digit < text.size() && text[digit] >= '0' && text[digit] <= '9' && index < 100000) {
            index = index * 10 + static_cast<std::size_t>(text[digit] - '0');
            ++digit;
            any = true;
        }
        if (any && digit < text.size() && text[digit] == '>' && index < characters.size()) {
            out.append(characters[index]);
            at = digit + 1;
        } else {
            // Not a usable tag, so what was scanned is copied as it stands and the search goes on
            // behind it. This always moves at past the tag's start, so the loop ends.
            out.append(text.substr(tag, digit - tag));
            at = digit;
        }
    }
    if (at < text.size()) out.append(text.substr(at));
}

void SpriteTagSheet::ResetForTests() { Sheets().clear(); }
