/*
 * Exercises the menu manager's stack: how pushes, pops and lifts order the menus, which panels
 * stay visible, and which outside conditions open or hold back a menu. Most checks compare the
 * text of Stack, which lists the menus from bottom to top, and some compare Panels, which lists
 * only the visible ones. Tests feed state through static stores such as SaveData and TempData and
 * then call the manager, so the state has to be written before the call that reads it.
 * Table-driven tests reuse one world for all rows and therefore bring the stack back to the house
 * at the start of each row.
 */
#include "tests/frontend/MenuWorld.h"

#include "screens/MenuCharacterSelect.h"
#include "core/SaveData.h"
#include "screens/MenuDeath.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuOptions.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"
#include "screens/MenuStoreNew.h"
#include "petcare/MenuPetCare.h"
#include "services/KVMsgBox.h"

namespace {
class NMenuManagerTest : public MenuWorld {
protected:
    // Starts with no remote values. A test that needs some calls Start again, which discards this
    // world and its static state and builds a new one.
    void SetUp() override { Start(); }
};
}  // namespace

TEST_F(NMenuManagerTest, PushLiftsADeeperMenuAndKeepsTheRestInOrder) {
    EXPECT_EQ(Stack(), "MenuPetCare");
    M().DisplayCharSelectPrototype();
    M().DisplayPurchaseMenu(PurchaseType::Gems);
    M().DisplayGiftBoxPopUp();
    EXPECT_EQ(Stack(), "MenuPetCare > MenuCharacterSelect > MenuStoreNew > MenuPopupManager");
    EXPECT_EQ(Panels(), "MenuStoreNew, MenuPopupManager");  // the pop-up leaves the shop visible

    // The shop is already on the stack, so pushing it moves its entry to the top and adds no
    // second one.
    M().PushMenu(M().menuStoreNew.Get(), true);
    EXPECT_EQ(Stack(), "MenuPetCare > MenuCharacterSelect > MenuPopupManager > MenuStoreNew");
    EXPECT_FALSE(Popup().IsPanelShowing());
    EXPECT_TRUE(M().menuStoreNew->IsPanelShowing());

    // Two menus above the lifted one keep their order, not the reverse.
    M().PushMenu(M().menuCharacterSelect.Get(), true);
    // With only one menu above the lifted one, a reversed order could not be noticed. Here
    // MenuPopupManager and MenuStoreNew both lie above MenuCharacterSelect and must come down in
    // the same order.
    EXPECT_EQ(Stack(), "MenuPetCare > MenuPopupManager > MenuStoreNew > MenuCharacterSelect");
    EXPECT_EQ(Panels(), "MenuCharacterSelect");
}

TEST_F(NMenuManagerTest, MenuChangeIsRaisedTwicePerPushAndNotForTheTopAgain) {
    int changes = 0;
    M().onMenuChange.Connect([&changes] { ++changes; });
    LogCapture log;
    M().DisplaySettingsMenu();
    EXPECT_EQ(changes, 2);
    M().DisplaySettingsMenu();  // already on top: only the forward sound
    EXPECT_EQ(changes, 2);
    // Both calls play the sound: the one that pushed and the one that found the menu already on
    // top.
    EXPECT_EQ(log.Count("menu links: sound MenuForward"), 2u);
    M().PopMenu(true);  // shows the next: twice again
    EXPECT_EQ(changes, 4);
    // Without showing the next menu only the removal is announced, so the count goes from 4 to 5
    // and not to 6.
    M().PopMenu(false);
    EXPECT_EQ(changes, 5);
}

TEST_F(NMenuManagerTest, PoppingTheLastMenuLeadsBackToTheHouse) {
    // Only the house is on the stack here, so popping it has to put it back, visible.
    M().PopMenu(true);
    EXPECT_EQ(Stack(), "MenuPetCare");
    EXPECT_TRUE(M().menuPetCare->IsPanelShowing());

    // Without show-next the new top stays as it was: hidden under a full screen, visible under a pop-up.
    M().DisplaySettingsMenu();
    M().PopMenu(false);
    EXPECT_FALSE(M().menuPetCare->IsPanelShowing());
    // Makes the house visible again, which the pop-up case needs as its starting point.
    M().DisplayMainMenu();
    M().DisplayGiftBoxPopUp();
    M().PopMenu(false);
    EXPECT_TRUE(M().menuPetCare->IsPanelShowing());
    // Takes off the house itself without a successor, leaving the stack empty for the next pop.
    M().PopMenu(false);
    M().PopMenu(true);  // an empty stack falls back to the house too
    EXPECT_EQ(Stack(), "MenuPetCare");
}

TEST_F(NMenuManagerTest, ResumeGamePopsTheReviveAndAPauseUnderIt) {
    struct Case {
        bool overPause;
        const char* after;
    };
    SaveData::SetCompletedPinataTutorial(true);  // before it the offer declines at once
    // Both cases end alike: with a pause under the revive offer two menus must go, without it only
    // one, and the play screen is on top either way.
    for (Case c : {Case{true, "MenuPetCare > MenuPlay"}, Case{false, "MenuPetCare > MenuPlay"}}) {
        M().DisplayMainMenu();
        M().DisplayPlayMenu();
        if (c.overPause) M().DisplayPauseMenu();
        M().OpenResurrectionMenu();
        M().ResumeGame();
        EXPECT_EQ(Stack(), c.after) << c.overPause;
        EXPECT_TRUE(M().menuPlay->IsPanelShowing());
    }
}

TEST_F(NMenuManagerTest, BackKeyOnlyWhenNothingHoldsIt) {
    struct Case {
        bool allowed, consent, rating;
        bool pops;
    };
    // Only the first case leaves the key free; each of the others adds exactly one obstacle.
    for (Case c : {Case{true, false, false, true}, Case{false, false, false, false}, Case{true, true, false, false},
                   Case{true, false, true, false}}) {
        M().DisplayMainMenu();
        M().DisplaySettingsMenu();
        Frames(30);  // the settings screen takes the back key once it has grown in
        M().canUseBackButton = c.allowed;
        KVConsentManagement::ConsentFormShowing = c.consent;
        Rate1::active = c.rating;
        PressKey(KeyCode::Escape);
        Frames(30);  // and pops once it has shrunk away
        EXPECT_EQ(Stack(), c.pops ? "MenuPetCare" : "MenuPetCare > MenuOptions") << c.allowed << c.consent << c.rating;
    }
    // The last case leaves the rating flag set. Unless these are restored, the gift box check
    // below would pass because of that flag and not because of the gift box.
    KVConsentManagement::ConsentFormShowing = false;
    Rate1::active = false;
    M().canUseBackButton = true;
    // Also drops the settings screen that the last case left on the stack.
    M().DisplayMainMenu();
    M().DisplayGiftBoxMenu();  // the gift box switches the back key off while it shows
    PressKey(KeyCode::P);
    EXPECT_EQ(Stack(), "MenuPetCare > MenuGiftBox");
}

TEST_F(NMenuManagerTest, EndOfRunPopUpRuleByRunsAndPoints) {
    // The first points pet needs 100 points (built-in table).
    ASSERT_EQ(NMenuManager::PointsNeededForCurrentPet(), 100);
    struct Case {
        int runs, points, petIndex;
        bool pass;
        bool popUp;
    };
    // Two runs are too few for the pop-up and three are enough. With 100 points needed, 80
    // suppress it and 79 do not. A pass lifts that suppression, and so does index 99, which names
    // no pet in the table, even with 95 points.
    for (Case c : {Case{2, 0, 0, false, false}, Case{3, 0, 0, false, true}, Case{3, 80, 0, false, false},
                   Case{3, 79, 0, false, true}, Case{3, 80, 0, true, true}, Case{3, 95, 99, false, true}}) {
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetTotalRuns(c.runs);
        SaveData::SetCurrentRunPoints(c.points);
        // Written raw: the setter wraps the index, a saved record need not.
        SaveData::SetInt(SaveKeys::CurrentPointsPetIndex, c.petIndex);
        // Drops cached values, so that the index just written raw is the one read back.
        SaveData::ResetCaches();
        TempData::HasPlayPassOrSub = c.pass;
        M().DisplayMainMenu();
        M().DisplayPlayMenu();
        // The pop-up is decided inside this call, so the stack is checked without running a frame.
        // MenuDeath takes the place of MenuPlay, and a due pop-up lies above it.
        M().OnDeathMenuShow();
        // Run 3 is the gift-box slot of the rotation.
        EXPECT_EQ(Stack(), c.popUp ? "MenuPetCare > MenuDeath > MenuPopupManager" : "MenuPetCare > MenuDeath")
            << c.runs << " " << c.points << " " << c.petIndex;
        // A pop-up left open would lie above MenuDeath, and the pop below would remove it instead.
        if (c.popUp) Popup().OnBackButtonPressed();
        M().PopMenu(false);
    }
}

TEST_F(NMenuManagerTest, IdleAdvertTimerCountsOnlyOnTheHouseAndPetSelection) {
    Start({{"IdleInterstitialTimer", 5}});
    // 60 frames of 0.05 s give 3 s, short of the 5 s limit. The tolerance is slightly more than
    // one such frame, since Start has already run frames of its own.
    Frames(60, 0.05f);  // 3 s on the house
    EXPECT_NEAR(TempData::timeSinceIdleInterstitisal, 3.0f, 0.06f);
    M().DisplaySettingsMenu();
    Frames(60, 0.05f);  // not counted elsewhere, and kept
    EXPECT_NEAR(TempData::timeSinceIdleInterstitisal, 3.0f, 0.06f);
    // Back on the house, where the timer would count, so the consent form alone accounts for it
    // standing still.
    M().PopMenu(true);
    KVConsentManagement::ConsentFormShowing = true;
    Frames(60, 0.05f);
    KVConsentManagement::ConsentFormShowing = false;
    EXPECT_NEAR(TempData::timeSinceIdleInterstitisal, 3.0f, 0.06f);
    // A touch restarts the idle time from zero.
    Input::QueueTouch(0, TouchPhase::Began, {10, 10});
    Frames(1, 0.05f);
    EXPECT_EQ(TempData::timeSinceIdleInterstitisal, 0.0f);
    Input::QueueTouch(0, TouchPhase::Ended, {10, 10});
    Frames(1, 0.05f);
    // Far above the 0.2 checked below, so a small value afterwards can only mean that this timer
    // was restarted too.
    TempData::timeSinceLastInterstitisal = 30.0f;
    // 101 frames are 5.05 s, just past the limit, which leaves only a few frames to count after
    // the restart.
    Frames(101, 0.05f);  // 5 s more: the advert is due, both timers restart
    EXPECT_LT(TempData::timeSinceIdleInterstitisal, 0.2f);
    EXPECT_LT(TempData::timeSinceLastInterstitisal, 0.2f);

    Start({{"IdleInterstitialTimer", 0}});  // switched off
    Frames(200, 0.05f);
    // 200 frames are 10 s, twice the earlier limit. The timer keeps counting when the advert is
    // switched off, but nothing restarts it.
    EXPECT_NEAR(TempData::timeSinceIdleInterstitisal, 10.0f, 0.1f);
}

TEST_F(NMenuManagerTest, LosingFocusPausesAPlayingRunOnly) {
    struct Case {
        GameState state;
        bool paused, revive, boost, advert;
        bool pauses;
    };
    // The first row is the only one that pauses. The next five each change a single input of it,
    // so every condition is shown to be enough on its own to prevent the pause.
    for (Case c : {Case{GameState::Playing, false, false, false, false, true},
                   Case{GameState::MainMenu, false, false, false, false, false},
                   Case{GameState::Playing, true, false, false, false, false},
                   Case{GameState::Playing, false, true, false, false, false},
                   Case{GameState::Playing, false, false, true, false, false},
                   Case{GameState::Playing, false, false, false, true, false},
                   // An advert over the paused revive offer: its close leaves the offer paused.
                   Case{GameState::Playing, true, true, false, true, false}}) {
        SaveData::SetCompletedPinataTutorial(true);  // before it the revive offer declines at once
        M().DisplayMainMenu();
        M().DisplayPlayMenu();
        if (c.revive) M().OpenResurrectionMenu();
        GameObject* boost = GameObject::Create("BoostWindow", &M().menuPlay->Panel->GetParent()->GetTransform().gameObject());
        boost->SetActive(c.boost);
        M().menuPlay->buyBoostWindow = boost;
        // Written after the menus have opened, so nothing those calls set can replace the row's
        // values.
        TempData::gameState = c.state;
        TempData::isPaused = c.paused;
        TempData::adShowing = c.advert;
        M().OnApplicationFocus(false);
        EXPECT_EQ(M().Top() == M().menuPause.Get(), c.pauses) << static_cast<int>(c.state) << c.paused << c.revive
                                                               << c.boost << c.advert;
        M().OnApplicationFocus(true);
        // Row three was paused beforehand and still ends unpaused, because regaining focus clears
        // the flag. The last row keeps it, since an advert is showing over a paused game.
        EXPECT_EQ(TempData::isPaused, (c.boost || c.advert) && c.paused)
            << "regaining focus clears the pause flag, unless an advert took it";
        // The rows share one world, and each creates its own window.
        GameObject::Destroy(boost);
    }
}

TEST_F(NMenuManagerTest, NoStoreModeTellsNotEnoughInAMessageBox) {
    TempData::showNoIAPs = true;
    M().DisplayNotEnoughCurrencyMenu(35, PurchaseType::Gems);
    // The message replaces the menu, so nothing is pushed.
    EXPECT_EQ(Stack(), "MenuPetCare");
    // The message box takes up its message in the next frame, not during the call.
    Frames(1);
    // Fatal, because the next line reads through the current message.
    ASSERT_TRUE(KVMsgBox::IsShowingDialog());
    EXPECT_EQ(KVMsgBox::instance->currentMessage->message, "You need more gems");
}

TEST_F(NMenuManagerTest, ShopAndEventShopCloseAnOpenPopUpFirst) {
    M().DisplayGiftBoxPopUp();
    M().DisplayPurchaseMenu(PurchaseType::Coins);
    // The pop-up is gone from the stack, not merely covered by the shop.
    EXPECT_EQ(Stack(), "MenuPetCare > MenuStoreNew");
    EXPECT_FALSE(Popup().IsPanelShowing());
    M().DisplayPurchaseMenu(PurchaseType::Gems);  // already open: scrolls only
    EXPECT_EQ(Stack(), "MenuPetCare > MenuStoreNew");
    EXPECT_EQ(MenuStoreNew::itemToScrollTo, PurchaseType::Gems);
    M().DisplayGiftBoxPopUp();
    M().DisplaySeasonalEvent();
    // Only the pop-up is closed; the shop stays beneath the event shop.
    EXPECT_EQ(Stack(), "MenuPetCare > MenuStoreNew > MenuSeasonalEvent");
}

TEST_F(NMenuManagerTest, StackedGiftBoxesRevealOneAnotherAndARunResetsToTheHouse) {
    M().DisplayPlayMenu();
    // Unlike PushMenu, which lifts a menu that is already stacked, this adds another entry for the
    // same gift box object.
    M().PushGiftBoxMenu(false);
    M().PushGiftBoxMenu(true);  // one entry per unopened box, only the last one shown
    EXPECT_EQ(Stack(), "MenuPetCare > MenuPlay > MenuGiftBox > MenuGiftBox");
    M().canUseBackButton = true;
    M().PopMenu(true);
    EXPECT_EQ(Stack(), "MenuPetCare > MenuPlay > MenuGiftBox");
    // The removed entry and the one below it are the same object, so hiding it for the pop must
    // not leave it hidden for the entry that remains.
    EXPECT_TRUE(M().menuGiftBox->IsPanelShowing());

    M().SetStackToMainMenu();
    EXPECT_EQ(Stack(), "MenuPetCare");
    EXPECT_FALSE(M().menuGiftBox->IsPanelShowing());
    EXPECT_FALSE(M().menuPetCare->IsPanelShowing());  // pushed without showing

    M().DisplayMainMenu();
    M().DisplaySettingsMenu();
    // Swaps the top entry for the given menu: the settings screen leaves and is hidden, and the
    // pause menu is shown in its place.
    M().PopMenuOnly(M().menuPause.Get());
    EXPECT_EQ(Stack(), "MenuPetCare > MenuPause");
    EXPECT_FALSE(M().menuSettings->IsPanelShowing());
    EXPECT_TRUE(M().menuPause->IsPanelShowing());
}

TEST_F(NMenuManagerTest, AnEndOfRunShowWithNothingToOfferClosesItself) {
    SaveData::SetCompletedPettingTutorial(true);
    SaveData::SetTotalRuns(9);  // the upgrade slot, with nothing affordable
    SaveData::SetMagnet(1);
    M().DisplayPlayMenu();
    M().OnDeathMenuShow();
    // The pop-up has already taken itself off the stack when the call returns.
    EXPECT_EQ(Stack(), "MenuPetCare > MenuDeath");
    EXPECT_EQ(Panels(), "MenuDeath");
    // The end-of-run mark must go as well, or a later pop-up would still count as one.
    EXPECT_FALSE(Popup().isEolPopUp);
}

// A points-pet table whose every pair names an unknown pet reads as empty: no points pet, an index that
// is stored as given, and the end-of-run pop-up on the runs that show it.
TEST_F(NMenuManagerTest, AnEmptyPointsPetTableMeansNoPointsPet) {
    Start({{"DeathMenuPets", "9,100,8,200"}});
    // Fatal, because with a filled table the rest would not test the empty case at all.
    ASSERT_TRUE(RemoteConfigData::GetPetDeathData().empty());
    // The answer is -1, so a missing pet cannot be mistaken for one that needs no points.
    EXPECT_EQ(NMenuManager::PointsNeededForCurrentPet(), -1);
    SaveData::SetCurrentPointsPetIndex(5);
    // With no entries there is no range to wrap the index into, so 5 comes back as 5.
    EXPECT_EQ(SaveData::CurrentPointsPetIndex(), 5);
    EXPECT_EQ(NMenuManager::PointsNeededForCurrentPet(), -1);
    SaveData::SetCompletedPettingTutorial(true);
    SaveData::SetTotalRuns(3);
    // Ten times what the first built-in pet needs, yet it does not suppress the pop-up, because
    // there is no pet to be close to.
    SaveData::SetCurrentRunPoints(1000);
    TempData::HasPlayPassOrSub = false;
    M().DisplayMainMenu();
    M().DisplayPlayMenu();
    M().OnDeathMenuShow();
    EXPECT_EQ(Stack(), "MenuPetCare > MenuDeath > MenuPopupManager");
}

TEST_F(NMenuManagerTest, ThePlayScreenStartsTheCupIntroOnlyOnTheCupCourse) {
    for (enCellSubTheme theme : {enCellSubTheme::Default, enCellSubTheme::CupContest, enCellSubTheme::WildWest}) {
        SCOPED_TRACE(static_cast<int>(theme));
        M().ClearToMainMenu();
        // Has to be set before the play screen opens, since that is when the course decides about
        // the intro.
        TempData::currentSubTheme = theme;
        // A fresh capture for each theme. The line logged for CupContest would otherwise still be
        // found when WildWest follows it.
        LogCapture log;
        M().DisplayPlayMenu();
        Frames(1);
        EXPECT_EQ(log.Contains("MenuPlay: dog-show cup intro"), theme == enCellSubTheme::CupContest);
    }
}

TEST_F(NMenuManagerTest, ScreensCarryNoClassNameTitleOutsideTheInHouseBuild) {
    int menus = 0, titled = 0;
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) {
        for (IMenu* menu : root->GetComponentsInChildren<IMenu>(true)) {
            ++menus;
            // Compares with the object's own name and counts labels, so one menu may add more than
            // one.
            for (Label* label : menu->gameObject().GetComponentsInChildren<Label>(true))
                if (label->text == menu->gameObject().GetName()) ++titled;
        }
    }
    // Guards the check below: if the walk found no menus, a count of zero titles would pass
    // without proving anything.
    ASSERT_GT(menus, 10);
#if defined(HOPLARK_DEV_BUILD)
    EXPECT_GT(titled, 0);
#else
    EXPECT_EQ(titled, 0);
#endif
}
