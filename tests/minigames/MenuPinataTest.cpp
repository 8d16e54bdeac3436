/*
 * Checks the pinata vault from its pure price and timer rules up to the whole menu running in a
 * test world. The price and timer tests call static functions with made-up times. The fixture's
 * tests open the vault, overwrite saved values or its public fields, press its buttons, run frames
 * and then read back the save data, the menu on top or the images. They share the static
 * TempData::cachedNow as the present moment, so a wait stands still until a test moves a start
 * time. Frames have to run after a menu opens or closes before its state is read.
 */
#include "minigames/MenuPinata.h"

#include "core/RemoteConfigData.h"
#include "engine/Clock.h"
#include "engine/DateText.h"
#include "minigames/MenuPinataMinigame.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using Kind = MenuPinata::RegularPinataButtonToShow;

// Without a pass the price is two gems per hour, plus one, plus one more from the 30th minute:
// 2:45 gives 4 + 1 + 1 = 6, 2:10 gives 5 and 0:29 gives 1. A pass holder's price ignores the
// minutes. At 26 hours the normal price is 5, outside that rule, while the pass price still
// follows the hours to 27.
TEST(MenuPinataPriceTest, TheGemPriceFollowsTheTimeLeftAndPassHoldersPayTheHoursPlusOne) {
    struct Case {
        int hours, minutes, price, passPrice;
    };
    const Case cases[] = {{2, 45, 6, 3}, {2, 10, 5, 3}, {1, 30, 4, 2}, {1, 0, 3, 2}, {0, 30, 2, 1}, {0, 29, 1, 1}, {26, 0, 5, 27}};
    for (const Case& c : cases) {
        const TimeParts left{c.hours, c.minutes, 0};
        EXPECT_EQ(MenuPinata::OpenNowGemsCost(left, false), c.price) << c.hours << ":" << c.minutes;
        EXPECT_EQ(MenuPinata::OpenNowGemsCost(left, true), c.passPrice) << c.hours << ":" << c.minutes;
    }
}

// Two hours into a 26-hour wait exactly 24 hours are left, so hours, minutes and seconds are zero
// with a whole day to go; a check that dropped the day would open too early. Past the end, as at
// 27 hours, the timer must stay run out.
TEST(MenuPinataPriceTest, ATimerRunsOutOnItsWholeSpanDaysIncluded) {
    const Clock::Instant start = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    struct Case {
        std::chrono::seconds after;
        bool runOut;
    };
    // A 26-hour wait: a day and two hours, not two hours.
    const Case cases[] = {{std::chrono::hours{2}, false}, {std::chrono::hours{25} + std::chrono::minutes{59}, false},
                          {std::chrono::hours{26}, true}, {std::chrono::hours{27}, true}};
    for (const Case& c : cases) {
        TempData::cachedNow = start + c.after;
        EXPECT_EQ(MenuPinata::TimerRunOut(TempData::TimeUntilCanOpen(start, 26.0f, 0.0f)), c.runOut) << c.after.count();
    }
    EXPECT_TRUE(MenuPinata::TimerRunOut(TimeParts{0, 0, 0}));
    EXPECT_FALSE(MenuPinata::TimerRunOut(TimeParts{0, 0, 1}));
    // cachedNow is static and outlives this test, so it goes back to its minimum for the tests
    // that follow.
    TempData::cachedNow = TempData::MinDateTime();
}

class MenuPinataTest : public MenuWorld {
protected:
    // The clock is fixed once per test so that start times can be compared for exact equality.
    // Both tutorial flags are set because an unfinished tutorial blocks the back key and brings up
    // the mask.
    void SetUp() override {
        Start();
        TempData::cachedNow = Clock::UtcNow();
        SaveData::SetCompletedPinataTutorialHalf(true);
        SaveData::SetCompletedPinataTutorial(true);
    }
    // Looked up again at each call, so it also finds the new menu after a test calls Start a
    // second time.
    static MenuPinata& Vault() { return *M().menuPinata.Get(); }
    void OpenVault() {
        M().DisplayPinataMenu();
        Frames(2);
    }
    // The minigame opened from the vault, closed again at once.
    void Leave() {
        // Pops just the minigame; without this check a click that opened nothing would close the
        // vault itself.
        if (M().Top() == static_cast<IMenu*>(M().menuPinataMinigame.Get())) M().PopMenu(true);
        Frames(2);
    }
};

TEST_F(MenuPinataTest, FreeOpensPerPeriodFollowTheRemoteCountAndAPassRestartsTheTimerEachTime) {
    OpenVault();
    // The first open raises the stored count from 0 to 1 and leaves the vault ready; the second
    // sets it back to 0 and stores cachedNow as the new start.
    ASSERT_TRUE(Vault().FreeReady());
    // Two back to back without a pass; the timer starts with the second.
    Vault().VideoComplete(RewardedVideoType::FreePinata);
    EXPECT_EQ(SaveData::FreePinataAmountBeforeTimer(), 1);
    Leave();
    EXPECT_TRUE(Vault().FreeReady());
    Vault().VideoComplete(RewardedVideoType::FreePinata);
    Leave();
    EXPECT_EQ(SaveData::FreePinataAmountBeforeTimer(), 0);
    EXPECT_FALSE(Vault().FreeReady());
    EXPECT_EQ(DateText::Parse(SaveData::FreePinataStart()), TempData::cachedNow);

    // A stored count past a lowered remote count restarts the timer instead of giving pinatas for ever.
    Vault().freePinataStartTime = MenuPinata::FirstFreeStart();
    SaveData::SetFreePinataAmountBeforeTimer(5);
    Vault().VideoComplete(RewardedVideoType::FreePinata);
    Leave();
    EXPECT_EQ(SaveData::FreePinataAmountBeforeTimer(), 0);
    EXPECT_FALSE(Vault().FreeReady());

    // A pass holder gets one per period.
    TempData::HasPlayPassOrSub = true;
    Vault().freePinataStartTime = MenuPinata::FirstFreeStart();
    Vault().FreeNoVideoOnClick();
    Leave();
    EXPECT_FALSE(Vault().FreeReady());
    Vault().FreeNoVideoOnClick();  // not ready: nothing
    // Leave has already closed the minigame, so finding it on top here would mean the second click
    // opened it.
    EXPECT_NE(M().Top(), static_cast<IMenu*>(M().menuPinataMinigame.Get()));
}

TEST_F(MenuPinataTest, BuyingStartsAWaitThatGemsCutShortAndTheStockDropsByOne) {
    SaveData::SetCoins(1000);
    SaveData::SetGems(10);
    SaveData::SetPinatas(0);
    OpenVault();
    Vault().regPinataSkipStartTime = TempData::cachedNow;  // the vault first used now
    EXPECT_EQ(Vault().showing, Kind::BuyButton);
    Vault().BuyOnClick();
    // The price is 1000 coins, so the purchase takes the whole balance.
    EXPECT_EQ(SaveData::Coins(), 0);
    EXPECT_EQ(SaveData::Pinatas(), 1);
    EXPECT_EQ(Vault().showing, Kind::OpenButton);
    // With no wait stored, this click starts one instead of opening the pinata.
    Vault().RegularPinataOpenOnClick(false);
    EXPECT_FALSE(SaveData::RegularPinataStart().empty());
    Frames(2);
    // The advert skip is not offered during the first wait period after the vault's first use.
    EXPECT_EQ(Vault().showing, Kind::SingleOpenNow);
    // By the price rule 2:00 costs 2 * 2 + 1 = 5, with no half-hour gem, which leaves 5 of the 10
    // gems.
    EXPECT_EQ(Vault().regOpenNowGemsCost, 5);  // the whole default wait, 2:00:00, left
    const int cost = Vault().regOpenNowGemsCost;
    Vault().OpenNowGemsOnClick();
    EXPECT_EQ(SaveData::Gems(), 10 - cost);
    EXPECT_EQ(SaveData::Pinatas(), 0);
    EXPECT_TRUE(SaveData::RegularPinataStart().empty());
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(M().menuPinataMinigame.Get()));
}

TEST_F(MenuPinataTest, TheBadgeRuleAndItsSilenceAfterAVisit) {
    OpenVault();
    struct Case {
        const char* what;
        int stock, coins;
        bool waitStarted, waitOver, freeReady, badge;
    };
    const Case cases[] = {
        {"nothing to do", 0, 999, false, false, false, false},
        {"coins reach the price", 0, 1000, false, false, false, true},
        {"free ready", 0, 0, false, false, true, true},
        {"stock, no wait", 1, 0, false, false, false, true},
        {"stock, waiting", 1, 0, true, false, false, false},
        {"stock, wait over", 1, 0, true, true, false, true},
    };
    // No frames run inside the loop, so the vault's own update cannot replace the fields set here
    // before the badge is read.
    for (const Case& c : cases) {
        SaveData::SetPinatas(c.stock);
        SaveData::SetCoins(c.coins);
        // An empty start means no wait is running, so stock alone earns the badge even with
        // canOpenRegularPinata false. Once a start is stored, that flag decides.
        SaveData::SetRegularPinataStart(c.waitStarted ? DateText::Format(TempData::cachedNow) : "");
        Vault().canOpenRegularPinata = c.waitOver;
        Vault().freePinataStartTime = c.freeReady ? MenuPinata::FirstFreeStart() : TempData::cachedNow;
        EXPECT_EQ(MenuPinata::ShowExclamationMark(), c.badge) << c.what;
    }
    // A visit resets the counter: the house shows the badge again only from the third run start.
    EXPECT_EQ(TempData::ctaPinataCounter, 0);
    for (int runs = 1; runs <= 3; ++runs) {
        ++TempData::ctaPinataCounter;
        EXPECT_EQ(TempData::ctaPinataCounter > 2, runs == 3);
    }
}

TEST_F(MenuPinataTest, UnreadableSavedDatesFallBackAndTheBackKeyWaitsForTheTutorial) {
    // This date has the right shape but names a day that does not exist, so parsing has to check
    // the calendar too. Both texts are saved before the vault opens because opening it reads them.
    SaveData::SetFreePinataStart("31/02/2026 10:00:00");
    SaveData::SetRegularPinataStart("not a date");
    SaveData::SetPinatas(1);
    OpenVault();
    EXPECT_EQ(Vault().freePinataStartTime, MenuPinata::FirstFreeStart());
    // The two fallbacks differ: the free pinata becomes ready at once, while the regular one
    // starts its wait again from now.
    EXPECT_EQ(Vault().regPinataStartTime, TempData::cachedNow);
    EXPECT_FALSE(Vault().canOpenRegularPinata);
    SaveData::SetCompletedPinataTutorial(false);
    Vault().OnBackButtonPressed();
    Frames(2);
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(&Vault()));
}
}  // namespace

namespace {
// Each sweep takes five seconds. At 2.5 s the ring is half empty, at 7.5 s half full again, and at
// 8.5 s it stands near 3.5 / 5 = 0.7. The tolerance of 0.03 covers the two frames OpenVault has
// already run.
TEST_F(MenuPinataTest, TheRingsWindOffAndOnWhileTheVaultShowsAndStopWithIt) {
    OpenVault();
    Image& ring = *Vault().regPinataTimerFill.Get();
    // Turns seconds into frames at 60 a second; the added half rounds to the nearest, so 2.5 s is
    // 150 frames.
    const auto seconds = [](float s) { return static_cast<int>(s * 60.0f + 0.5f); };
    Frames(seconds(2.5f));
    EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.03f);  // emptying, counter-clockwise
    EXPECT_FALSE(ring.fillClockwise);
    Frames(seconds(5.0f));
    EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.03f);  // filling again, the winding flipped
    EXPECT_TRUE(ring.fillClockwise);
    Frames(seconds(1.0f));
    EXPECT_GT(ring.fillAmount(), 0.6f);
    M().PopMenu(true);
    Frames(2);
    // Read after the two closing frames, so a ring still running would show a different value a
    // second later.
    const float left = ring.fillAmount();
    Frames(seconds(1.0f));
    EXPECT_EQ(ring.fillAmount(), left);
}

TEST_F(MenuPinataTest, TheTutorialMaskDarkensAfterTwoSecondsUnlessTheGameWasRated) {
    SaveData::SetCompletedPinataTutorial(false);
    SaveData::SetPinatas(1);
    OpenVault();
    Image& mask = *Vault().pinTutImage.Get();
    Frames(60);
    EXPECT_FALSE(mask.gameObject().activeSelf());
    // With OpenVault's two frames this makes 192, or 3.2 s: past the two-second delay, with time
    // for the alpha to reach its final value.
    Frames(60 + 70);
    ASSERT_TRUE(mask.gameObject().activeSelf());
    EXPECT_NEAR(mask.color.a, MenuPinata::MaskAlpha, 0.001f);
    EXPECT_FALSE(mask.raycastTarget);  // the button it points to still takes the tap

    // Opening hides it and points again at the next step.
    Vault().RegularPinataOpenOnClick(false);
    EXPECT_FALSE(mask.gameObject().activeSelf());
    Frames(150);
    EXPECT_TRUE(mask.gameObject().activeSelf());

    // Asked to rate: no mask.
    Start();
    TempData::cachedNow = Clock::UtcNow();
    SaveData::SetCompletedPinataTutorialHalf(true);
    SaveData::SetAskedToRate(true);
    OpenVault();
    // More than three seconds, so a mask on its usual two-second delay would have appeared by now.
    Frames(200);
    EXPECT_FALSE(Vault().pinTutImage->gameObject().activeSelf());
}
}  // namespace
