/*
 * Checks the bar shared by the screens, which shows the saved coins and gems each frame and passes
 * its close button on to whichever screen is on top.
 */
#include "editor/testplay/REMenuTopBar.h"

#include <gtest/gtest.h>

#include "tests/editor/testplay/TestScreensWorld.h"

class REMenuTopBarTest : public TestScreensWorld {};

TEST_F(REMenuTopBarTest, ShowsTheSavedAmountsAndItsCloseButtonServesTheScreenOnTop) {
    Build();
    REMenuTopBar* bar = title->topBar.Get();
    ASSERT_NE(bar, nullptr);
    SaveData::SetCoins(1234);
    SaveData::SetGems(7);
    Step();
    // The bar writes the amount without a thousands comma, unlike the coin text of the run
    // display.
    EXPECT_EQ(bar->coinsText->text, "1234");
    EXPECT_EQ(bar->gemsText->text, "7");

    PlayThroughCurtain();
    play->PauseButtonOnClick();
    EXPECT_EQ(bar->Menu.Get(), pause);
    EXPECT_EQ(bar->titleText->text, "Paused");
    bar->closeButton->onClick.Raise();  // the pause screen's close: resume
    EXPECT_EQ(TopName(), "REMenuPlay");
    EXPECT_EQ(play->countdownStep, 3);
    // Each screen puts the bar back at its place, its background shown or not.
    bar->panel->GetTransform().localPosition = Vector3(5.0f, 5.0f, 0.0f);
    bar->SetShouldShow(true, false, false);
    EXPECT_EQ(bar->panel->GetTransform().localPosition, bar->startPos);
    // The background is hidden by its alpha, so the panel and the texts on it stay active.
    EXPECT_FLOAT_EQ(bar->panelImage->color.a, 0.0f);
    EXPECT_TRUE(bar->panel->activeSelf());
}
