/*
 * Checks how strike tags in rich text change the quads and the width that a text layout yields,
 * using an installed system font and skipping without it. The same text is laid out plain and
 * tagged: the width must stay the same, and a struck text must hold exactly one quad more, the
 * bar.
 */
#include "desktop/FontAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {
constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TEST(FontAtlasTest, StruckTextGetsOneBarAcrossItsGlyphs) {
    if (!std::filesystem::exists(FontPath)) GTEST_SKIP() << "no DejaVu Sans installed";
    FontAtlas font;
    ASSERT_TRUE(font.Load(FontPath));
    std::vector<FontAtlas::Quad> plain, struck, styled, open;
    const float width = font.Layout("1110 999", plain);
    EXPECT_EQ(font.Layout("<s>1110</s> 999", struck), width);
    EXPECT_EQ(font.Layout("<style=\"OldPrice\">1110</style> 999", styled), width);
    ASSERT_EQ(struck.size(), plain.size() + 1);
    ASSERT_EQ(styled.size(), plain.size() + 1);
    // The bar runs from the first glyph's pen position to the space after the old price.
    std::vector<FontAtlas::Quad> oldPrice;
    const float oldWidth = font.Layout("1110", oldPrice);
    // The bar's quad follows those of the four struck digits, which take indices 0 to 3.
    const FontAtlas::Quad& bar = struck[4];
    EXPECT_FLOAT_EQ(bar.x0, 0.0f);
    EXPECT_FLOAT_EQ(bar.x1, oldWidth);
    EXPECT_LT(bar.y0, 0.0f) << "above the baseline";
    EXPECT_FLOAT_EQ(struck.back().x0, plain.back().x0) << "the new price stands where it did";
    // An unclosed strike runs to the end; other tags strike nothing.
    EXPECT_EQ(font.Layout("<s>999", open), font.Layout("999", oldPrice));
    // Three digits and the bar that the end of the text closes.
    EXPECT_EQ(open.size(), 4u);
    std::vector<FontAtlas::Quad> coloured;
    font.Layout("<color=#FF0000>1110</color> 999", coloured);
    EXPECT_EQ(coloured.size(), plain.size());
}
