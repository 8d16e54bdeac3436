/*
 * Checks the revive offer shown after a crash: its price, which kind of revive it proposes, and
 * how its countdown, gem tap and advert end it. The first two tests call static functions on saved
 * and per-run values; the rest open the offer through the menu manager in RunScreensWorld and step
 * frames. A revive is counted in TempData, and the next offer reads those counts to pick its kind
 * and price, so the order of crashes within a test matters.
 */
#include "screens/MenuResurrection.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "tests/screens/RunScreensWorld.h"

TEST(MenuResurrectionTest, PriceDoublesAndStopsBeforeOverflow) {
    EXPECT_EQ(MenuResurrection::PriceFor(0), 1);
    EXPECT_EQ(MenuResurrection::PriceFor(1), 2);
    EXPECT_EQ(MenuResurrection::PriceFor(3), 8);
    EXPECT_EQ(MenuResurrection::PriceFor(30), 1 << 30);
    // From here the price is held at 1 << 30 (1073741824), since 1 << 31 does not fit a 32-bit int
    // and would break the doubling.
    EXPECT_EQ(MenuResurrection::PriceFor(31), 1 << 30);
    EXPECT_EQ(MenuResurrection::PriceFor(1000), 1 << 30);
    EXPECT_GT(MenuResurrection::PriceFor(31), 0);
}

TEST(MenuResurrectionTest, FreeRevivesByPetAndPass) {
    // Without a fixture the test installs its own in-memory store and then resets the save, in the
    // order RunScreensWorld uses.
    PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
    SaveData::ResetForTests();
    struct Case {
        int pet;
        bool pass, revTutorial;
        int allowed;
    };
    // Pet and pass add up: 13 with the pass gives 1 + 1 = 2, while 14 gives 2 alone. The pass's
    // share waits for the revive tutorial (pet 0 with the pass gives 0 before it), but the pet's
    // does not (pet 10 gives 1).
    for (Case c : {Case{0, false, true, 0}, Case{14, false, true, 2}, Case{13, true, true, 2}, Case{0, true, true, 1},
                   Case{0, true, false, 0}, Case{10, false, false, 1}}) {
        SaveData::SetCurrentCharacter(c.pet);
        SaveData::SetCompletedResTutorial(c.revTutorial);
        TempData::HasPlayPassOrSub = c.pass;
        EXPECT_EQ(MenuResurrection::FreeRevivesAllowed(), c.allowed) << c.pet << c.pass << c.revTutorial;
    }
    // The flag is static and outlasts the test, so it is put back by hand.
    TempData::HasPlayPassOrSub = false;
    SaveData::ResetForTests();
}

class MenuResurrectionOfferTest : public RunScreensWorld {};

TEST_F(MenuResurrectionOfferTest, ButtonAndPriceByPetPassAndCrash) {
    struct Case {
        int pet;
        bool pass;
        std::vector<MenuResurrection::Choice> crashes;
    };
    using C = MenuResurrection::Choice;
    // Each list is the offer expected at successive crashes of one run. The pass's revive is used
    // before the pet's, as pet 13 shows, and gems come last.
    for (const Case& c : {Case{14, false, {C::Free, C::Free, C::Gems, C::Gems}}, Case{0, true, {C::Pass, C::Gems}},
                          Case{13, true, {C::Pass, C::Free, C::Gems}}, Case{0, false, {C::Gems, C::Gems}}}) {
        SaveData::SetCurrentCharacter(c.pet);
        SaveData::SetGems(100);
        TempData::HasPlayPassOrSub = c.pass;
        // Both counts belong to a run; left over from the row before, they would use up the free
        // revives and raise the first price.
        TempData::boughtResurrectionsThisRun = TempData::freeResurrectionsThisRun = 0;
        int paid = 0;
        for (std::size_t crash = 0; crash < c.crashes.size(); ++crash) {
            Running();
            manager->OpenResurrectionMenu();
            ASSERT_EQ(revive->ShownChoice(), c.crashes[crash]) << c.pet << " crash " << crash;
            // Pass and free revives do not raise the price: the third crash of pet 13 still costs
            // 1 << 0 = 1, while the second gem revive of pet 14 costs 1 << 1 = 2.
            EXPECT_EQ(revive->resurrectionCost, c.crashes[crash] == C::Gems ? 1 << paid : 0) << c.pet << " crash " << crash;
            revive->ButtonSaveMeOnClick();
            if (c.crashes[crash] == C::Gems) ++paid;
            EXPECT_EQ(manager->Top(), play) << (manager->Top() ? manager->Top()->MenuName() : "none");
        }
    }
    TempData::HasPlayPassOrSub = false;
}

TEST_F(MenuResurrectionOfferTest, FirstReviveEverIsFreeWithItsHintAndNoCountdown) {
    SaveData::SetCompletedResTutorial(false);
    Running();
    manager->OpenResurrectionMenu();
    EXPECT_EQ(revive->ShownChoice(), MenuResurrection::Choice::Free);
    EXPECT_FALSE(revive->timer->activeSelf());
    Seconds(4.0f);
    EXPECT_TRUE(revive->showing);  // no countdown: only the free button ends it
    EXPECT_TRUE(revive->tutorialTap->gameObject().activeSelf());
    revive->SpeedPressed();  // the decline is off during the tutorial
    EXPECT_TRUE(revive->showing);
    revive->ButtonSaveMeOnClick();
    EXPECT_TRUE(SaveData::CompletedResTutorial());
    // The tutorial revive is not charged to the run's free ones, so a pet's or pass's allowance
    // stays whole.
    EXPECT_EQ(TempData::freeResurrectionsThisRun, 0);
}

TEST_F(MenuResurrectionOfferTest, BeforeThePinataTutorialTheOfferDeclinesAtOnce) {
    SaveData::SetCompletedPinataTutorial(false);
    Running();
    // No frame is stepped after this call, so the decline has to happen inside it.
    manager->OpenResurrectionMenu();
    EXPECT_FALSE(revive->showing);
    EXPECT_NE(manager->Top(), revive);
}

TEST_F(MenuResurrectionOfferTest, CountdownRunsOutAndAFailedGemTapStopsIt) {
    Running();
    manager->OpenResurrectionMenu();
    Seconds(1.0f);
    EXPECT_GT(revive->timeInCountdown, 0.5f);
    Seconds(3.0f);
    EXPECT_FALSE(revive->showing);  // timed out: declined

    Running();
    // The first gem revive costs 1, so an empty purse is enough to make the tap fail.
    SaveData::SetGems(0);
    manager->OpenResurrectionMenu();
    Seconds(0.5f);
    revive->ButtonSaveMeOnClick();  // not enough gems: the countdown stops and the offer stays
    const float held = revive->timeInCountdown;
    // As long as the wait that ended the first offer, so an offer still open here shows the
    // countdown stopped.
    Seconds(4.0f);
    EXPECT_TRUE(revive->showing);
    EXPECT_EQ(revive->timeInCountdown, held);
}

TEST_F(MenuResurrectionOfferTest, CountdownHoldsForTheAdvertAndALateAnswerChangesNothing) {
    Running();
    manager->OpenResurrectionMenu();
    Seconds(0.5f);
    revive->WatchVidPressed();
    ASSERT_TRUE(revive->AdvertPending());
    const float held = revive->timeInCountdown;
    Seconds(0.5f);
    EXPECT_EQ(revive->timeInCountdown, held);
    // A completion of another kind is not this offer's.
    ads->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_TRUE(revive->AdvertPending());
    ads->RewardedAdComplete.Raise(RewardedVideoType::Resurrection);
    // An advert revive counts as a bought one, which is why the next offer costs 1 << 1 = 2.
    EXPECT_EQ(TempData::boughtResurrectionsThisRun, 1);
    Seconds(0.1f);
    EXPECT_FALSE(revive->showing);
    EXPECT_EQ(manager->Top(), play);

    // The next offer costs 2; a failure lets the countdown go on; a completion after the offer ended
    // neither revives nor raises the price.
    Running();
    manager->OpenResurrectionMenu();
    EXPECT_EQ(revive->resurrectionCost, 2);
    // The band of 0.05 s below is about three frames of 1/60 s, narrow enough to show a countdown
    // that starts late or runs too fast.
    Seconds(0.5f);
    // One countdown, this offer's: the advert revive stopped the last one's.
    EXPECT_NEAR(revive->timeInCountdown, 0.22f, 0.05f);
    revive->WatchVidPressed();
    ads->RewardedAdFailed.Raise(RewardedVideoType::Resurrection);
    EXPECT_FALSE(revive->AdvertPending());
    Seconds(3.0f);
    EXPECT_FALSE(revive->showing);
    ads->RewardedAdComplete.Raise(RewardedVideoType::Resurrection);
    // Still 1 from the first advert: with no advert pending, the completion is ignored.
    EXPECT_EQ(TempData::boughtResurrectionsThisRun, 1);
}
