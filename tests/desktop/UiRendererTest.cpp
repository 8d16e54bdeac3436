#include <gtest/gtest.h>

#include <string>

#include "desktop/UiRenderer.h"
#include "minigames/MenuFruitHUD.h"

namespace {
float Luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Color Drawn(const std::string& sprite, Color tint) {
    UiDrawItem item;
    item.sprite = &sprite;
    item.color = tint;
    return UiRenderer::FlatColour(item);
}

// Without art a full and a lost fruit life must still read apart: as drawn, the lost one is far
// darker and fainter than the full one.
TEST(UiRenderer, AFullAndALostFruitLifeAreDrawnPlainlyApart) {
    const Color full = Drawn("FruitLife", MenuFruitHUD::FullLifeTint);
    const Color lost = Drawn("FruitLifeLost", MenuFruitHUD::LostLifeTint);
    EXPECT_GT(Luminance(full), 2.5f * Luminance(lost));
    EXPECT_LT(lost.a, 0.6f * full.a);
}

// A button's colour comes from the whole words of its name: "No" is not in "TryNowButton", nor "Go"
// in "GoldButton", nor "Back" in "Background"; plurals count.
TEST(UiRenderer, RoleColoursMatchWholeWordsOfTheName) {
    const Color red = UiRenderer::RoleColour("CloseButton", true);
    const Color green = UiRenderer::RoleColour("PlayButton", true);
    const Color gold = UiRenderer::RoleColour("Coin", false);
    const Color panel = UiRenderer::RoleColour("Panel", false);
    struct Case {
        const char* name;
        bool button;
        Color want;
    };
    const Case cases[] = {
        {"TryNowButton", true, green},  {"NoThanksButton", true, red},     {"BackButton", true, red},
        {"Background", true, panel},    {"FreeCoinsButton", true, gold},   {"ReviveAdButton", true, green},
        {"Gems", false, UiRenderer::RoleColour("Gem", false)},             {"NeedFood", false, UiRenderer::RoleColour("Need", false)},
    };
    for (const Case& c : cases) {
        const Color got = UiRenderer::RoleColour(c.name, c.button);
        EXPECT_TRUE(got.r == c.want.r && got.g == c.want.g && got.b == c.want.b) << c.name;
    }
    for (const char* name : {"GoldButton", "Nothing", "Goal"}) {
        const Color got = UiRenderer::RoleColour(name, true);
        EXPECT_FALSE(got.r == green.r && got.g == green.g && got.b == green.b) << name;
        EXPECT_FALSE(got.r == red.r && got.g == red.g && got.b == red.b) << name;
    }
}
}  // namespace
