/*
 * Checks the title screen: its one-time loading phase, the curtain that leads into a run, and the
 * question asked before leaving for the level editor. Loading depends on a static flag that
 * outlives a single screen, while the curtain and the slide-out are timed by frames. The tests
 * therefore stop just before and just after each moment of interest and look at the calls list,
 * the top of the menu stack and the title's own flags.
 */
#include "editor/testplay/REMenuMain2.h"

#include <gtest/gtest.h>

#include "engine/EventSystem.h"
#include "tests/editor/testplay/TestScreensWorld.h"

class REMenuMain2Test : public TestScreensWorld {
protected:
    bool InputOn() const { return EventSystem::IsOn(); }
};

TEST_F(REMenuMain2Test, OnlyTheProcessFirstTitleRunsTheSixSecondLoadingWithInputBlocked) {
    // The flag is static and an earlier test may have set it. Clearing it before the build makes
    // this title count as the first, whatever order the tests run in.
    REMenuMain2::ShownMenuBefore = false;
    Build();
    EXPECT_TRUE(title->Loading());
    EXPECT_FALSE(InputOn());
    EXPECT_TRUE(title->preloader->activeSelf());
    Seconds(5.9f);
    EXPECT_TRUE(title->Loading());
    // The bar shows elapsed time as a share of six seconds, here about 0.983.
    EXPECT_NEAR(title->loadingBar->value(), 5.9f / 6.0f, 0.02f);
    Seconds(0.2f);
    EXPECT_FALSE(title->Loading());
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(title->preloader->activeSelf());
    EXPECT_FALSE(title->loadingBar->gameObject().activeSelf());

    // A later title of the same process: no loading.
    menus->ClearToMainMenu();
    EXPECT_FALSE(title->Loading());
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(title->preloader->activeSelf());
}

TEST_F(REMenuMain2Test, TheCurtainStartsTheRunOnceAQuarterSecondIntoItsSweep) {
    Build();
    EXPECT_FALSE(title->houseFrontTransition->activeSelf()) << "at rest its edge would show";
    title->TapToPlayOnClick();
    title->TapToPlayOnClick();  // a second tap during the sweep starts nothing more
    // The first check falls at 0.2 s and the next at about 0.267 s, on either side of the quarter
    // second at which the run starts.
    Seconds(0.2f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(title->houseFrontTransition->activeSelf());
    // The curtain enters from negative x and comes to rest at 1000, so a negative value means it
    // is still on the near side of the centre.
    EXPECT_LT(title->houseFrontTransition->GetTransform().localPosition.x, 0.0f);
    Seconds(0.067f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(TopName(), "REMenuPlay");
    EXPECT_FALSE(title->transitioningToGame);
    EXPECT_FALSE(title->houseCamera->activeSelf());
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(title->houseFrontTransition->GetTransform().localPosition.x, 1000.0f);
    EXPECT_FALSE(title->houseFrontTransition->activeSelf()) << "swept past, it goes";
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    title->TapToPlayOnClick();  // the title no longer shows
    Seconds(0.5f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(REMenuMain2Test, TheLevelEditorQuestionStaysOnNoAndSlidesOutOnYes) {
    Build();
    Tap(title->settingsButton.Get());
    Step();
    ASSERT_TRUE(KVMsgBox::IsShowingDialog());
    EXPECT_EQ(box->mainTextLabel->text, REMenuMain2::LevelEditorQuestion);
    box->Answer(KVMsgBoxResponse::No);
    Seconds(1.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(TopName(), "REMenuMain2");

    Key(KeyCode::Escape);  // the back key asks the same
    ASSERT_TRUE(KVMsgBox::IsShowingDialog());
    box->Answer(KVMsgBoxResponse::Yes);
    EXPECT_TRUE(title->animating);
    // The editor call waits for the slide to end. Nothing has happened after 0.3 s and the call
    // has been made by 0.45 s.
    Seconds(0.3f);
    EXPECT_TRUE(calls.empty());
    Seconds(0.15f);
    EXPECT_EQ(calls, (std::vector<std::string>{"editor"}));
    EXPECT_FALSE(title->animating);
}
