/*
 * Checks the shop: what packs hold and cost, the daily coin offer, the freebies, power-up levels,
 * boosters, section scrolling and the offer carousel. Amounts and coin prices are tested as static
 * functions, the rest through ShopTest, which opens the shop from the menu manager and steps
 * frames so that timers and scrolling can move. Purchases and claims are read back from SaveData,
 * while the pass and the chosen offer sit in TempData, so rows of a table set both before they
 * act.
 */
#include "screens/MenuStoreNew.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "frontend/SnapPageCarousel.h"
#include "screens/MenuGiftBox.h"
#include "services/PlayPassTimer.h"
#include "tests/frontend/MenuWorld.h"

TEST(MenuStoreNewTest, PackAmountsByProduct) {
    // The index is the numeric value of IAPButtonType, so a new product in the middle of the enum
    // shifts the amounts after it.
    const int expected[IAPButtonTypeCount] = {
        6000, 40000, 85000, 175000, 495000, 1110000,  // coin packs
        25, 50, 125, 350, 750, 1250,                  // gem packs
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // resource pack, pets, packs, subscription
        50, 125, 1250,                                // discounted gem packs
    };
    for (int i = 0; i < IAPButtonTypeCount; ++i) {
        EXPECT_EQ(MenuStoreNew::GetIAPAmountFromType(static_cast<IAPButtonType>(i), false), expected[i]) << i;
    }
    // The list above ends at index 24, so 25 is the first value beyond it and gives 0 instead of
    // reading past a table.
    EXPECT_EQ(MenuStoreNew::GetIAPAmountFromType(static_cast<IAPButtonType>(25), false), 0);
}

TEST(MenuStoreNewTest, CoinPacksCostTheirOfferOrHalfWithThePass) {
    struct Case {
        bool pass, chosen;
        IAPButtonType offer;
        IAPButtonType pack;
        int cost;  // the amount with the offer check, in coins: the price is cost / 1000 gems
        int amount;  // the coins the pack gives, whatever the offer
    };
    // With the pass the cost is near half but not exactly: 175000 costs 88000, 495000 costs 245000
    // and 1110000 costs 550000, so a plain division by two would not match. The pass also wins
    // over a matching offer, as the 1110000 pack costs 550000 and not the offer's 999000.
    const Case cases[] = {
        {false, false, IAPButtonType::Coins6K, IAPButtonType::Coins6K, 6000, 6000},  // no offer before one is chosen
        {false, true, IAPButtonType::Coins6K, IAPButtonType::Coins6K, 5000, 6000},
        {false, true, IAPButtonType::Coins6K, IAPButtonType::Coins40K, 40000, 40000},
        {false, true, IAPButtonType::Coins85K, IAPButtonType::Coins85K, 70000, 85000},
        {false, true, IAPButtonType::Coins1M, IAPButtonType::Coins1M, 999000, 1110000},
        {false, true, IAPButtonType::Coins40K, IAPButtonType::Coins1M, 1110000, 1110000},
        {true, true, IAPButtonType::Coins1M, IAPButtonType::Coins1M, 550000, 1110000},
        {true, false, IAPButtonType::Coins6K, IAPButtonType::Coins175K, 88000, 175000},
        {true, false, IAPButtonType::Coins6K, IAPButtonType::Coins495K, 245000, 495000},
    };
    for (const Case& c : cases) {
        // The pass and the offer are static, so each row starts from a reset and sets all three
        // values itself.
        TempData::ResetForTests();
        TempData::HasPlayPassOrSub = c.pass;
        TempData::dailyOfferChosen = c.chosen;
        TempData::currentCoinsOffer = c.offer;
        // The flag asks for the offer check: true gives the cost, false the coins handed over.
        // Mixing them up would shrink the pack along with its price.
        EXPECT_EQ(MenuStoreNew::GetIAPAmountFromType(c.pack, true), c.cost) << static_cast<int>(c.pack);
        EXPECT_EQ(MenuStoreNew::GetIAPAmountFromType(c.pack, false), c.amount) << static_cast<int>(c.pack);
    }
    TempData::ResetForTests();
}

namespace {
// Brings up the menus through MenuWorld with the power-up, pinata and petting tutorials done,
// since unfinished ones limit what the shop sells and where it scrolls. A test that needs such a
// limit clears its flag again.
class ShopTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        SaveData::SetCompletedPowerupTutorial(true);
        SaveData::SetCompletedPinataTutorial(true);
        SaveData::SetCompletedPettingTutorial(true);
    }
    // Looked up on each call and not kept, because a test that loads the scene again gets a new
    // shop.
    MenuStoreNew& S() { return *M().menuStoreNew.Get(); }
    // None opens the shop without asking for a section. The two frames let the opened screen run
    // its first updates before a test reads it.
    void Open(PurchaseType section = PurchaseType::None) {
        M().DisplayPurchaseMenu(section);
        Frames(2);
    }
    float ListPosition() { return S().verticalScrollRect->verticalNormalizedPosition(); }
};
}  // namespace

TEST_F(ShopTest, CoinsForGemsByOfferDayAndPass) {
    struct Case {
        bool pass;
        int day;
        bool pettingDone;
        IAPButtonType pack;
        int gems, coins;
    };
    // The gems follow from the coin cost: on day 0 the largest pack is on offer at 999000 / 1000 =
    // 999 gems, on day 3 another pack is, so it costs the full 1110. The coins received stay
    // 1110000 in both cases and with the pass.
    const Case cases[] = {
        {false, 0, true, IAPButtonType::Coins1M, 999, 1110000},
        {false, 3, true, IAPButtonType::Coins1M, 1110, 1110000},
        {true, 3, true, IAPButtonType::Coins1M, 550, 1110000},
        {false, 5, true, IAPButtonType::Coins85K, 70, 85000},
        {false, 5, false, IAPButtonType::Coins6K, 5, 6000},  // before the petting tutorial: the day-1 offer
        {false, 9, true, IAPButtonType::Coins6K, 6, 6000},   // a day outside the week sets up no offer
    };
    for (const Case& c : cases) {
        TempData::HasPlayPassOrSub = c.pass;
        TempData::dailyOfferChosen = false;
        SaveData::SetCurrentDailyReward(c.day);
        SaveData::SetCompletedPettingTutorial(c.pettingDone);
        // The store is not started here, so the day's offer is chosen as if it were.
        if (!c.pass && c.day >= 0 && c.day <= 6) {
            TempData::dailyOfferChosen = true;
            // Indexed by the saved daily reward day, 0 to 6. Until the petting tutorial is done
            // index 1 is used whatever the day, so day 5 then discounts the 6000 pack and not the
            // 85000 one.
            const IAPButtonType byDay[7] = {IAPButtonType::Coins1M, IAPButtonType::Coins6K, IAPButtonType::Coins40K, IAPButtonType::Coins40K,
                                            IAPButtonType::Coins85K, IAPButtonType::Coins85K, IAPButtonType::Coins1M};
            TempData::currentCoinsOffer = byDay[c.pettingDone ? c.day : 1];
        }
        // More than the dearest row (1110 gems), so no purchase here fails for want of gems.
        SaveData::SetGems(2000);
        SaveData::SetCoins(0);
        S().BuyCoinsWithGems(c.pack);
        EXPECT_EQ(2000 - SaveData::Gems(), c.gems) << c.day << " pass " << c.pass;
        EXPECT_EQ(SaveData::Coins(), c.coins) << c.day << " pass " << c.pass;
    }
    // Before the power-up tutorial nothing is sold.
    SaveData::SetCompletedPowerupTutorial(false);
    SaveData::SetGems(2000);
    S().BuyCoinsWithGems(IAPButtonType::Coins6K);
    EXPECT_EQ(SaveData::Gems(), 2000);
}

TEST_F(ShopTest, NoDailyOfferWithoutAStoreAndNoBadgeWithoutPrices) {
    S().SetUpDailyOffer();  // the store is not started
    EXPECT_FALSE(TempData::dailyOfferChosen);
    EXPECT_FALSE(MenuStoreNew::CalculateDiscount(IAPButtonType::Gems50, IAPButtonType::Gems50Offer).has_value());
    // Gives every product an entry with no price set, so that indexes 7 and 22 below exist.
    KVBillingManager::Products.assign(IAPButtonTypeCount, KVIAP{});
    // Index 7 is the ordinary 50-gem pack and 22 its discounted twin. One price alone is not
    // enough to compare, so there is still no discount to show.
    KVBillingManager::Products[7].rawPrice = 2.0f;
    EXPECT_FALSE(MenuStoreNew::CalculateDiscount(IAPButtonType::Gems50, IAPButtonType::Gems50Offer).has_value());
    KVBillingManager::Products[22].rawPrice = 1.5f;
    // (2.0 - 1.5) / 2.0 = 0.25, given as a percentage.
    EXPECT_FLOAT_EQ(*MenuStoreNew::CalculateDiscount(IAPButtonType::Gems50, IAPButtonType::Gems50Offer), 25.0f);
}

TEST_F(ShopTest, FreebiesCycleAndDoubleWithThePass) {
    struct Case {
        bool left;
        int position;
        bool pass;
        int coins, gems, shields, boosts, pinatas;
        int next;
    };
    // Positions run 0 to 4 and then start again at 0. The pass doubles the gift: left position 0
    // gives 150 coins without it and 300 with it. Position 9 gives nothing but puts the cycle back
    // to 0, so a bad save mends itself. Right position 1 is a gift box and has a test of its own.
    const Case cases[] = {
        {true, 0, false, 150, 0, 0, 0, 0, 1},  {true, 0, true, 300, 0, 0, 0, 0, 1},   {true, 1, false, 0, 5, 0, 0, 0, 2},
        {true, 2, true, 0, 0, 2, 0, 0, 3},     {true, 3, false, 0, 0, 0, 1, 0, 4},    {true, 4, false, 500, 0, 0, 0, 0, 0},
        {true, 9, false, 0, 0, 0, 0, 0, 0},    {false, 0, false, 0, 2, 0, 0, 0, 1},   {false, 2, true, 200, 0, 0, 0, 0, 3},
        {false, 3, false, 0, 5, 0, 0, 0, 4},   {false, 4, true, 0, 0, 0, 0, 2, 0},
    };
    Open();  // the timers count while the shop shows
    for (const Case& c : cases) {
        TempData::HasPlayPassOrSub = c.pass;
        // Emptied for each row, so what is read after the tap is the gift alone.
        SaveData::SetCoins(0);
        SaveData::SetGems(0);
        SaveData::SetShields(0);
        SaveData::SetSuperBoost(0);
        SaveData::SetPinatas(0);
        (c.left ? S().leftFreebie : S().rightFreebie)->ResetTimer();
        // The claim of an earlier row left the freebie cooling down, when a tap gives nothing; the
        // frame lets the reset timer take effect before the next tap.
        Frames(1);
        if (c.left) SaveData::SetCurrentLeftFreebie(c.position);
        else SaveData::SetCurrentRightFreebie(c.position);
        if (c.left) S().LeftFreebieClick();
        else S().RightFreebieClick();
        EXPECT_EQ(SaveData::Coins(), c.coins) << c.left << c.position;
        EXPECT_EQ(SaveData::Gems(), c.gems) << c.left << c.position;
        EXPECT_EQ(SaveData::Shields(), c.shields);
        EXPECT_EQ(SaveData::SuperBoost(), c.boosts);
        EXPECT_EQ(SaveData::Pinatas(), c.pinatas);
        EXPECT_EQ(c.left ? SaveData::CurrentLeftFreebie() : SaveData::CurrentRightFreebie(), c.next);
    }
    // A position outside the cycle shows no picture.
    SaveData::SetCurrentLeftFreebie(7);
    S().SetLeftFreebie();
    EXPECT_EQ(S().leftClaimImg->sprite, "");
}

TEST_F(ShopTest, APassHolderOpensTwoGiftBoxes) {
    TempData::HasPlayPassOrSub = true;
    Open();
    // Right position 1 is the gift box.
    SaveData::SetCurrentRightFreebie(1);
    S().RightFreebieClick();
    Frames(2);
    EXPECT_NE(Stack().find("MenuGiftBox"), std::string::npos) << Stack();
    // The pass doubles the box by putting the same menu on the stack twice, so the entries are
    // counted; finding the name once would not show it.
    EXPECT_EQ(std::count(M().MenuStack.begin(), M().MenuStack.end(), M().menuGiftBox), 2) << Stack();
}

TEST_F(ShopTest, ADoubleTapClaimsOnceAndAnAdvertResetsOnlyItsFreebie) {
    Open();
    SaveData::SetCoins(0);
    SaveData::SetGems(0);
    // A second tap would claim the next position: 5 gems on the left, a gift box on the right.
    S().LeftFreebieClick();
    S().LeftFreebieClick();
    EXPECT_EQ(SaveData::Coins(), 150);
    EXPECT_EQ(SaveData::Gems(), 0);
    // Moved on by one, not two: the first claim starts the cool-down, and the second tap meets it.
    EXPECT_EQ(SaveData::CurrentLeftFreebie(), 1);
    S().RightFreebieClick();
    S().RightFreebieClick();
    EXPECT_EQ(SaveData::Gems(), 2);
    EXPECT_EQ(SaveData::Coins(), 150);
    EXPECT_EQ(SaveData::CurrentRightFreebie(), 1);
    // A second claim on the right would have opened the box at position 1.
    EXPECT_NE(M().Top(), M().menuGiftBox.Get());
    ASSERT_TRUE(S().leftFreebie->active);
    ASSERT_TRUE(S().rightFreebie->active);
    // False while both sides cool down; one ready side is enough, as the check after the advert
    // shows.
    EXPECT_FALSE(S().FreebieReady());

    // The advert asked for the right freebie; a tap on the left one during the wait changes nothing.
    S().RightFreebieAdClick();
    S().LeftFreebieAdClick();
    // Steps the engine until no request is open on the loading indicator, which means the advert
    // has been answered.
    ASSERT_TRUE(world->engine->RunUntil([] { return LoadingIndicator::instance->OpenRequest() == 0; }, 10));
    Frames(2);
    EXPECT_FALSE(S().rightFreebie->active);
    EXPECT_TRUE(S().leftFreebie->active);
    EXPECT_TRUE(S().FreebieReady());
    // The reset is saved: the shop started afresh finds the right freebie ready, the left one cooling.
    EXPECT_LE(SaveData::GetPlayPassTimerSave(S().rightFreebie->saveStringIdentifier), TempData::cachedNow);
    // The saved value is the time the cool-down ends: later than now means still cooling, now or
    // earlier means ready.
    EXPECT_GT(SaveData::GetPlayPassTimerSave(S().leftFreebie->saveStringIdentifier), TempData::cachedNow);
}

TEST_F(ShopTest, UpgradesFromTheFreeMagnetToMax) {
    // With this tutorial open, the magnet is the one upgrade for sale and its first level is free.
    SaveData::SetCompletedPowerupTutorial(false);
    SaveData::SetCoins(30000);
    Open();
    ShopPowerUpPanel& magnet = S().powerups[0];
    EXPECT_EQ(magnet.costTxt->text, "<sprite=1> 0");
    S().powerups[1].BuyClick();  // only the magnet before the tutorial
    EXPECT_EQ(SaveData::DoubleJump(), 0);
    magnet.BuyClick();
    EXPECT_EQ(SaveData::Magnet(), 1);
    EXPECT_EQ(SaveData::Coins(), 30000);
    // Buying the magnet completes the tutorial, which opens the other panels; the purchases below
    // depend on it.
    EXPECT_TRUE(SaveData::CompletedPowerupTutorial());
    EXPECT_EQ(magnet.costTxt->text, "<sprite=1> 1,000");
    // The bar fills over a number of frames, so it is read after two seconds' worth at 60 frames a
    // second.
    Frames(120);
    EXPECT_FLOAT_EQ(magnet.bars[0]->fillAmount(), 1.0f);

    // The level is written straight to the save, behind the panel's back; SetType then makes the
    // panel read it again.
    SaveData::SetDoubleJump(4);
    ShopPowerUpPanel& jump = S().powerups[1];
    jump.SetType(ShopPowerupType::DoubleJump, false);
    // The step from 4 to 5 costs 20,000, which leaves 10,000 of the untouched 30,000. Level 5 is
    // the top.
    EXPECT_EQ(jump.costTxt->text, "<sprite=1> 20,000");
    jump.BuyClick();
    EXPECT_EQ(SaveData::DoubleJump(), 5);
    EXPECT_EQ(SaveData::Coins(), 10000);
    EXPECT_EQ(jump.costTxt->text, "MAX");
    jump.BuyClick();  // charges nothing at 5
    EXPECT_EQ(SaveData::Coins(), 10000);
    jump.SetType(ShopPowerupType::DoubleJump, false);
    for (const Ref<Image>& bar : jump.bars) EXPECT_TRUE(bar->gameObject().activeSelf() && bar->fillAmount() == 1.0f);

    // A saved level beyond the table reads as the top one.
    SaveData::SetDoubleScore(12);
    S().powerups[2].SetType(ShopPowerupType::DoubleScore, false);
    EXPECT_EQ(S().powerups[2].costTxt->text, "MAX");
    // Clamping matters here too: level 12 has no price to look up, and the tap must leave the
    // coins alone.
    S().powerups[2].BuyClick();
    EXPECT_EQ(SaveData::Coins(), 10000);
}

TEST_F(ShopTest, BoostersChargeCoins) {
    Open();
    // Too little for the first booster, so the tap raises the pop-up and charges nothing.
    SaveData::SetCoins(749);
    S().booster[0]->BuyClick();
    EXPECT_EQ(M().menuPopUpManager->currentPopUpType, PopupType::NotEnough);
    EXPECT_EQ(SaveData::Coins(), 749);
    // Closes the pop-up so that the next purchase starts from the shop itself.
    M().menuPopUpManager->OnBackButtonPressed();
    Frames(2);
    // Exactly the price of booster 2, so having just enough coins must succeed and leave 0.
    SaveData::SetCoins(2000);
    SaveData::SetSuperBoost(2);
    S().booster[2]->BuyClick();
    EXPECT_EQ(SaveData::SuperBoost(), 3);
    EXPECT_EQ(S().booster[2]->amountTxt->text, "3");
    EXPECT_EQ(SaveData::Coins(), 0);
}

TEST_F(ShopTest, ScrollsToItsSectionAndKeepsTheTutorialGate) {
    Open(PurchaseType::Gems);
    // Time for the list to settle at its section; a position read too early would be one on the
    // way.
    Frames(30);
    EXPECT_NEAR(ListPosition(), 0.9f, 1e-3f);
    // Each section is tried on a newly opened shop, so the earlier position does not carry over.
    M().PopMenu(true);
    Frames(2);
    Open(PurchaseType::Coins);
    Frames(30);
    EXPECT_NEAR(ListPosition(), 0.5f, 1e-3f);
    M().PopMenu(true);
    Frames(2);

    SaveData::SetCompletedPowerupTutorial(false);
    Open(PurchaseType::Gems);
    Frames(30);
    // The gem section was asked for, yet the list goes to 0.3 and not 0.9 and is locked there, so
    // the player stays by the power-ups.
    EXPECT_NEAR(ListPosition(), 0.3f, 1e-3f);
    EXPECT_FALSE(S().verticalScrollRect->vertical);
    S().OnBackButtonPressed();
    Frames(2);
    // Back is refused until the tutorial is done: the shop is still on top of the stack.
    EXPECT_EQ(M().MenuStack.back().Get(), M().menuStoreNew.Get());
}

TEST_F(ShopTest, OwnedOffersLeaveTheCarousel) {
    SaveData::SetPurchasedIAP(true);
    SaveData::SetOwnsSubscription(true);
    Open();
    Frames(2);
    // The full carousel has three pages; the purchase and the subscription each take one away.
    // With a single page left there is nothing to wrap round to.
    EXPECT_EQ(S().offerScrollRect->PageCount(), 1);
    EXPECT_FALSE(S().offerScrollRect->infiniteScrolling);
    // A pass holder's carousel never jumps to a random page; one page has nowhere to jump anyway.
    EXPECT_EQ(S().offerScrollRect->CurrentPage(), 0);
}

TEST_F(ShopTest, OwningEveryOfferHidesTheCarousel) {
    SaveData::SetPurchasedIAP(true);
    SaveData::SetOwnsSubscription(true);
    // The third offer, on top of the two owned in the test above, so no page is left.
    SaveData::SetBoughtFashionPack(true);
    SceneManager::LoadScene("Main");  // the shop is built again for the save
    // The wait ends when the new scene's menu manager has registered itself, and S() needs it.
    ASSERT_TRUE(world->engine->RunUntil([] { return NMenuManager::Manager.Get() != nullptr; }, 10));
    Frames(2);
    EXPECT_FALSE(S().offerScrollRect->gameObject().activeSelf());
    // The list's viewport has its own height when no carousel is shown, so both must change
    // together.
    EXPECT_FLOAT_EQ(S().viewport->GetComponent<RectTransform>()->sizeDelta.y, 330.0f);
}

TEST_F(ShopTest, DraggedOffersSnapToAPage) {
    Open();
    SnapPageCarousel& carousel = *S().offerScrollRect;
    ASSERT_EQ(carousel.PageCount(), 3);
    // Opening may have moved the carousel to a random page, and the rows below count from page 0.
    carousel.GoToScreen(0);
    // Near the offers' left edge, clear of the buy button.
    const Rect area = carousel.gameObject().GetComponent<RectTransform>()->worldRect();
    const Vector2 start{area.x + 60.0f, area.center().y};
    // Moves the pointer in four equal steps, as a finger would: -700 goes through -175, -350 and
    // -525. The press has to land on something, or the drag would test nothing.
    auto drag = [&](float dx) {
        ASSERT_TRUE(EventSystem::PointerDown(0, start));
        for (int step = 1; step <= 4; ++step) EventSystem::PointerDrag(0, start + Vector2{dx * static_cast<float>(step) / 4.0f, 0.0f});
        EventSystem::PointerUp(0, start + Vector2{dx, 0.0f});
        Frames(1);
    };
    struct Case {
        float dx;
        int page;
    };
    // A nudge springs back; a swipe goes one page on; past half a page the nearest page wins; from the
    // last page a swipe on wraps to the first.
    for (Case c : {Case{-30.0f, 0}, Case{-150.0f, 1}, Case{150.0f, 0}, Case{-700.0f, 1}, Case{-150.0f, 2}, Case{-150.0f, 0}}) {
        drag(c.dx);
        // Each row starts on the page the last one ended on: 0, 0, 1, 0, 1, 2, then round to 0.
        // Reordering the rows changes the expected pages.
        EXPECT_EQ(carousel.CurrentPage(), c.page) << c.dx;
        // Three pages lie at 0, 0.5 and 1 of the scroll range, hence page / 2.
        EXPECT_NEAR(carousel.scrollRect->horizontalNormalizedPosition(), static_cast<float>(c.page) / 2.0f, 1e-3f) << c.dx;
    }
}
