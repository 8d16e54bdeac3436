/*
 * Runs the house screen's buttons against the menu stack, the save and the clock. A press takes
 * the canNavigate latch, and the menu it leads to appears after a short slide-out, so the tests
 * wait half a second before they look at the stack. Gift boxes go on the stack above the house and
 * stay in the save until they are opened. Later tests cover the hairbrush purchase, the
 * decorations screen and the gift box that stands in a room, which needs its own launch setting.
 */
#include "petcare/HouseControls.h"

#include <climits>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "events/MenuMissions.h"
#include "screens/GiftBoxInScene.h"
#include "screens/MenuDecorations.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"
#include "platform/ServicesProfile.h"
#include "tests/petcare/HouseWorld.h"

namespace {
// Starts each test with the tutorials done and the daily reward taken, so that no other screen
// covers the house and its buttons can be pressed at once.
class HouseControlsTest : public HouseWorld {
protected:
    void SetUp() override {
        Launch([] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            // Today's reward taken: the house is open.
            TempData::cachedNow = Clock::UtcNow();
            // The same instant as cachedNow, so the last opening counts as today and no reward is
            // due.
            SaveData::SetLastOpenTime(TempData::cachedNow);
        });
        ASSERT_FALSE(House().dailyReward.IsOpen());
    }
    // The stack as letters from the bottom: H the house, G a gift box, M a mega box.
    static std::string Boxes() {
        // A house with two gift boxes and a mega box on top reads "HGGM". An unknown menu gives
        // '?', so a stray screen fails the comparison.
        std::string out;
        for (const auto& menu : M().MenuStack) {
            const IMenu* m = menu.Get();
            out += m == M().menuPetCare.Get() ? 'H' : m == M().menuGiftBox.Get() ? 'G' : m == M().menuMegaGiftBox.Get() ? 'M' : '?';
        }
        return out;
    }
    // The gift box is asked first, so a gift box panel left showing beneath a mega box is returned
    // instead of the mega box and fails the check against the top. Null means neither shows.
    static IMenu* Shown() {
        if (M().menuGiftBox->IsPanelShowing()) return M().menuGiftBox.Get();
        if (M().menuMegaGiftBox->IsPanelShowing()) return M().menuMegaGiftBox.Get();
        return nullptr;
    }
};

TEST_F(HouseControlsTest, GiftBoxStackOrderAndSavedCountsNeverBelowZero) {
    struct Case {
        int boxes, megaBoxes;
        const char* stack;  // top last; the top one shows
        int boxesAfter, megaBoxesAfter;
        int savedGifts, savedMegas;  // entries that stand for a saved box
    };
    // Read from the top, the kinds take turns, starting with a mega box, until one runs out. With
    // 1 gift box and 3 mega boxes that gives M, G, M, M, which is "HMMGM" from the bottom. With
    // nothing saved there is still one gift box.
    const Case cases[] = {
        {0, 0, "HG", 0, 0, 0, 0},        // the advert's box alone, won here: no saved box
        {1, 0, "HG", 1, 0, 1, 0},
        {3, 0, "HGGG", 3, 0, 3, 0},
        {2, 1, "HGGM", 2, 1, 2, 1},      // two gift boxes and the mega box, the mega box first
        {0, 2, "HMM", 0, 2, 0, 2},
        {1, 3, "HMMGM", 1, 3, 1, 3},
        {-4, -2, "HG", 0, 0, 0, 0},      // negative saved counts read as 0
    };
    for (const Case& c : cases) {
        // The cases share one launched game. Clearing the stack and hiding both screens keeps a
        // panel of the previous case from being taken for this one's.
        M().ClearToMainMenu();
        M().menuGiftBox->Hide();
        M().menuMegaGiftBox->Hide();
        SaveData::SetUnopenedBoxes(c.boxes);
        SaveData::SetUnopenedMegaBoxes(c.megaBoxes);
        House().ShowGiftBoxMenu();
        EXPECT_EQ(Boxes(), c.stack) << c.boxes << "/" << c.megaBoxes;
        EXPECT_EQ(Shown(), M().Top()) << c.boxes << "/" << c.megaBoxes;
        // The boxes stay saved while their screens are up: a quit now loses none.
        EXPECT_EQ(SaveData::UnopenedBoxes(), c.boxesAfter) << c.boxes << "/" << c.megaBoxes;
        EXPECT_EQ(SaveData::UnopenedMegaBoxes(), c.megaBoxesAfter) << c.boxes << "/" << c.megaBoxes;
        // Tells entries backed by the save from a box won on the spot: with nothing saved the
        // stack is "HG", yet the count is 0.
        EXPECT_EQ(M().menuGiftBox->savedBoxesOnStack, c.savedGifts) << c.boxes << "/" << c.megaBoxes;
        EXPECT_EQ(M().menuMegaGiftBox->savedBoxesOnStack, c.savedMegas) << c.boxes << "/" << c.megaBoxes;
    }
}

// Each saved box leaves the save with its own reward; a box won here takes none of the saved ones.
TEST_F(HouseControlsTest, ASavedBoxLeavesTheSaveWithItsReward) {
    SaveData::SetUnopenedBoxes(2);
    SaveData::SetUnopenedMegaBoxes(1);
    SaveData::SetCoins(0);
    House().ShowGiftBoxMenu();
    ASSERT_EQ(Boxes(), "HGGM");
    // The tap takes the box out of the save; going back afterwards only uncovers the next one. The
    // gift box count must not move, as each kind has its own.
    M().menuMegaGiftBox->TapClick();
    EXPECT_EQ(SaveData::UnopenedMegaBoxes(), 0);
    EXPECT_EQ(SaveData::UnopenedBoxes(), 2);
    EXPECT_EQ(SaveData::TotalMegaGiftBoxesOpened(), 1);
    M().menuMegaGiftBox->OnBackButtonPressed();
    ASSERT_EQ(Boxes(), "HGG");
    // The values are the saved boxes left after each tap: 2 becomes 1, then 0.
    for (int left : {1, 0}) {
        M().menuGiftBox->TapClick();
        EXPECT_EQ(SaveData::UnopenedBoxes(), left);
        M().menuGiftBox->OnBackButtonPressed();
    }
    EXPECT_EQ(Boxes(), "H");
    EXPECT_EQ(SaveData::TotalGiftBoxesOpened(), 2);
    // The stack is gone: a later box won here (a hunt node's) takes none of the saved ones.
    SaveData::SetUnopenedBoxes(5);
    // Puts up a box without going through ShowGiftBoxMenu, so no entry stands for a saved box and
    // the tap leaves all 5 in place.
    M().DisplayGiftBoxMenu();
    M().menuGiftBox->TapClick();
    EXPECT_EQ(SaveData::UnopenedBoxes(), 5);
}

TEST_F(HouseControlsTest, AHugeSavedCountOpensABatchAndKeepsTheRest) {
    // The largest int stands for any count too big to give every box its own stack entry.
    SaveData::SetUnopenedBoxes(INT_MAX);
    House().ShowGiftBoxMenu();
    // The house plus MaxBoxesPerOpening + 1 boxes. The save still holds the full count, because
    // nothing has been opened yet.
    EXPECT_EQ(M().MenuStack.size(), 2u + HouseControls::MaxBoxesPerOpening);
    EXPECT_EQ(SaveData::UnopenedBoxes(), INT_MAX);
    EXPECT_EQ(M().menuGiftBox->savedBoxesOnStack, HouseControls::MaxBoxesPerOpening + 1);
    // Closing boxes shows the next until the house is back.
    int closed = 0;
    // The limit of 100 ends the loop if closing a box ever fails to uncover the next menu.
    while (M().Top() == M().menuGiftBox.Get() && closed < 100) {
        M().PopMenu(true);
        ++closed;
    }
    EXPECT_EQ(closed, HouseControls::MaxBoxesPerOpening + 1);
    EXPECT_EQ(M().Top(), M().menuPetCare.Get());
    EXPECT_TRUE(House().IsPanelShowing());
}

// The advert's answer decides what happens to the latch taken by the press: a completed advert
// opens the boxes, a failed one only gives navigation back, and one that never answers leaves it
// taken.
TEST_F(HouseControlsTest, TheGiftBoxAdvertOpensBoxesOrGivesNavigationBack) {
    struct Case {
        const char* answer;
        const char* stack;
        bool canNavigate;
    };
    const Case cases[] = {{"complete", "HGM", true}, {"fail", "H", true}, {"never", "H", false}};
    for (const Case& c : cases) {
        M().ClearToMainMenu();
        ServicesProfile::Set({{"adverts", {{"rewarded", c.answer}}}});
        SaveData::SetUnopenedBoxes(1);
        SaveData::SetUnopenedMegaBoxes(1);
        // Switched on by hand, so that the tap does not depend on what the previous case left
        // showing.
        House().btnGiftBox->SetActive(true);
        Tap(House().btnGiftBox);
        EXPECT_FALSE(M().canNavigate) << c.answer;
        Wait(0.5f);
        EXPECT_EQ(Boxes(), c.stack) << c.answer;
        EXPECT_EQ(M().canNavigate, c.canNavigate) << c.answer;
        // The unanswered advert leaves the latch taken; freeing it here keeps that from leaking
        // out of the case.
        M().canNavigate = true;
    }
    // Of the three presses only the completed advert logs an opening.
    EXPECT_EQ(Count("GiftboxOpened"), 1u);
}

TEST_F(HouseControlsTest, ThePassGiftBoxWaitsForItsTimerAndTakesOnePress) {
    // A key never written reads as the earliest date-time: a pass holder's first box is free.
    EXPECT_EQ(SaveData::GetPlayPassTimerSave("GiftBoxPlayPass"), TempData::MinDateTime());
    TempData::HasPlayPassOrSub = true;
    // The buttons are chosen when the UI is reset, so a change of pass or clock shows only after
    // this call.
    House().ResetUI();
    ASSERT_TRUE(House().btnGiftBoxPlayPass->activeSelf());
    EXPECT_FALSE(House().btnGiftBox->activeSelf()) << "no advert box for a pass holder";
    // Kept from before the press, because the timer has to run from that moment.
    const Clock::Instant pressed = TempData::cachedNow;
    Tap(House().btnGiftBoxPlayPass);
    Tap(House().btnGiftBoxPlayPass);  // during the slide-out: dropped
    Wait(0.5f);
    EXPECT_EQ(Boxes(), "HG");
    // 1440 minutes are one day. The clock is later moved on by 1441, one minute past the end of
    // the timer.
    EXPECT_EQ(SaveData::GetPlayPassTimerSave("GiftBoxPlayPass"), pressed + std::chrono::minutes{1440});
    M().PopMenu(true);
    EXPECT_FALSE(House().btnGiftBoxPlayPass->activeSelf()) << "away for the pass timer";
    TempData::cachedNow += std::chrono::minutes{1441};
    House().ResetUI();
    EXPECT_TRUE(House().btnGiftBoxPlayPass->activeSelf());
}

// Either condition alone must block a press, so each case sets just one of them. The wait gives a
// press that slipped through time to change the stack and log its event.
TEST_F(HouseControlsTest, NavigationPressesAreDroppedWhileTheHouseIsBusy) {
    struct Case {
        const char* why;
        bool latchTaken, animating;
    };
    const Case cases[] = {{"latch taken", true, false}, {"animating", false, true}};
    for (const Case& c : cases) {
        M().canNavigate = !c.latchTaken;
        House().animating = c.animating;
        HouseControls::OnShopPress(House());
        HouseControls::OnSettingsPress(House());
        HouseControls::OnMissionPress(House());
        HouseControls::OnPlayPassGiftBoxPress(House());
        Wait(0.5f);
        EXPECT_EQ(M().Top(), M().menuPetCare.Get()) << c.why;
        EXPECT_EQ(Count("MainMenuButtons"), 0u) << c.why;
    }
    M().canNavigate = true;
    House().animating = false;
    // With the mark showing, the missions screen opens on its awards tab.
    House().awardsExclamationMark->SetActive(true);
    HouseControls::OnMissionPress(House());
    HouseControls::OnShopPress(House());  // the latch is taken by the first
    Wait(0.5f);
    EXPECT_EQ(M().Top(), M().menuMissions.Get());
    EXPECT_EQ(M().menuMissions->currentTab, CurrentMissionsTab::Awards);
    // A single event: the dropped shop press is not logged either.
    EXPECT_EQ(Count("MainMenuButtons"), 1u);
}

// Tries one coin too few and then the exact price. The poor attempt goes first because the
// purchase is kept and would leave nothing to build.
TEST_F(HouseControlsTest, TheHairbrushCostsTenCoins) {
    House().CurrentRoom = PetCareRoom::Bathroom;
    // Shared by all BuildableObjects, so anything built earlier in the same run has to be cleared.
    BuildableObjects::objectsBuilt = 0;
    for (int coins : {9, 10}) {
        SaveData::SetCoins(coins);
        House().HairbrushBuildPress();
        ASSERT_TRUE(House().controls.purchaseBuildableScreen->activeSelf());
        EXPECT_EQ(House().controls.txtBuildableMoney->text, std::to_string(coins));
        House().controls.HairbrushBuyPress(House());
        const bool built = coins >= HouseControls::HairbrushCost;
        EXPECT_EQ(BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked), built) << coins;
        // A refused purchase leaves the screen open beneath the not-enough-coins window, so the
        // test closes the window first and then the screen.
        EXPECT_EQ(House().controls.purchaseBuildableScreen->activeSelf(), !built) << coins;
        EXPECT_EQ(SaveData::Coins(), built ? 0 : coins);
        if (!built) {
            EXPECT_EQ(M().Top(), M().menuPopUpManager.Get()) << "the not-enough-coins window";
            M().PopMenu(true);
            House().controls.HairbrushClosePress(House());
            EXPECT_FALSE(House().controls.purchaseBuildableScreen->activeSelf());
        }
    }
    // With the brush built, the reset shows it in place of the build button.
    House().ResetUI();
    EXPECT_TRUE(House().btnBrush->activeSelf());
    EXPECT_FALSE(House().btnBuildHairbrush->activeSelf());
}
}  // namespace

namespace {
TEST_F(HouseControlsTest, DecorationsHideTheHouseAndGiveItBackWhenClosed) {
    House().CurrentRoom = PetCareRoom::LivingRoom;
    // Shows the living room and its buttons first, so that the checks after the tap see them go
    // away instead of finding them already off.
    House().ResetUI();
    ASSERT_TRUE(House().btnShop->activeSelf());
    House().btnDecoration->SetActive(true);
    Tap(House().btnDecoration);
    EXPECT_EQ(M().Top(), static_cast<IMenu*>(M().menuDecorations.Get()));
    EXPECT_FALSE(House().btnShop->activeSelf());
    EXPECT_FALSE(House().interactables->activeSelf());
    EXPECT_FALSE(House().petRoomHolder[static_cast<std::size_t>(PetCareRoom::LivingRoom)]->activeSelf());
    // Going back has to restore all that the tap hid: the buttons, the interactables and the
    // holder of the current room.
    M().menuDecorations->OnBackButtonPressed();
    EXPECT_EQ(M().Top(), M().menuPetCare.Get());
    EXPECT_TRUE(House().btnShop->activeSelf());
    EXPECT_TRUE(House().interactables->activeSelf());
    EXPECT_TRUE(House().petRoomHolder[static_cast<std::size_t>(PetCareRoom::LivingRoom)]->activeSelf());
}
}  // namespace

namespace {
// The fixture has launched with the setting off, which gives the first check; the second launch
// turns it on. The box in the room then replaces both the advert button and the pass button, even
// for a pass holder.
TEST_F(HouseControlsTest, TheSceneGiftBoxShowsInItsRoomAndOpensTheBoxes) {
    EXPECT_FALSE(House().sceneGiftBox->gameObject().activeSelf()) << "off while \"SceneGiftBox\" is false";
    Launch(
        [] {
            SaveData::SetCompletedPettingTutorial(true);
            TempData::HasPlayPassOrSub = true;
            TempData::cachedNow = Clock::UtcNow();
            SaveData::SetLastOpenTime(TempData::cachedNow);
        },
        false, {{"SceneGiftBox", true}});
    GiftBoxInScene& box = *House().sceneGiftBox.Get();
    ASSERT_TRUE(box.gameObject().activeSelf());
    EXPECT_FALSE(House().btnGiftBox->activeSelf());
    EXPECT_FALSE(House().btnGiftBoxPlayPass->activeSelf());
    // Fixed by hand, since the anchor is otherwise drawn at random. The button should then show in
    // the bathroom and stay off in the other two rooms.
    box.currentPos = 2;  // a bathroom anchor
    for (PetCareRoom room : {PetCareRoom::LivingRoom, PetCareRoom::Bathroom, PetCareRoom::RecRoom}) {
        House().CurrentRoom = room;
        House().ResetUI();
        EXPECT_EQ(box.giftboxButton->activeSelf(), room == PetCareRoom::Bathroom) << PetCareRoomName(room);
    }
    House().ClearUI();
    EXPECT_FALSE(box.giftboxButton->activeSelf());
    // Called directly, as the button is hidden by now; the press leads to the same box stack as
    // the house buttons.
    box.GiftBoxOnPress();
    Wait(0.5f);
    EXPECT_EQ(Boxes(), "HG");
}
}  // namespace

namespace {
// Replaces the parent's SetUp instead of extending it, so the game is launched once, with the
// room's gift box switched on.
class SceneGiftBoxTest : public HouseControlsTest {
protected:
    void SetUp() override {
        Launch(
            [] {
                SaveData::SetCompletedPettingTutorial(true);
                TempData::cachedNow = Clock::UtcNow();
                SaveData::SetLastOpenTime(TempData::cachedNow);
            },
            false, {{"SceneGiftBox", true}});
    }
    static GiftBoxInScene& Box() { return *House().sceneGiftBox.Get(); }
};

TEST_F(SceneGiftBoxTest, TheAnchorSkipsTheChristmasTreeAndStaysWhenDrawnAgain) {
    SaveData::SetIsChristmasEvent(true);
    SaveData::SetChristmasEnabled(true);
    // The anchor is random, so many draws are made: a single one could miss the tree's anchor by
    // luck. After each draw the box must also hang under the anchor that was chosen.
    for (int i = 0; i < 200; ++i) {
        Box().SetGiftBoxPos();
        ASSERT_NE(Box().currentPos, 0) << "anchor 0 stands where the tree is";
        EXPECT_EQ(Box().giftbox->GetParent(), Box().giftboxPositions[static_cast<std::size_t>(Box().currentPos)].Get());
    }
    // The same anchor drawn again: the box is not placed anew.
    Box().oldPos = Box().currentPos;
    GameObject* anchor = Box().giftboxPositions[static_cast<std::size_t>(Box().currentPos)].Get();
    // The 0.25 offset is a marker: placing the box anew would overwrite it, so finding it
    // afterwards proves that the box was left alone.
    Box().giftbox->GetTransform().localPosition = Vector3{0.25f, 0.0f, 0.0f};
    // A fixed seed gives the same draws on each run, so whether an anchor repeats within 50 tries
    // is not left to chance.
    Random::Seed(99);
    int same = 0;
    for (int i = 0; i < 50 && same == 0; ++i) {
        const int before = Box().currentPos;
        // Set again before each draw, because a draw of a different anchor moves the box and loses
        // the marker.
        Box().giftbox->GetTransform().localPosition = Vector3{0.25f, 0.0f, 0.0f};
        Box().SetGiftBoxPos();
        if (Box().currentPos == before) {
            ++same;
            EXPECT_EQ(Box().giftbox->GetParent(), anchor);
            EXPECT_EQ(Box().giftbox->GetTransform().localPosition.x, 0.25f);
        }
        anchor = Box().giftboxPositions[static_cast<std::size_t>(Box().currentPos)].Get();
    }
    // Without a repeat the checks inside the loop would never have run, and the test would pass
    // without testing anything.
    EXPECT_EQ(same, 1);
}

// The button needs the tutorial done and the room of its anchor. Its place on the canvas comes
// from projecting the anchor through the main camera, so the test supplies a camera and canvas
// size of its own.
TEST_F(SceneGiftBoxTest, TheButtonWaitsForThePettingTutorialAndLiesOverItsAnchor) {
    Box().currentPos = 1;  // a living-room anchor
    House().CurrentRoom = PetCareRoom::LivingRoom;
    SaveData::SetCompletedPettingTutorial(false);
    Box().SetButtonPosActive();
    EXPECT_FALSE(Box().giftboxButton->activeSelf());
    SaveData::SetCompletedPettingTutorial(true);

    // A camera four units in front of the anchor sees it in the middle of the screen.
    GameObject* anchor = Box().giftboxPositions[1].Get();
    GameObject* eye = GameObject::Create("TestCamera");
    eye->GetTransform().SetPosition(anchor->GetTransform().GetPosition() - Vector3{0.0f, 0.0f, 4.0f});
    Camera* camera = eye->AddComponent<Camera>();
    TempData::newMainCamera = camera;
    // On a canvas of 1080 by 1920 the middle is (540, 960), where an anchor straight ahead of the
    // camera has to appear.
    TempData::canvasWidth = 1080.0f;
    TempData::canvasHeight = 1920.0f;
    Box().SetButtonPosActive();
    ASSERT_TRUE(Box().giftboxButton->activeSelf());
    const Vector2 centre = Box().giftboxButton->GetComponent<RectTransform>()->worldRect().center();
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);
    // With the camera a unit to the left, the box and its button sit right of the middle.
    eye->GetTransform().SetPosition(eye->GetTransform().GetPosition() - Vector3{1.0f, 0.0f, 0.0f});
    Box().SetButtonPosActive();
    // Taken from the camera's own projection, which runs from 0 to 1 across the view: an x of 0.6
    // would put the button at 1080 * 0.6 = 648.
    const Vector3 expected = camera->WorldToViewportPoint(anchor->GetTransform().GetPosition());
    const Vector2 moved = Box().giftboxButton->GetComponent<RectTransform>()->worldRect().center();
    EXPECT_GT(moved.x, 540.0f);
    EXPECT_NEAR(moved.x, 1080.0f * expected.x, 0.5f);
}
}  // namespace
