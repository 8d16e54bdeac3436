#pragma once
#include <string>
#include <string_view>
#include <vector>

// Glyphs of one TrueType font baked into a single-channel bitmap (Latin-1), and the layout of a line
// of text from it. Pixel units of the bake; the caller scales. Main thread.
class FontAtlas {
public:
    static constexpr int Side = 1024;
    static constexpr float BakeHeight = 56.0f;

    struct Quad {
        float x0, y0, x1, y1;  // y grows down from the baseline
        float s0, t0, s1, t1;
    };

    // False (logged) when the file cannot be read or baked.
    bool Load(const std::string& path);
    bool loaded() const { return !bitmap.empty(); }
    const std::vector<unsigned char>& Bitmap() const { return bitmap; }

    // Appends the quads of the text from x = 0 and returns its width. Rich-text tags ("<...>") are
    // skipped, but struck text ("<s>", the "OldPrice" style) gets a bar through it, one quad after its
    // glyphs; UTF-8 outside Latin-1 shows as '?'.
    float Layout(std::string_view text, std::vector<Quad>& out) const;
    // The text split into lines.
    static std::vector<std::string> Lines(std::string_view text);

private:
    void Strike(float from, float to, std::vector<Quad>& out) const;

    struct Baked {
        unsigned short x0, y0, x1, y1;
        float xoff, yoff, xadvance;
    };
    std::vector<unsigned char> bitmap;
    std::vector<Baked> glyphs;  // code points 32 .. 255
};
