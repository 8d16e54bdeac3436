/*
 * Checks the pause screen over a live run: what it shows, and how resume, settings and home leave
 * it. The tests pause through the play display's own button, so the display and the screen stack
 * take part as in a run. Two shared states matter throughout: manager->canNavigate, the latch that
 * lets one navigation through at a time, and TempData::isPaused, which outlasts the screen until
 * the resume countdown ends.
 */
#include "screens/MenuPause.h"

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "events/Mission.h"
#include "events/MissionPanel.h"
#include "events/MissionTabObject.h"
#include "tests/screens/RunScreensWorld.h"

class MenuPauseTest : public RunScreensWorld {
protected:
    // Starts a run and pauses it; the ASSERT makes sure the later presses go to a pause screen
    // that is on top.
    void Paused() {
        Running();
        play->PauseButtonOnClick();
        ASSERT_EQ(manager->Top(), pause);
    }
};

TEST_F(MenuPauseTest, PausingStopsTheRunAndShowsHomeAfterTheFirstRunOnly) {
    for (bool tutorialDone : {true, false}) {
        SaveData::SetCompletedTutorial(tutorialDone);
        Paused();
        EXPECT_TRUE(TempData::isPaused);
        EXPECT_EQ(pause->homeButton->gameObject().activeSelf(), tutorialDone);
        EXPECT_TRUE(pause->wordComplete->activeSelf());  // no word in this scene
        // Back to the menu, so that the next pass pauses a new run.
        manager->ClearToMainMenu();
    }
}

TEST_F(MenuPauseTest, ResumeTakesTheLatchOnceAndRunsTheCountdown) {
    Paused();
    pause->OnBackButtonPressed();
    EXPECT_FALSE(manager->canNavigate);
    pause->SettingsButtonOnClick();  // the second quick tap finds the latch taken
    // Half a second in, the pause screen has gone but the run is still held by the countdown;
    // after two more seconds it moves again.
    Seconds(0.5f);
    EXPECT_EQ(manager->Top(), play);
    EXPECT_TRUE(play->resumeCountdown->gameObject().activeSelf());
    EXPECT_TRUE(TempData::isPaused);
    Seconds(2.0f);
    EXPECT_FALSE(TempData::isPaused);
}

TEST_F(MenuPauseTest, HomeAsksOnlyAfterThePettingTutorialAndARefusedPressKeepsNoLatch) {
    SaveData::SetCompletedPettingTutorial(false);
    Paused();
    pause->MainMenuButtonOnClick();
    // With the petting tutorial undone the press is refused, and a latch kept here would block all
    // later navigation.
    EXPECT_TRUE(manager->canNavigate);
    SaveData::SetCompletedPettingTutorial(true);
    pause->MainMenuButtonOnClick();  // asks (this scene has no message box to show it)
    // The answer is handed in directly. No gives the latch back and leaves the screen up, so home
    // can be asked for again.
    pause->RespondToMsgBox(KVMsgBoxResponse::No);
    EXPECT_TRUE(manager->canNavigate);
    EXPECT_EQ(manager->Top(), pause);
    pause->MainMenuButtonOnClick();
    pause->RespondToMsgBox(KVMsgBoxResponse::Yes);
    Seconds(0.5f);
    EXPECT_NE(manager->Top(), pause);  // the run ends from here, with no revive offer or tally
}

TEST_F(MenuPauseTest, DogShowPauseShowsTheTokensAndGuardsAnEmptyGoal) {
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    TempData::currGallowinTokens = 7;
    TempData::maxGallowinTokens = 20;
    Paused();
    EXPECT_EQ(pause->gallowinTokensText->text, "7/20");
    // 7 of 20 tokens is 7 / 20 = 0.35 of the bar.
    EXPECT_FLOAT_EQ(pause->gallowinTokenBar->value(), 0.35f);
    EXPECT_FALSE(pause->mainPanel->activeSelf());
    EXPECT_TRUE(pause->gallowinPanel->activeSelf());
    manager->ClearToMainMenu();
    // With a goal of 0 the fraction has no value, so the bar has to read 0.
    TempData::maxGallowinTokens = 0;
    Paused();
    EXPECT_EQ(pause->gallowinTokenBar->value(), 0.0f);
    TempData::currentSubTheme = enCellSubTheme::Default;
}

TEST_F(MenuPauseTest, ThePauseScreenShowsTheCurrentMissionsAndHidesThemOnTheDogShowCourse) {
    Paused();
    ASSERT_TRUE(pause->missionPanel);
    ASSERT_TRUE(pause->missionPanel->gameObject().activeInHierarchy());
    // Row n shows the mission in slot n, and the expected text comes from the same formatter as
    // the tab's.
    for (int row = 0; row < 3; ++row) {
        const Mission* mission = Mission::SlotMission(row);
        ASSERT_NE(mission, nullptr) << row;
        const MissionTabObject& tab = pause->missionPanel->MissionTabs[static_cast<std::size_t>(row)];
        EXPECT_FALSE(tab.descriptionEvent->text.empty()) << row;
        EXPECT_EQ(tab.progress->text, MissionTabObject::ProgressText(mission->Progress(), mission->Goal())) << row;
    }
    // Progress made during the run shows at the next pause.
    Mission* first = Mission::SlotMission(0);
    first->SetProgress(1.0f);
    pause->OnBackButtonPressed();
    // Long enough for the screen to leave and the countdown to finish, so the second pause meets a
    // running game.
    Seconds(3.0f);
    play->PauseButtonOnClick();
    ASSERT_EQ(manager->Top(), pause);
    EXPECT_EQ(pause->missionPanel->MissionTabs[0].progress->text, MissionTabObject::ProgressText(1.0f, first->Goal()));
    manager->ClearToMainMenu();

    TempData::currentSubTheme = enCellSubTheme::CupContest;
    Paused();
    // Asked of the whole hierarchy, since a hidden parent hides the panel as well.
    EXPECT_FALSE(pause->missionPanel->gameObject().activeInHierarchy());
}
