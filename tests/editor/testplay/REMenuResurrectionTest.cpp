/*
 * Checks the offer to revive after a crash: its three-second countdown, what freezes it, and how
 * accepting or declining leaves the screen. A crash marks the pet dead and opens the offer over
 * the play screen. From there it either runs out or is declined, which goes through the pet to the
 * end-of-run screen, or it is accepted and the run continues.
 */
#include "editor/testplay/REMenuResurrection.h"

#include <gtest/gtest.h>

#include "tests/editor/testplay/TestScreensWorld.h"

class REMenuResurrectionTest : public TestScreensWorld {
protected:
    // A crash in a running test: the pet asks for the offer.
    void Crash() {
        petDead = true;
        menus->OpenResurrectionMenu();
    }
};

TEST_F(REMenuResurrectionTest, LeftAloneTheOfferDeclinesAtThreeSecondsThroughThePet) {
    Build();
    PlayThroughCurtain();
    Crash();
    EXPECT_TRUE(REMenuResurrection::InResMenu);
    EXPECT_TRUE(revive->countdownSoundOn);
    Seconds(0.3f + 2.9f);  // the pop-in, then all but the last 0.1 s
    EXPECT_EQ(TopName(), "REMenuResurrection");
    EXPECT_NE(revive->timeRemainingText->text, "3.00");
    Seconds(0.2f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "death-wait"}));
    EXPECT_FALSE(REMenuResurrection::InResMenu);
    EXPECT_FALSE(revive->countdownSoundOn);
    EXPECT_EQ(TopName(), "REMenuDeath");
}

TEST_F(REMenuResurrectionTest, AMessageBoxFreezesTheCountdown) {
    Build();
    PlayThroughCurtain();
    Crash();
    Seconds(1.0f);
    KVMsgBox::Show("T", "hold on", KVMsgBoxType::Ok, {});
    Step();
    const float held = revive->timeInCountdown;
    // Five seconds is longer than the whole countdown, so an offer that kept counting behind the
    // box would have closed.
    Seconds(5.0f);
    EXPECT_EQ(revive->timeInCountdown, held);
    EXPECT_TRUE(revive->showing);
    box->Answer(KVMsgBoxResponse::Ok);
    Seconds(3.0f);
    EXPECT_FALSE(revive->showing);
    EXPECT_EQ(TopName(), "REMenuDeath");
}

TEST_F(REMenuResurrectionTest, AFreeReviveStopsTheSoundAndNeverDeclinesLater) {
    Build();
    PlayThroughCurtain();
    Crash();
    Seconds(1.0f);
    revive->FreeRevive();
    petDead = false;
    EXPECT_FALSE(revive->countdownSoundOn);
    EXPECT_EQ(TempData::boughtResurrectionsThisRun, 1);
    EXPECT_EQ(TopName(), "REMenuPlay");
    // A second crash 1 s later counts its own full 3 s, untouched by the first offer's countdown.
    Seconds(1.0f);
    Crash();
    // By now 1.0 + 1.0 + 2.8 = 4.8 s have passed since the first offer opened. Had its countdown
    // survived the revive, it would have declined this offer already.
    Seconds(0.3f + 2.5f);
    EXPECT_EQ(TopName(), "REMenuResurrection");
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "resurrect"}));
    // The decline, this time: the end-of-run screen through the pet.
    revive->SpeedPressed();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "resurrect", "death-wait"}));
    EXPECT_EQ(TopName(), "REMenuDeath");
    ASSERT_EQ(menus->menuStack.size(), 2u);
    EXPECT_EQ(menus->menuStack[0]->MenuName(), "REMenuMain2");
}

TEST_F(REMenuResurrectionTest, TheDeclineWaitsForThePopIn) {
    Build();
    PlayThroughCurtain();
    Crash();
    // A press during the pop-in is ignored. The later press comes after 0.35 s, just past the 0.3
    // s animation, and is taken.
    revive->SpeedPressed();
    EXPECT_TRUE(revive->showing);
    Seconds(0.35f);
    revive->SpeedPressed();
    EXPECT_FALSE(revive->showing);
}
