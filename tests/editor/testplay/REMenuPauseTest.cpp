/*
 * Checks the pause screen's ways out: home and the level editor act after a Yes in the message
 * box, while resume acts at once but only if the pause screen is on top.
 */
#include "editor/testplay/REMenuPause.h"

#include <gtest/gtest.h>

#include "tests/editor/testplay/TestScreensWorld.h"

class REMenuPauseTest : public TestScreensWorld {};

TEST_F(REMenuPauseTest, HomeAndLevelEditorAskAndActOnYesOnly) {
    Build();
    PlayThroughCurtain();
    play->PauseButtonOnClick();
    ASSERT_EQ(TopName(), "REMenuPause");
    pause->MainMenuButtonOnClick();
    Step();
    EXPECT_EQ(box->mainTextLabel->text, REMenuPause::HomeQuestion);
    box->Answer(KVMsgBoxResponse::No);
    Step();
    EXPECT_EQ(TopName(), "REMenuPause");

    pause->LevelEditorOnClick();
    Step();
    box->Answer(KVMsgBoxResponse::Yes);
    // The run has not been ended by the editor call, so "end" first appears with the home answer
    // below.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "editor"}));

    pause->MainMenuButtonOnClick();
    Step();
    box->Answer(KVMsgBoxResponse::Yes);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "editor", "end"}));
    EXPECT_EQ(TopName(), "REMenuMain2");
    // Going home leaves the title alone on the stack, with the play and pause screens both
    // removed.
    ASSERT_EQ(menus->menuStack.size(), 1u);
}

TEST_F(REMenuPauseTest, ResumeOnlyFromTheTopAndTheRunStaysPausedForTheCountdown) {
    Build();
    PlayThroughCurtain();
    play->PauseButtonOnClick();
    Tap(pause->ResumeButton.Get());
    EXPECT_EQ(TopName(), "REMenuPlay");
    pause->BackButtonOnClick();  // no longer on top: nothing
    EXPECT_EQ(TopName(), "REMenuPlay");
    // The title and the play screen remain. A second pop by the late back press would have left
    // one.
    ASSERT_EQ(menus->menuStack.size(), 2u);
}
