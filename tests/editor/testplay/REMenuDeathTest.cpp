/*
 * Checks the end-of-run screen: how its score and coin tally counts up, when it skips the
 * counting, and where its buttons lead. A test builds the screens, plays through the title's
 * curtain to start a run, then sets the run's results and opens the screen through the menu
 * manager. Results travel through the static TempData and SaveData, so they must be in place
 * before the screen shows. The tally then advances with the frames until tallyDone is set, and the
 * calls list records which run callbacks the buttons caused, in order.
 */
#include "editor/testplay/REMenuDeath.h"

#include <gtest/gtest.h>

#include "editor/testplay/RichLabelExtension.h"
#include "tests/editor/testplay/TestScreensWorld.h"

class REMenuDeathTest : public TestScreensWorld {
protected:
    // The end of a run with that score and coins (already added to the save).
    void EndOfRun(float score, int coins) {
        // The saved total already includes this run, so the screen has to subtract the run's coins
        // to find its starting number. With 1234 coins the save holds 1734, and the display counts
        // from 500 to 1,734.
        TempData::scoreThisRun = score;
        TempData::coinsCollectedOnRun = coins;
        SaveData::SetCoins(500 + coins);
        menus->OnDeathMenuShow();
    }
    // Counts frames until the tally ends; -1 past the limit.
    int FramesToTallyEnd(int limit = 600) {
        // The flag is read before the step, so a tally that has already ended gives 0 and not 1.
        for (int i = 0; i < limit; ++i) {
            if (death->tallyDone) return i;
            Step();
        }
        return -1;
    }
};

TEST_F(REMenuDeathTest, TheTallyLandsExactlyOnTheScoreAndCountsTheCoinsUp) {
    Build();
    PlayThroughCurtain();
    EndOfRun(1000.0f, 1234);
    // Half a second in, the score still stands at zero and the coin line is hidden, so the count
    // that follows is seen from its start.
    Seconds(0.5f);
    EXPECT_EQ(death->TotalCoins->text, "500");  // the coins before this run
    EXPECT_EQ(death->ScoreValue->text, "0");
    EXPECT_FALSE(death->CoinsValue->gameObject().activeSelf());
    std::vector<std::string> scores;
    // The limit of 240 frames keeps a tally that never ends from hanging the test. The assertion
    // after the loop reports that case.
    for (int i = 0; i < 240 && !death->tallyDone; ++i) {
        Step();
        // Stores a text when it differs from the last one stored, so the size of the list tells
        // how many different numbers were shown.
        if (scores.empty() || scores.back() != death->ScoreValue->text) scores.push_back(death->ScoreValue->text);
    }
    ASSERT_TRUE(death->tallyDone);
    EXPECT_EQ(death->ScoreValue->text, "1,000");
    EXPECT_GT(scores.size(), 30u);  // counted up, about two thirds of a second
    EXPECT_EQ(death->CoinsValue->text, "+1,234");
    EXPECT_EQ(death->TotalCoins->text, "1,734");
    EXPECT_TRUE(TempData::hasSeenDeathScreenThisRun);
}

TEST_F(REMenuDeathTest, NoCoinsEndTheCoinCountAtOnceAndASecondShowingDoesNotCount) {
    Build();
    PlayThroughCurtain();
    EndOfRun(12.0f, 0);
    // After 1.5 s at most ten more frames may pass. A coin count that took its usual time with
    // nothing to add would overrun that.
    Seconds(1.5f);
    const int frames = FramesToTallyEnd();
    EXPECT_GE(frames, 0);
    EXPECT_LE(frames, 10);
    EXPECT_EQ(death->ScoreValue->text, "12");
    EXPECT_EQ(death->CoinsValue->text, "+0");

    // No new run starts between the two showings, so the screen must write these new values at
    // once instead of counting up to them.
    TempData::scoreThisRun = 4321.0f;
    TempData::coinsCollectedOnRun = 7;
    menus->PopMenu(false);
    menus->OnDeathMenuShow();
    Step(2);
    EXPECT_TRUE(death->tallyDone);
    EXPECT_EQ(death->ScoreValue->text, "4,321");
    EXPECT_EQ(death->CoinsValue->text, "+7");
}

TEST_F(REMenuDeathTest, TheMultiplierShowsAsTagsAndPlayAgainStartsANewRun) {
    Build();
    PlayThroughCurtain();
    EndOfRun(10.0f, 1);
    Step(2);
    EXPECT_EQ(death->multiplierText->text, RichLabelExtension::QuarnText("x" + std::to_string(TempData::ScoreMultiplier())));
    // Searching backwards from position 0 can match at the start of the text and nowhere else,
    // which makes this a prefix test.
    EXPECT_EQ(death->multiplierText->text.rfind("<sprite=10>", 0), 0u);
    Seconds(0.5f);
    death->PlayButtonOnClick();  // mid-tally: the next run's screen counts again
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start"}));
    EXPECT_EQ(TopName(), "REMenuPlay");
    // Five seconds would have been enough for the abandoned tally to end. The flag staying false
    // shows that it did not go on and mark the new run's screen as seen.
    Seconds(5.0f);
    EXPECT_FALSE(TempData::hasSeenDeathScreenThisRun);
}

TEST_F(REMenuDeathTest, HomeGoesToTheTitleAndTheEditorButtonAsksFirst) {
    Build();
    PlayThroughCurtain();
    EndOfRun(10.0f, 0);
    Seconds(3.0f);
    death->LevelEditorOnClick();
    Step();
    box->Answer(KVMsgBoxResponse::No);
    Seconds(1.0f);
    EXPECT_EQ(TopName(), "REMenuDeath");
    death->LevelEditorOnClick();
    Step();
    box->Answer(KVMsgBoxResponse::Yes);
    Seconds(0.5f);
    // The list holds a single "editor", so the earlier No added nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "editor"}));

    death->HomeButtonOnClick();
    EXPECT_EQ(calls.back(), "end");
    EXPECT_EQ(TopName(), "REMenuMain2");
    EXPECT_EQ(TempData::gameState, GameState::MainMenu);
}
