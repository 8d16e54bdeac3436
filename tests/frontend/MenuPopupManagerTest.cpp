/*
 * Tests how the pop-up menu decides which window to offer after a run, and what its windows do
 * when a player buys, falls short, watches an advert or closes them. Save data and TempData are
 * the input: a test sets them, asks WhichEoLWindowToShow or opens a window through the manager,
 * then reads the popup's fields, the save and the menu stack. Purchases and closing change the
 * same save, so the order of steps within a test matters.
 */
#include "tests/frontend/MenuWorld.h"

#include "core/GameConstants.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuCharacterSelect.h"
#include "services/LoadingIndicator.h"

namespace {
class MenuPopupManagerTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        // Without the finished tutorial no end-of-run window is offered, as the end of the first
        // test shows, so the other cases need this set.
        SaveData::SetCompletedPettingTutorial(true);
    }
    // Unlocks the listed advert pets except those named, which leaves a test in charge of the pets
    // that can still be offered.
    static void UnlockAdvertPetsBut(std::initializer_list<int> locked) {
        for (int pet : {8, 10, 11, 12, 13, 14}) {
            if (std::find(locked.begin(), locked.end(), pet) == locked.end()) SaveData::UnlockPetById(pet);
        }
    }
};
}  // namespace

TEST_F(MenuPopupManagerTest, EndOfRunRotationEveryThirdRun) {
    struct Case {
        int runs;
        bool pass, boughtPack;
        int coins, magnet;
        PopupType want;
    };
    // Runs 3, 6, 9 and 12 lead to the gift box, pet pack, upgrade and pet, and run 15 starts again
    // with the gift box. A turn whose offer does not apply gives None instead of moving on: run 6
    // with the pack bought, or run 12 without the pass.
    for (Case c : {Case{3, false, false, 0, 0, PopupType::Giftbox}, Case{6, false, false, 0, 0, PopupType::PetPack},
                   Case{6, false, true, 0, 0, PopupType::None}, Case{9, false, false, 0, 1, PopupType::None},
                   Case{9, false, false, 0, 0, PopupType::Upgrade}, Case{12, false, false, 0, 0, PopupType::None},
                   Case{12, true, false, 0, 0, PopupType::Pet}, Case{15, false, false, 0, 0, PopupType::Giftbox}}) {
        SaveData::SetTotalRuns(c.runs);
        TempData::HasPlayPassOrSub = c.pass;
        SaveData::SetBoughtResourcePack(c.boughtPack);
        SaveData::SetCoins(c.coins);
        SaveData::SetMagnet(c.magnet);
        EXPECT_EQ(Popup().WhichEoLWindowToShow(), c.want) << c.runs << " pass " << c.pass;
    }
    // A points pet in reach comes before the rotation; none is in reach once every one is claimed.
    SaveData::SetCurrentRunPoints(100);
    // The run count is still 15, where the rotation alone would pick the gift box, so this shows
    // the claim's precedence.
    EXPECT_EQ(Popup().WhichEoLWindowToShow(), PopupType::PetClaim);
    // A saved index past the table (the setter wraps, a loaded record need not).
    SaveData::SetInt(SaveKeys::CurrentPointsPetIndex, 6);
    // The index was written under its raw key, past the setter, so the cached copy must be dropped
    // before the next read can see 6.
    SaveData::ResetCaches();
    // Here -1 means that no pet is left. It must not be compared as a price, because 100 points
    // would then always reach it.
    EXPECT_EQ(NMenuManager::PointsNeededForCurrentPet(), -1);
    EXPECT_NE(Popup().WhichEoLWindowToShow(), PopupType::PetClaim);
    SaveData::SetCompletedPettingTutorial(false);
    // Run 15 would still give the gift box, so None comes from the unfinished tutorial alone.
    EXPECT_EQ(Popup().WhichEoLWindowToShow(), PopupType::None);
}

TEST_F(MenuPopupManagerTest, UpgradeOfferTakesTheFirstAffordableInOrder) {
    SaveData::SetTotalRuns(9);
    struct Case {
        int coins, boost, magnet, jump, score;
        std::optional<ShopPowerupType> want;
    };
    // Prices by level: 250, 1000, 3000, 10000, 20000, 50000.
    for (Case c : {Case{250, 0, 1, 0, 0, ShopPowerupType::CoinBoost}, Case{100, 0, 0, 0, 0, ShopPowerupType::Magnet},
                   Case{999, 1, 1, 1, 0, ShopPowerupType::DoubleScore}, Case{1000, 1, 1, 1, 0, ShopPowerupType::CoinBoost},
                   Case{20000, 5, 4, 0, 0, ShopPowerupType::Magnet}, Case{1000, 5, 5, 1, 0, ShopPowerupType::DoubleJump},
                   Case{100000, 5, 5, 5, 5, std::nullopt}, Case{200, 1, 1, 1, 1, std::nullopt}}) {
        SaveData::SetCoins(c.coins);
        SaveData::SetCoinBoost(c.boost);
        SaveData::SetMagnet(c.magnet);
        SaveData::SetDoubleJump(c.jump);
        SaveData::SetDoubleScore(c.score);
        // Puts the panel back to a known type, so a case expecting another one passes only if the
        // decision itself set it.
        Popup().upgradePanel.SetType(ShopPowerupType::Magnet, true);
        PopupType got = Popup().WhichEoLWindowToShow();
        EXPECT_EQ(got, c.want ? PopupType::Upgrade : PopupType::None) << c.coins;
        if (c.want) {
            EXPECT_EQ(Popup().upgradePanel.powerupType, *c.want) << c.coins;
        }
    }
}

TEST_F(MenuPopupManagerTest, PassHolderPetOfferSkipsUnlockedPetsAndFallsBackToTheLamb) {
    SaveData::SetTotalRuns(12);
    TempData::HasPlayPassOrSub = true;
    // Built-in pairs (slot, adverts): 1,10, 2,12, 0,20, 5,30, 4,44, 3,75; the cursor starts at the
    // second pair, slot 2 = the Piglet.
    EXPECT_EQ(Popup().WhichEoLWindowToShow(), PopupType::Pet);
    EXPECT_EQ(Popup().petRand, 11);
    SaveData::UnlockPetById(11);
    SaveData::UnlockPetById(13);
    EXPECT_EQ(Popup().WhichEoLWindowToShow(), PopupType::Pet);
    EXPECT_EQ(Popup().petRand, 10);  // slot 0 (Lamb) unlocked too, so slot 5: the Donkey
    // The cursor counts single numbers, two to a pair, so the fourth pair, 5,30, begins at 6.
    EXPECT_EQ(RewardedAdsBuy::CurrentIapPopup, 6);

    // Begins again with a newly started world, which is why the tutorial, run count and pass are
    // set once more.
    Start();
    SaveData::SetCompletedPettingTutorial(true);
    SaveData::SetTotalRuns(12);
    TempData::HasPlayPassOrSub = true;
    // Only the Lamb stays locked, so it is the one pet left to offer; once it is unlocked too, the
    // turn yields nothing.
    UnlockAdvertPetsBut({13});
    EXPECT_EQ(Popup().WhichEoLWindowToShow(), PopupType::Pet);
    EXPECT_EQ(Popup().petRand, 13);
    SaveData::UnlockPetById(13);
    EXPECT_EQ(Popup().WhichEoLWindowToShow(), PopupType::None);
}

TEST_F(MenuPopupManagerTest, PassHolderBuysThePetTheWindowShows) {
    SaveData::SetTotalRuns(12);
    TempData::HasPlayPassOrSub = true;
    SaveData::SetGems(100);
    M().DisplayEoLCyclePopUp();
    ASSERT_EQ(Popup().currentPopUpType, PopupType::Pet);
    ASSERT_EQ(Popup().petRand, 11);
    // Six pairs make twelve numbers, so 12 is one past the last. The purchase has to go by
    // petRand, the pet on display, and not look it up through the cursor again.
    RewardedAdsBuy::CurrentIapPopup = 12;  // the cursor moved past the array meanwhile
    Popup().OnPlayPassBuy();
    EXPECT_TRUE(SaveData::IsPetUnlocked(11));
    EXPECT_EQ(SaveData::Gems(), 90);  // the Piglet's 10 gems
    EXPECT_EQ(SaveData::CurrentCharacter(), 11);
    EXPECT_EQ(Stack(), "MenuPetCare");
}

TEST_F(MenuPopupManagerTest, AFailedPurchaseInsideThePopUpSwitchesToTheNotEnoughWindow) {
    SaveData::SetCoins(100);
    M().DisplayGiftBoxPopUp();
    ASSERT_TRUE(Active(Popup().giftBoxWindow));
    Popup().giftBoxBuyButton->Press();
    // The pop-up menu appears once on the stack: the failed purchase swaps the window inside it
    // and does not push a second menu.
    EXPECT_EQ(Stack(), "MenuPetCare > MenuPopupManager");
    EXPECT_FALSE(Active(Popup().giftBoxWindow));
    EXPECT_TRUE(Active(Popup().cantAffordWindow));
    // The window asks for the shortfall, not the full price, and the 100 coins stay untouched.
    EXPECT_EQ(Popup().currencyNeeded, GameConstants::Costs::giftBoxCost - 100);
    EXPECT_TRUE(Popup().isCoins);
    EXPECT_EQ(SaveData::Coins(), 100);
}

TEST_F(MenuPopupManagerTest, NotEnoughWindowPacksAndAdvert) {
    struct Case {
        int need;
        PurchaseType currency;
        bool subscriber;
        int lowest;
        bool advert;
        const char* firstAmount;
    };
    // The first button is the smallest pack that covers the need, with coin packs indexed from 0
    // and gem packs from 6. Up to 3000 coins or 10 gems an advert takes that place and shows its
    // own amount: 3000 coins offer the advert, 3001 the 6000 pack. A subscriber gets no advert
    // even for 100 coins.
    for (Case c : {Case{3000, PurchaseType::Coins, false, 0, true, "3000"},
                   Case{3001, PurchaseType::Coins, false, 0, false, "6000"},
                   Case{10, PurchaseType::Gems, false, 6, true, "10"}, Case{11, PurchaseType::Gems, false, 6, false, "25"},
                   Case{100, PurchaseType::Coins, true, 0, false, "6000"},
                   Case{45000, PurchaseType::Coins, false, 2, false, "85000"},
                   Case{85001, PurchaseType::Coins, false, 3, false, "175000"},
                   Case{126, PurchaseType::Gems, false, 9, false, "350"}}) {
        SaveData::SetOwnsSubscription(c.subscriber);
        M().DisplayNotEnoughCurrencyMenu(c.need, c.currency);
        EXPECT_EQ(Stack(), "MenuPetCare > MenuPopupManager");
        EXPECT_TRUE(Active(Popup().cantAffordWindow));
        EXPECT_EQ(Popup().lowestIapButton, c.lowest) << c.need;
        EXPECT_EQ(Popup().caiapBuyButton1Ad->gameObject().activeSelf(), c.advert) << c.need;
        EXPECT_EQ(Popup().caiapAmount1->text, c.firstAmount) << c.need;
        EXPECT_EQ(Popup().caiapIcon1->sprite, c.currency == PurchaseType::Coins ? "coins1" : "gems1");
        // Closes the window so that the next case has to open and fill it afresh.
        Popup().OnBackButtonPressed();
        EXPECT_FALSE(Active(Popup().cantAffordWindow));
    }
}

TEST_F(MenuPopupManagerTest, DiscountedGemPackShowsBothPricesAndSellsTheTwin) {
    TempData::currentGemsStandard = IAPButtonType::Gems50;
    TempData::currentGemsOffer = IAPButtonType::Gems50Offer;
    // A need of 30 is more than the 25 gems of pack 6, so pack 7 comes first, the one TempData
    // pairs with an offer.
    M().DisplayNotEnoughCurrencyMenu(30, PurchaseType::Gems);
    ASSERT_EQ(Popup().lowestIapButton, 7);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with the old price.
    EXPECT_EQ(Popup().caiapCost1->text.rfind("<style=\"OldPrice\">", 0), 0u);
    EXPECT_NE(Popup().caiapCost1->text.find("</style> "), std::string::npos);
    LogCapture log;
    Popup().caiapBuyButton1->Press();
    EXPECT_TRUE(log.Contains("pop-up: store purchase 22"));
    EXPECT_EQ(Stack(), "MenuPetCare");
}

TEST_F(MenuPopupManagerTest, WatchedAdvertGrantsTheMissingAmountOnce) {
    SaveData::SetGems(2);
    M().DisplayNotEnoughCurrencyMenu(8, PurchaseType::Gems);
    ASSERT_TRUE(Popup().caiapBuyButton1Ad->gameObject().activeSelf());
    // Raised as an event, so the check also covers the popup's subscription to it. The grant is
    // the missing 8, making 2 + 8 = 10.
    LoadingIndicator::instance->RewardedAdComplete.Raise(RewardedVideoType::NotEnoughCurrency);
    EXPECT_EQ(SaveData::Gems(), 10);
    EXPECT_EQ(Stack(), "MenuPetCare");
    // The same completion arriving after the window has closed must add nothing.
    Popup().OnRewardedAdComplete(RewardedVideoType::NotEnoughCurrency);
    EXPECT_EQ(SaveData::Gems(), 10);
}

TEST_F(MenuPopupManagerTest, ClosingTheClaimCountsItDecided) {
    for (bool rejected : {false, true}) {
        // Set again on each pass, because closing the claim moves the index on to 2 and clears the
        // run points, whether or not the pet was rejected.
        SaveData::SetCurrentPointsPetIndex(1);
        SaveData::SetCurrentRunPoints(130);
        RunPointsBuyPets::wasRejected = rejected;
        RunPointsBuyPets::lastSelectedChar = Characters::Reindeer;
        M().DisplayPetClaimPopUp();
        EXPECT_EQ(Popup().txtPetTitle->text, "Rudy");
        Popup().OnBackButtonPressed();
        EXPECT_EQ(SaveData::CurrentPointsPetIndex(), 2);
        EXPECT_EQ(SaveData::CurrentRunPoints(), 0);
    }
}

TEST_F(MenuPopupManagerTest, CleanPetWindowTrimsTheBarAndHidesTheDogForCats) {
    for (PetType type : {PetType::Dog, PetType::Cat, PetType::Rabbit}) {
        M().menuPetCare->ActivePetCategory = type;
        M().DisplayCleanPetPopUp();
        // Only the cat hides the dog's picture; the rabbit keeps it.
        EXPECT_EQ(Popup().dogImage->gameObject().activeSelf(), type != PetType::Cat);
        EXPECT_EQ(Bar().currentTopBarState, MenuTopBarNew::ShowCloseButton | MenuTopBarNew::ShowBottomBar);
        // While the window is open the bar's canvas takes the pop-up sorting order, and going back
        // restores the state that the house asks for.
        EXPECT_EQ(Bar().persistentCanvas->sortingOrder, MenuTopBarNew::PopUpSortOrder);
        Popup().OnBackButtonPressed();
        EXPECT_EQ(Bar().currentTopBarState, M().menuPetCare->stateOfTopBar);  // the house's bar again
    }
    EXPECT_EQ(MenuPopupManager::prizeListUrl.rfind("https://", 0), 0u);
}
