/*
 * Drives the menu's header bar inside the real menu world and checks what a player would see and
 * reach through it. Flags handed to SetShouldShow are turned into panel, button, background and
 * sorting state, while the save store feeds the counters. Presses on the bar's buttons go through
 * the menu manager and are judged by the resulting menu stack. The timed tests step frames of 1/60
 * s, so their frame counts stand for exact stretches of the tutorial and slide animations.
 */
#include "tests/frontend/MenuWorld.h"

namespace {
class MenuTopBarNewTest : public MenuWorld {
protected:
    void SetUp() override { Start(); }
    // Both conditions must hold, so a false result says only that the group is not fully shown: a
    // half-faded group reads the same as a hidden one.
    static bool Shown(const Ref<CanvasGroup>& g) { return g->alpha == 1.0f && g->blocksRaycasts; }
    // Reads the button's own active flag, so a button can count as on while the panel around it is
    // hidden.
    static bool On(const Ref<Button>& b) { return b->gameObject().activeSelf(); }
};
using F = MenuTopBarNew;
}  // namespace

// One bar goes through all the rows in turn, so each row also proves that the state left by the
// row before it is undone.
TEST_F(MenuTopBarNewTest, FlagsDecideEveryPart) {
    // The live-event manager of the persistent scene; its spend window stands for a running event.
    EventData* events = SceneManager::PersistentScene()->CreateGameObject("EventData")->AddComponent<EventData>();
    struct Case {
        int flags;
        bool tutorialDone, noStore, eventRunning;
        bool main, coins, event, hammers, gems, bottom, plus, close;
        float backgroundAlpha;
        int sortOrder;
    };
    // Rows two to four ask for the plus buttons. They appear only in row two, where the tutorial
    // is done and the store is available; an unfinished tutorial (row three) or no-store mode (row
    // four) keeps them off although the flag is set.
    const Case cases[] = {
        {F::ShouldHide, true, false, true, false, false, false, false, false, false, false, false, 0.0f, -1},
        {F::ShowCoins | F::ShowGems | F::ShowPlusButtons, true, false, false, true, true, false, false, true, false, true, false, 0.0f, -1},
        {F::ShowCoins | F::ShowPlusButtons, false, false, false, true, true, false, false, false, false, false, false, 0.0f, -1},
        {F::ShowCoins | F::ShowPlusButtons, true, true, false, true, true, false, false, false, false, false, false, 0.0f, -1},
        // The hammer counter takes the event counter's place while no event runs.
        {F::ShowEvent, true, false, false, true, false, false, true, false, false, false, false, 0.0f, -1},
        {F::ShowEvent, true, false, true, true, false, true, false, false, false, false, false, 0.0f, -1},
        {F::ShowEvent | F::ShowHammers, true, false, true, true, false, true, true, false, false, false, false, 0.0f, -1},
        {F::ShowCloseButton | F::ShowBottomBar | F::ShowBackground | F::PullForwardUI, true, false, false, true, false, false,
         false, false, true, false, true, 1.0f, 10},
    };
    for (const Case& c : cases) {
        // The surrounding state has to be in place before SetShouldShow, because the results are
        // read straight after it without running a frame.
        SaveData::SetCompletedPettingTutorial(c.tutorialDone);
        TempData::showNoIAPs = c.noStore;
        events->spendWindowOpen = c.eventRunning;
        Bar().SetShouldShow(c.flags);
        const std::string at = MenuTopBarNew::FlagNames(c.flags);
        EXPECT_EQ(Bar().currentTopBarState, c.flags);
        EXPECT_EQ(Shown(Bar().mainPanel), c.main) << at;
        EXPECT_EQ(Shown(Bar().coinPanel), c.coins) << at;
        EXPECT_EQ(Shown(Bar().eventPanel), c.event) << at;
        EXPECT_EQ(Shown(Bar().hammerPanel), c.hammers) << at;
        EXPECT_EQ(Shown(Bar().gemPanel), c.gems) << at;
        EXPECT_EQ(Shown(Bar().bottomPanel), c.bottom) << at;
        // The four plus buttons share one expectation whatever counters are visible: in row two
        // the event and hammer buttons are on although their panels are hidden.
        for (const Ref<Button>* b : {&Bar().coinPlusButton, &Bar().gemsPlusButton, &Bar().eventPlusButton, &Bar().hammerPlusButton}) {
            EXPECT_EQ(On(*b), c.plus) << at;
        }
        EXPECT_EQ(On(Bar().closeButton), c.close) << at;
        EXPECT_EQ(Bar().background->color.a, c.backgroundAlpha) << at;
        EXPECT_EQ(Bar().persistentCanvas->sortingOrder, c.sortOrder) << at;
        // Hidden groups stay active: only alpha and raycasts change.
        EXPECT_TRUE(Bar().coinPanel->gameObject().activeSelf());
    }
}

TEST_F(MenuTopBarNewTest, CountersFollowTheSaveStoreAndButtonsLeadOn) {
    // No frame runs before the texts are read, so the counters must be up to date, with thousands
    // separators, as soon as the setters return.
    SaveData::SetCoins(1234567);
    SaveData::SetGems(1500);
    EXPECT_EQ(Bar().coinsText->text, "1,234,567");
    EXPECT_EQ(Bar().gemsText->text, "1,500");

    SaveData::SetCompletedPettingTutorial(true);
    SaveData::SetCompletedPowerupTutorial(true);  // before it the shop keeps the back key
    M().DisplayCharSelectPrototype();
    ASSERT_TRUE(On(Bar().gemsPlusButton));
    Bar().gemsPlusButton->Press();
    EXPECT_EQ(Stack(), "MenuPetCare > MenuCharacterSelect > MenuStoreNew");
    // The world's reset leaves this at None, so Gems can only have come from the press.
    EXPECT_EQ(MenuStoreNew::itemToScrollTo, PurchaseType::Gems);
    // The shop has become the bar's owner, which is why the close button below pops the shop and
    // not the character selection.
    EXPECT_EQ(Bar().menu.Get(), M().menuStoreNew.Get());
    Bar().closeButton->Press();  // the owner's back operation
    EXPECT_EQ(Stack(), "MenuPetCare > MenuCharacterSelect");
}

TEST_F(MenuTopBarNewTest, APlusButtonsMenuIsMarkedWhileItShowsAndItsHideClearsTheMark) {
    SaveData::SetCompletedPettingTutorial(true);
    SaveData::SetCompletedPowerupTutorial(true);
    SaveData::SetCompletedPinataTutorial(true);
    M().DisplayCharSelectPrototype();
    // Opened otherwise, the shop carries no mark.
    M().DisplayPurchaseMenu(PurchaseType::Coins);
    EXPECT_FALSE(Bar().hasPushedFromHeader);
    // Returns to the character selection, since each row below expects to start from there.
    M().PopMenu(true);
    struct Row {
        // A pointer to member, so one loop can press different buttons of the live bar.
        Ref<Button> MenuTopBarNew::*button;
        const char* stack;
    };
    const Row rows[] = {
        {&MenuTopBarNew::coinPlusButton, "MenuPetCare > MenuCharacterSelect > MenuStoreNew"},
        {&MenuTopBarNew::gemsPlusButton, "MenuPetCare > MenuCharacterSelect > MenuStoreNew"},
        {&MenuTopBarNew::hammerPlusButton, "MenuPetCare > MenuCharacterSelect > MenuPinata"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stack);
        ASSERT_TRUE(On(Bar().*row.button));
        (Bar().*row.button)->Press();
        // Fatal on a mismatch, because the pop below would otherwise take away the wrong menu.
        ASSERT_EQ(Stack(), row.stack);
        EXPECT_TRUE(Bar().hasPushedFromHeader);
        M().PopMenu(true);
        EXPECT_EQ(Stack(), "MenuPetCare > MenuCharacterSelect");
        // If the mark survived the pop, the next row would find it set without its own press
        // having done anything.
        EXPECT_FALSE(Bar().hasPushedFromHeader);
    }
}

TEST_F(MenuTopBarNewTest, CloseInAMinigameSceneReturnsToMainWithoutAnOwner) {
    GameLoadingScreen::loadedScene = SceneEnums::RhythmScene;
    // With no owner there is no back operation to run, so the return to the house has to come from
    // the scene check alone.
    Bar().menu.Reset();
    LogCapture log;
    Bar().CloseClick();
    EXPECT_TRUE(log.Contains("menu links: close scene RhythmScene"));
    EXPECT_EQ(Stack(), "MenuPetCare");

    // In "Main" the button only closes its owner.
    GameLoadingScreen::loadedScene = SceneEnums::Main;
    // The line captured from the first close would otherwise still match and fail the check below.
    log.Clear();
    Bar().CloseClick();
    EXPECT_FALSE(log.Contains("menu links: close scene"));
}

TEST_F(MenuTopBarNewTest, TheEventCounterShowsTheCurrentEventsIconAndFollowsAChange) {
    EventData* events = SceneManager::PersistentScene()->CreateGameObject("EventData")->AddComponent<EventData>();
    events->eventIcons = {{SeasonalEvent::Easter, "EasterToken"}, {SeasonalEvent::Dog, "DogToken"}};
    // A marker value: as long as it stays, the bar has not written an icon.
    Bar().eventIcon->sprite = "Blank";
    Bar().SetShouldShow(F::ShowEvent);
    EXPECT_EQ(Bar().eventIcon->sprite, "Blank");  // no event set
    events->currentEvent = SeasonalEvent::Easter;
    Bar().SetShouldShow(F::ShowCoins);
    EXPECT_EQ(Bar().eventIcon->sprite, "Blank");  // the counter is not asked for
    Bar().SetShouldShow(F::ShowEvent);
    EXPECT_EQ(Bar().eventIcon->sprite, "EasterToken");
    events->currentEvent = SeasonalEvent::Dog;
    // Brings the new icon to the bar without another SetShouldShow call.
    events->ApplyEventIcons();
    EXPECT_EQ(Bar().eventIcon->sprite, "DogToken");
}

TEST_F(MenuTopBarNewTest, CloseButtonTutorialDarkensOverASecondAfterTheWait) {
    Bar().NormalMaskCloseButton();
    EXPECT_TRUE(Bar().closeButtonMask->enabled());
    EXPECT_TRUE(Bar().closeButtonHand->enabled());
    Frames(60);  // 1 s: still waiting
    // The mask is already enabled during the wait, only fully transparent.
    EXPECT_EQ(Bar().closeButtonMask->color.a, 0.0f);
    Frames(90);  // past the 1.5 s wait and the 1 s darkening
    // 150 frames make 2.5 s, exactly the wait plus the darkening, so the last step may still be
    // due. At an even rate one frame adds 0.8 / 60, about 0.013, which the tolerance of 0.02
    // covers.
    EXPECT_NEAR(Bar().closeButtonMask->color.a, 0.8f, 0.02f);
    Bar().CloseClick();
    EXPECT_FALSE(Bar().closeButtonMask->enabled());
}

TEST_F(MenuTopBarNewTest, AnimatedHideAndShowSlideTheHeaderUpAndTheBottomBarDown) {
    Transform& header = Bar().headerPanel->gameObject().GetTransform();
    Transform& bottom = Bar().bottomPanel->gameObject().GetTransform();
    // Copies, not references: the transforms above move during the animation and could not serve
    // as the rest position.
    const Vector3 headerRest = header.localPosition, bottomRest = bottom.localPosition;

    // Hide: away by the offsets, back at rest once done.
    Bar().AnimatedHide(0.5f, 0.0f);
    // 15 frames are 0.25 s, half of the hide, so both parts must lie strictly between rest and
    // full offset.
    Frames(15);
    EXPECT_GT(header.localPosition.y, headerRest.y);
    EXPECT_LT(header.localPosition.y, headerRest.y + MenuTopBarNew::upOffset.y);
    EXPECT_LT(bottom.localPosition.y, bottomRest.y);
    EXPECT_GT(bottom.localPosition.y, bottomRest.y + MenuTopBarNew::downOffset.y);
    // 45 frames in all are 0.75 s, past the 0.5 s hide.
    Frames(30);
    EXPECT_EQ(header.localPosition, headerRest);
    EXPECT_EQ(bottom.localPosition, bottomRest);

    // Show: in from the offsets after the delay.
    Bar().AnimatedShow(0.5f, 0.25f);
    // The offsets apply within the call itself; otherwise the bar would stand at rest during the
    // delay and then jump away.
    EXPECT_EQ(header.localPosition, headerRest + MenuTopBarNew::upOffset);
    EXPECT_EQ(bottom.localPosition, bottomRest + MenuTopBarNew::downOffset);
    // 10 frames are about 0.17 s, still inside the 0.25 s delay.
    Frames(10);
    EXPECT_EQ(header.localPosition, headerRest + MenuTopBarNew::upOffset);
    // 70 frames are about 1.17 s, beyond the 0.75 s that delay and slide take together.
    Frames(60);
    EXPECT_EQ(header.localPosition, headerRest);
    EXPECT_EQ(bottom.localPosition, bottomRest);
}
