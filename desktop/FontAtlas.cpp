/*
 * Bakes one font's glyphs into a square coverage bitmap and lays text out as quads into it. Load
 * fills the bitmap and the glyph table together, as the table's coordinates are positions in that
 * bitmap. Layout walks the UTF-8 text once, moving a pen along x, handling tags and looking up a
 * glyph for each code point; it relies on Strike for bars. It has no notion of lines, so text of
 * several lines goes through Lines first.
 */
#include "desktop/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/Log.h"

namespace {
constexpr int FirstChar = 32;
// 224 glyphs, so code point cp sits at index cp - 32.
constexpr int CharCount = 256 - FirstChar;

// The next code point of UTF-8 text; malformed bytes read as '?'.
unsigned Next(std::string_view text, std::size_t& i) {
    const unsigned char c = static_cast<unsigned char>(text[i++]);
    if (c < 0x80) return c;
    int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return '?';
    // The mask keeps the lead byte's payload: for C3 A9, extra is 1, 0xC3 & 0x1F is 3, and the
    // next byte's 0x29 makes 3 * 64 + 41 = 233.
    unsigned cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks a sequence is not consumed; it is read afresh as the start of the
        // next code point.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}
}  // namespace

bool FontAtlas::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.empty()) {
        Log::Warning("font: cannot read " + path + "; labels are not drawn");
        return false;
    }
    std::vector<unsigned char> pixels(Side * Side);
    std::vector<stbtt_bakedchar> baked(CharCount);
    if (stbtt_BakeFontBitmap(file.data(), 0, BakeHeight, pixels.data(), Side, Side, FirstChar, CharCount,
                             baked.data()) == 0) {
        Log::Warning("font: cannot bake " + path + "; labels are not drawn");
        return false;
    }
    // Nothing is replaced before this point, so an early return leaves a previously loaded font
    // usable.
    glyphs.clear();
    for (const auto& b : baked) glyphs.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
    bitmap = std::move(pixels);
    return true;
}

float FontAtlas::Layout(std::string_view text, std::vector<Quad>& out) const {
    if (glyphs.empty()) return 0.0f;
    float x = 0.0f;
    const float inv = 1.0f / Side;
    // "<alpha=#00>" hides what follows (keeping its room) until the next alpha tag; "<s>" and the
    // old-price style strike what they hold through; other tags are skipped.
    bool hidden = false;
    // Negative means no strike is open; 0 is a real start, at the beginning of the text.
    float struckFrom = -1.0f;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            // A '<' with no '>' after it falls through and is drawn as a character.
            if (auto close = text.find('>', i); close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag.starts_with("alpha=#")) hidden = tag.substr(7) == "00";
                if (tag == "s" || tag == "style=\"OldPrice\"") struckFrom = x;
                if ((tag == "/s" || tag == "/style") && struckFrom >= 0.0f) {
                    Strike(struckFrom, x, out);
                    struckFrom = -1.0f;
                }
                i = close + 1;
                continue;
            }
        }
        unsigned cp = Next(text, i);
        if (cp < FirstChar || cp >= FirstChar + CharCount) cp = '?';
        const Baked& g = glyphs[cp - FirstChar];
        if (!hidden)
            out.push_back({x + g.xoff, g.yoff, x + g.xoff + (g.x1 - g.x0), g.yoff + (g.y1 - g.y0), g.x0 * inv, g.y0 * inv,
                           g.x1 * inv, g.y1 * inv});
        x += g.xadvance;
    }
    // An unclosed strike runs to the end of the text.
    if (struckFrom >= 0.0f) Strike(struckFrom, x, out);
    return x;
}

void FontAtlas::Strike(float from, float to, std::vector<Quad>& out) const {
    if (to <= from) return;
    // The hyphen's bar, its middle stretched from one end to the other, at the hyphen's height.
    const Baked& g = glyphs['-' - FirstChar];
    const float inv = 1.0f / Side;
    // Both ends take the same s coordinate, so the hyphen's rounded or faded ends are not
    // stretched: x0 = 100 and x1 = 120 give 110 / 1024 throughout.
    const float middle = (static_cast<float>(g.x0) + static_cast<float>(g.x1)) * 0.5f * inv;
    out.push_back({from, g.yoff, to, g.yoff + (g.y1 - g.y0), middle, g.y0 * inv, middle, g.y1 * inv});
}

std::vector<std::string> FontAtlas::Lines(std::string_view text) {
    // Starting with one line makes empty text yield one empty line, and "a\n" yield "a" and an
    // empty one.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.emplace_back();
        } else if (text[i] != '\r') {
            lines.back() += text[i];
        }
    }
    return lines;
}
