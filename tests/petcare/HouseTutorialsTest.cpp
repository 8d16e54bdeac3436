/*
 * Plays the house tutorials from different saves and checks what each step shows, hides and
 * records. The completed flags written before a launch decide the step: first only Go, then the
 * ball and the food bowl, later petting, and at last the full house. Each step has a mask in a
 * numbered slot, with 0 for Go, 1 for the ball, 2 for the bowl and 3 for petting, and the tests
 * read the shown slots as a string. The last tests call the mask functions directly, with good and
 * bad arguments.
 */
#include "petcare/HouseTutorials.h"

#include "engine/RectTransform.h"
#include "runner/SwipeInputButton.h"

#include "tests/petcare/HouseWorld.h"

namespace {
class HouseTutorialsTest : public HouseWorld {
protected:
    HouseTutorials& Steps() { return House().tutorials; }
    static Ref<GameObject> Ball() { return &House().btnBall->gameObject(); }
    bool MaskShown(int slot) { return Steps().tutorialMaskParents[static_cast<std::size_t>(slot)]->activeSelf(); }
    // The masks shown, as their slot numbers.
    std::string Masks() {
        // Slots are joined in rising order, so "1" means the ball mask alone, "13" would mean two
        // masks at once, and an empty string means none.
        std::string out;
        for (int slot = 0; slot < HouseTutorials::MaskCount; ++slot)
            if (MaskShown(slot)) out += std::to_string(slot);
        return out;
    }
    // Sets all three flags that the care tutorial waits for; a save with only some of them still
    // gets just the Go button.
    static void PastRunAndPinata() {
        SaveData::SetCompletedTutorial(true);
        SaveData::SetCompletedPinataTutorialHalf(true);
        SaveData::SetCompletedPinataTutorial(true);
    }
    // Where the run's tutorials leave the onboarding stage.
    static void AtStage(int stage) { SaveData::SetTutorialStage(stage); }
    // A quick tap on the ball's touch area, which starts the ball scene.
    static void TapBall() {
        SwipeInputButton& area = *House().btnBall.Get();
        PointerEventData e;
        // Down and up use the same point, the centre of the area, so the gesture has no travel and
        // can't pass for a swipe.
        e.position = area.gameObject().GetComponent<RectTransform>()->worldRect().center();
        area.OnPointerDown(e);
        area.OnPointerUp(e);
    }
    void WaitForTheActionToEnd() {
        // Counts the frames it plays and gives up after 20 seconds of game time, so an action that
        // never ends becomes a failure and not a hang. The assert leaves only this helper, not the
        // test that called it.
        for (float waited = 0.0f; House().IsDoingPetCareAction() && waited < 20.0f; waited += kFrame) Frames(1);
        ASSERT_FALSE(House().IsDoingPetCareAction());
        // Two more frames let the tutorial react to the end of the action and show its next mask.
        Frames(2);
    }
};

TEST_F(HouseTutorialsTest, OnlyGoUntilTheRunAndPinataTutorialsAreDone) {
    struct Case {
        const char* save;
        // A plain function pointer is enough because none of the lambdas captures anything.
        void (*prepare)();
    };
    const Case cases[] = {
        {"fresh", [] {}},
        {"first run only", [] { SaveData::SetCompletedTutorial(true); }},
        {"half the pinata tutorial", [] {
             SaveData::SetCompletedTutorial(true);
             SaveData::SetCompletedPinataTutorialHalf(true);
         }},
        {"care done, no power-ups", [] {
             // Here the care tutorial is done but the power-up tutorial is not, so the player is
             // sent on another run before petting can begin.
             PastRunAndPinata();
             SaveData::SetCompletedPetCareTutorial(true);
         }},
    };
    for (const Case& c : cases) {
        Launch(c.prepare);
        EXPECT_EQ(Masks(), "0") << c.save;
        EXPECT_TRUE(House().btnPlay->activeSelf()) << c.save;
        EXPECT_TRUE(House().btnPlay->GetComponent<Button>()->interactable) << c.save;
        // Pointers to the references, so the loop reads the house's own fields and can name the
        // one that failed.
        for (const Ref<GameObject>* hidden : {&House().btnPet, &House().btnShop, &House().btnSettings,
                                              &House().btnFoodBowl, &House().btnChangeRoomLeft, &House().btnChangeRoomRight,
                                              &House().interactables, &House().btnGiftBox})
            EXPECT_FALSE((*hidden)->activeSelf()) << c.save << " " << (*hidden)->GetName();
        EXPECT_FALSE(House().thoughtBubble->activeSelf()) << c.save;
    }
}

TEST_F(HouseTutorialsTest, BallThenBowlEndsTheCareTutorialAndLeavingRepeatsItFromTheBall) {
    // The earlier tutorials are done and the care one is not, which makes the ball the first step.
    Launch([] {
        PastRunAndPinata();
        AtStage(18);
    });
    Frames(1);
    EXPECT_EQ(Masks(), "1");
    EXPECT_TRUE(Ball()->activeSelf());
    EXPECT_FALSE(House().btnPlay->activeSelf());
    TapBall();
    Frames(2);
    // The tap must start the ball action itself; the mask and the ball's button go away for as
    // long as it plays.
    ASSERT_EQ(House().ActiveAction, House().allPetCareActions[HouseTutorials::BallAction]);
    EXPECT_EQ(Masks(), "") << "no mask while the ball scene plays";
    EXPECT_FALSE(Ball()->activeSelf());
    WaitForTheActionToEnd();
    EXPECT_EQ(Masks(), "2");
    EXPECT_TRUE(House().btnFoodBowl->activeSelf());

    // Left during the food step: the next Show starts again from the ball.
    House().Hide();
    House().Show();
    Frames(2);
    EXPECT_EQ(Masks(), "1");
    EXPECT_FALSE(SaveData::CompletedPetCareTutorial());
    TapBall();
    Frames(2);
    WaitForTheActionToEnd();
    ASSERT_TRUE(House().btnFoodBowl->GetComponent<Button>()->Press());
    Frames(2);
    ASSERT_EQ(House().ActiveAction, House().allPetCareActions[HouseTutorials::FoodBowlAction]);
    // Pressing the bowl isn't enough. The flag is saved only when the feeding action has ended,
    // and the Go mask appears with it.
    EXPECT_FALSE(SaveData::CompletedPetCareTutorial()) << "the Go button waits for the bowl's scene";
    WaitForTheActionToEnd();
    EXPECT_TRUE(SaveData::CompletedPetCareTutorial());
    EXPECT_EQ(Masks(), "0");
    EXPECT_TRUE(House().btnPlay->activeSelf());
    // Each stage once, in order, though the ball step was played twice.
    EXPECT_EQ(Stages(), (std::vector<std::string>{"PetCareTutorialStarted", "PetCareBall", "PetCareFood"}));
}

TEST_F(HouseTutorialsTest, PettingAfterThePowerUpRunOpensTheFullHouse) {
    Launch([] {
        PastRunAndPinata();
        SaveData::SetCompletedPetCareTutorial(true);
        SaveData::SetCompletedPowerupTutorial(true);
        // The stage and the two completed flags together stand for a player back from the power-up
        // run, with only petting left.
        AtStage(28);
        TempData::cachedNow = Clock::UtcNow();
    });
    Frames(1);
    EXPECT_EQ(Masks(), "3");
    EXPECT_TRUE(House().btnPet->activeSelf());
    EXPECT_FALSE(House().btnPlay->activeSelf());
    // The touch area is stretched for this step, three times as wide and twice as high, and must
    // return to its normal size once the step is passed.
    EXPECT_EQ(House().btnPet->GetTransform().localScale, (Vector3{3.0f, 2.0f, 1.0f}));
    // The save has no last take, so a reward would be due, but the panel has to wait until petting
    // is done.
    EXPECT_FALSE(House().dailyReward.IsOpen());
    // Swipes do nothing yet.
    EXPECT_FALSE(House().btnChangeRoomLeft->activeSelf());

    // A tap zooms in and shows the stroking hint; only a stroke passes the step.
    Tap(House().btnPet);
    // Long enough for a wrongly accepted tap to show its effect; the mask and the single recorded
    // stage prove the step is still open.
    Wait(6.0f);
    EXPECT_FALSE(SaveData::CompletedPettingTutorial()) << "a tap is no stroke";
    EXPECT_EQ(Masks(), "3");
    EXPECT_EQ(Stages(), (std::vector<std::string>{"PettingTutorialStarted"}));
    StrokePet();
    Wait(1.0f);
    EXPECT_TRUE(SaveData::CompletedPettingTutorial());
    EXPECT_EQ(Masks(), "");
    EXPECT_EQ(House().btnPet->GetTransform().localScale, (Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(Stages(), (std::vector<std::string>{"PettingTutorialStarted", "PetCareEnded"}));
    EXPECT_EQ(Count("tutorial_complete"), 1u);
    // Passing the step opens the panel directly. It also holds back the need, which is chosen only
    // when the reward is taken and the house is shown.
    EXPECT_TRUE(House().dailyReward.IsOpen()) << "the first daily reward";
    EXPECT_TRUE(House().btnChangeRoomLeft->activeSelf());
    EXPECT_EQ(House().currentNeed, PetCareActionType::None) << "no need until the next Show";

    // Taking the reward shows the house in full, so the need and the remaining buttons are checked
    // only after it.
    House().DailyRewardOnClick(false);
    EXPECT_NE(House().currentNeed, PetCareActionType::None);
    for (const Ref<GameObject>* shown : {&House().btnPlay, &House().btnShop, &House().btnSettings, &House().btnMissions,
                                         &House().btnPinata, &House().btnFoodBowl, &House().interactables,
                                         &House().btnGiftBox})
        EXPECT_TRUE((*shown)->activeSelf()) << (*shown)->GetName();
    // Room changes by swipe now work.
    House().CheckForRoomChange(nullptr, Swipe::SwipeDirection::Left);
    Wait(1.0f);
    // From the living room, a swipe to the left leads to the bathroom.
    EXPECT_EQ(House().CurrentRoom, PetCareRoom::Bathroom);
}

TEST_F(HouseTutorialsTest, TheFullHouseHidesTheAdvertGiftBoxForPassHoldersAndWithTheSceneGiftBox) {
    struct Case {
        bool pass;
        bool sceneGiftBox;
        bool giftBox;
    };
    // The scene's own gift box hides the advert one even for players without a pass, and a pass
    // hides it when the scene has none.
    const Case cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        Launch(
            [&] {
                SaveData::SetCompletedPettingTutorial(true);
                TempData::HasPlayPassOrSub = c.pass;
                TempData::cachedNow = Clock::UtcNow();
                // Marks the reward as taken just now, so the daily panel doesn't hold back the
                // full house.
                SaveData::SetLastOpenTime(TempData::cachedNow);
            },
            false, {{"SceneGiftBox", c.sceneGiftBox}});
        EXPECT_EQ(House().btnGiftBox->activeSelf(), c.giftBox) << c.pass << c.sceneGiftBox;
        // The pass version needs both a pass and no scene gift box, so of these rows it shows only
        // in the second.
        EXPECT_EQ(House().btnGiftBoxPlayPass->activeSelf(), c.pass && !c.sceneGiftBox) << c.pass << c.sceneGiftBox;
    }
}
}  // namespace

namespace {
TEST_F(HouseTutorialsTest, MasksOverMissingTargetsOrSlotsStayWhereTheSceneLeftThem) {
    Launch([] {});
    // The hole is the first child of its mask, and it is the part that PlaceMaskOver moves.
    RectTransform* hole = Steps().tutorialMaskParents[HouseTutorials::BallMask]->GetChild(0)->GetComponent<RectTransform>();
    const Vector2 before = hole->anchoredPosition();
    GameObject* ball = House().btnBall ? &House().btnBall->gameObject() : nullptr;
    ASSERT_NE(ball, nullptr);
    // The calls cover a null target, a target with no rectangle, and slots just outside both ends,
    // MaskCount being one past the last. Each must return without touching the scene.
    Steps().PlaceMaskOver(HouseTutorials::BallMask, nullptr);
    Steps().PlaceMaskOver(HouseTutorials::BallMask, GameObject::Create("NoRectangle"));
    Steps().PlaceMaskOver(HouseTutorials::MaskCount, ball);
    Steps().PlaceMaskOver(-1, ball);
    Steps().FadeTutorialMask(HouseTutorials::MaskCount);
    Steps().HideMask(-1);
    EXPECT_EQ(hole->anchoredPosition(), before);
    // The fresh save's Go mask is still the only one shown, so the bad slots neither showed nor
    // hid another.
    EXPECT_EQ(Masks(), "0");
}
}  // namespace

namespace {
TEST_F(HouseTutorialsTest, AHoleSitsOnItsTargetsRectangleWithAMargin) {
    Launch([] {});
    GameObject* parent = Steps().tutorialMaskParents[HouseTutorials::FoodMask].Get();
    RectTransform* hole = parent->GetChild(0)->GetComponent<RectTransform>();
    GameObject* target = House().btnFoodBowl.Get();
    ASSERT_NE(target, nullptr);
    // Off centre and small, as a touch area over a bowl in a corner is.
    RectTransform* area = target->GetComponent<RectTransform>();
    area->SetAnchoredPosition({-400.0f, -700.0f});
    area->sizeDelta = {120.0f, 80.0f};
    Steps().PlaceMaskOver(HouseTutorials::FoodMask, target);
    // Compared in world space, because anchored positions depend on each rectangle's own parent
    // and anchors and could differ even when the two overlap exactly.
    const Rect seen = hole->worldRect(), wanted = area->worldRect();
    EXPECT_NEAR(seen.center().x, wanted.center().x, 0.01f);
    EXPECT_NEAR(seen.center().y, wanted.center().y, 0.01f);
    // The margin is added on both sides, hence twice per axis, which leaves the centre where it
    // was. A margin of 10 would make a target 120 wide into a hole 140 wide.
    EXPECT_NEAR(seen.width, wanted.width + 2.0f * HouseTutorials::HoleMargin, 0.01f);
    EXPECT_NEAR(seen.height, wanted.height + 2.0f * HouseTutorials::HoleMargin, 0.01f);
}
}  // namespace
