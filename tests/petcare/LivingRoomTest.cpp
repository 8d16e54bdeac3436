#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "engine/Animation.h"
#include "engine/AssetManifest.h"
#include "engine/Camera.h"
#include "petcare/HouseRooms.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/RectTransform.h"
#include "engine/VirtualCamera.h"
#include "petcare/BallPlay.h"
#include "petcare/FoodBowlFill.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetPetting.h"
#include "petcare/PetPoo.h"
#include "petcare/PetTitleCharacterManager.h"
#include "petcare/PettingDetector.h"
#include "runner/PoolingManager.h"
#include "runner/SwipeInputButton.h"
#include "tests/petcare/HouseWorld.h"

namespace {
using T = PetCareActionType;
using namespace std::chrono_literals;

// The house of "Main" with its living room, built from a save past the house tutorials with today's
// reward taken (a house that starts on a new player's save hides the bowl and the ball for the tutorial).
class LivingRoomTest : public HouseWorld {
protected:
    void SetUp() override {
        Launch([] {
            SaveData::SetCompletedPettingTutorial(true);
            SaveData::SetCompletedPetCareTutorial(true);
            SaveData::SetLastDirtyUpdate(Clock::UtcNow());
            SaveData::SetPetsDirtiness(1.0f);
            SaveData::SetFoodBowlStartTime(Clock::UtcNow());
            SaveData::SetPooTimer(Clock::UtcNow());
            SaveData::SetHasCompletedGallowinNeedToday(true);
            TempData::cachedNow = Clock::UtcNow();
            SaveData::SetLastOpenTime(TempData::cachedNow);
        });
        ASSERT_EQ(House().CurrentRoom, PetCareRoom::LivingRoom);
        ASSERT_FALSE(House().dailyReward.IsOpen());
        House().UpdatePetCareSystems();
        Frames(1);
    }
    template <typename A>
    static A& Action() {
        for (PetCareAction* action : House().allPetCareActions)
            if (auto* found = dynamic_cast<A*>(action)) return *found;
        ADD_FAILURE() << "no such action in the living room";
        throw std::logic_error("missing action");
    }
    static PointerEventData At(Vector2 p, int pointer = 0) {
        PointerEventData e;
        e.pointerId = pointer;
        e.position = p;
        return e;
    }
    // The house sets the need from the flags its actions raise.
    static void RefreshNeed() {
        House().SetNeed();
    }
};

// ---- the food bowl ----

TEST_F(LivingRoomTest, BowlEmptiesOverRealTimeIntoTheFeedNeed) {
    struct Case {
        long long minutesAgo;
        float fullness;
        const char* clip;
        bool hungry;
    };
    const Case cases[] = {
        {0, 0.5f, "Food50%", false},  {5, 0.4f, "Food40%", false},   {10, 0.3f, "Food30%", false},
        {15, 0.2f, "Food20%", true},  {20, 0.1f, "Food10%", true},   {25, 0.0f, "Food10%", true},
        {600, 0.0f, "Food10%", true}, {-5, 0.6f, "Food50%", false},  {-1000, 1.0f, "Food50%", false},
    };
    FoodBowlFill& bowl = Action<FoodBowlFill>();
    for (const Case& c : cases) {
        SaveData::SetFoodBowlStartTime(Clock::UtcNow() - std::chrono::minutes{c.minutesAgo});
        House().UpdatePetCareSystems();
        Frames(15);  // past the 0.2 s cross-fade
        EXPECT_NEAR(bowl.fullness, c.fullness, 1e-5f) << c.minutesAgo << " min";
        EXPECT_GE(bowl.fullness, 0.0f);
        EXPECT_TRUE(bowl.bowlAnim->IsPlaying(c.clip)) << c.minutesAgo << " min: " << c.clip;
        EXPECT_EQ(House().needsFeeding, c.hungry) << c.minutesAgo << " min";
        EXPECT_EQ(Active(bowl.exclamationMark), c.hungry) << c.minutesAgo << " min";
        EXPECT_FLOAT_EQ(SaveData::FoodBowlFullness(), bowl.fullness);
    }
    // Recomputing a bowl that has not changed leaves the save alone (no autosave for nothing).
    TempData::saveDataHasChanged = false;
    House().UpdatePetCareSystems();
    EXPECT_FALSE(TempData::saveDataHasChanged);
    // 15 minutes lands just under 0.2 in single precision: low, and the clip of 0.2.
    EXPECT_LE(FoodBowlFill::FullnessAt(Clock::UtcNow() - 15min, Clock::UtcNow()), 0.2f);
    SaveData::SetFoodBowlStartTime(Clock::UtcNow() - 30min);
    House().UpdatePetCareSystems();
    RefreshNeed();
    EXPECT_EQ(House().currentNeed, T::Feed);
}

TEST_F(LivingRoomTest, BowlAndPooReadTheSameInEveryTimeZone) {
    const Clock::Instant refilled = Clock::UtcNow() - 12min;
    const Clock::Instant cleaned = Clock::UtcNow() - 241s;
    for (int hours : {-11, -5, 0, 3, 9, 14}) {
        ASSERT_TRUE(Clock::SetUtcOffset(std::chrono::hours{hours}));
        EXPECT_NEAR(FoodBowlFill::FullnessAt(refilled, Clock::UtcNow()), 0.26f, 1e-5f) << hours;
        EXPECT_TRUE(PetPoo::PooDue(cleaned, Clock::UtcNow())) << hours;
        EXPECT_FALSE(PetPoo::PooDue(Clock::UtcNow() - 240s, Clock::UtcNow())) << hours;
    }
    // A cleaning stamped ahead of the clock waits until the clock has caught up.
    EXPECT_FALSE(PetPoo::PooDue(Clock::UtcNow() + 1h, Clock::UtcNow()));
}

TEST_F(LivingRoomTest, FeedingTakesAboutThirteenSixSecondsCountsOnceAndClearsTheNeed) {
    FoodBowlFill& bowl = Action<FoodBowlFill>();
    SaveData::SetFoodBowlStartTime(Clock::UtcNow() - 20min);
    House().UpdatePetCareSystems();
    RefreshNeed();
    ASSERT_EQ(House().currentNeed, T::Feed);
    const int before = SaveData::TotalTimesInteracted();
    bowl.btnFoodBowl->Press();
    EXPECT_EQ(House().ActiveAction, &bowl);
    EXPECT_EQ(bowl.petEatingCamera->Priority(), 11);
    EXPECT_FLOAT_EQ(bowl.fullness, 0.5f) << "refilled at the tap";
    EXPECT_FALSE(bowl.CanDoAction());
    Wait(1.0f);
    // A slow tick meanwhile changes nothing, not even with the clock far ahead.
    Clock::Advance(1h);
    House().UpdatePetCareSystems();
    EXPECT_FLOAT_EQ(bowl.fullness, 0.5f);
    Wait(5.0f);
    EXPECT_TRUE(bowl.CanDoAction()) << "the sequence handle clears 5.1 s in";
    const Clock::Instant second = SaveData::FoodBowlStartTime();
    EXPECT_EQ(second, Clock::UtcNow()) << "the refill time is written again at 5.1 s";
    Wait(7.4f);
    EXPECT_EQ(House().ActiveAction, &bowl) << "13.5 s: still eating";
    Wait(0.2f);
    EXPECT_EQ(House().ActiveAction, nullptr);
    EXPECT_FALSE(bowl.isAnimating);
    EXPECT_FALSE(House().needsFeeding);
    EXPECT_EQ(House().currentNeed, T::None);
    EXPECT_EQ(bowl.petEatingCamera->Priority(), -1);
    EXPECT_EQ(SaveData::TotalTimesInteracted(), before + 1);
    for (const auto& bit : bowl.foodBits) EXPECT_FALSE(Active(bit));
}

TEST_F(LivingRoomTest, ScenesWithMissingHeartBurstsSkipThemAndStillEnd) {
    FoodBowlFill& bowl = Action<FoodBowlFill>();
    bowl.psHeartPoofs.resize(1);
    bowl.psHeartPoofs[0] = nullptr;
    House().TriggerPetAction(T::Feed);
    Wait(14.0f);
    EXPECT_EQ(House().ActiveAction, nullptr);
    EXPECT_FALSE(bowl.isAnimating);
    BallPlay& ball = Action<BallPlay>();
    ball.psLoveHearts.clear();
    House().TriggerPetAction(T::Ball);
    Wait(12.0f);
    EXPECT_EQ(House().ActiveAction, nullptr);
}

// ---- the poo ----

TEST_F(LivingRoomTest, PooFallsAfterMoreThan240SecondsAndPays50CoinsOnce) {
    PetPoo& poo = Action<PetPoo>();
    const Clock::Instant cleaned = Clock::UtcNow();
    SaveData::SetPooTimer(cleaned);
    Clock::Advance(240s);
    House().CheckPoopTimer();
    Wait(1.5f);
    EXPECT_FALSE(poo.pooPlaced) << "exactly 240 s: not yet";
    Clock::Set(cleaned + 241s);
    House().CheckPoopTimer();
    EXPECT_TRUE(House().needsCleaning);
    Wait(1.5f);
    EXPECT_TRUE(poo.pooPlaced);
    EXPECT_GT(poo.poopHolder->GetTransform().localScale.x, 0.99f);
    RefreshNeed();
    EXPECT_EQ(House().currentNeed, T::Poop);

    const int coins = SaveData::Coins();
    const int interactions = SaveData::TotalTimesInteracted();
    Clock::Advance(30s);
    const Clock::Instant tapped = Clock::UtcNow();
    poo.btnPoop->Press();
    EXPECT_EQ(House().ActiveAction, &poo);
    EXPECT_EQ(SaveData::PooTimer(), tapped) << "the timer restarts at the tap";
    EXPECT_FALSE(House().needsCleaning);
    poo.btnPoop->Press();  // not interactable any more
    Wait(2.4f);
    EXPECT_EQ(SaveData::Coins(), coins + 50);
    Wait(0.2f);
    EXPECT_EQ(House().ActiveAction, nullptr);
    Wait(3.0f);
    EXPECT_EQ(SaveData::Coins(), coins + 50) << "paid once";
    EXPECT_EQ(SaveData::TotalTimesInteracted(), interactions + 1);
    EXPECT_EQ(House().currentNeed, T::None);
    EXPECT_LT(poo.poopHolder->GetTransform().localScale.x, 0.0f);

    // The next one is due 240 s after the tap, not after the cleaning ended.
    Clock::Set(tapped + 240s);
    House().CheckPoopTimer();
    Wait(1.5f);
    EXPECT_FALSE(poo.pooPlaced);
    Clock::Set(tapped + 241s);
    House().CheckPoopTimer();
    Wait(1.5f);
    EXPECT_TRUE(poo.pooPlaced);
}

TEST_F(LivingRoomTest, NoPooBeforeThePettingTutorialAndATapOnACleanFloorHoldsNothing) {
    PetPoo& poo = Action<PetPoo>();
    SaveData::SetPooTimer(Clock::Instant{});  // a new save: due at once
    SaveData::SetCompletedPettingTutorial(false);
    House().UpdatePetCareSystems();
    Wait(1.5f);
    EXPECT_FALSE(poo.pooPlaced);
    EXPECT_FALSE(House().needsCleaning);
    // The floor shows no poo, and tapping it neither starts the action nor holds the house.
    EXPECT_LT(poo.poopHolder->GetTransform().localScale.x, 0.0f);
    House().TriggerPetAction(T::Poop);
    EXPECT_EQ(House().ActiveAction, nullptr);
    EXPECT_FALSE(House().waitingForAction);

    // Tapped while it drops, it is cleaned as soon as it lies.
    SaveData::SetCompletedPettingTutorial(true);
    const int coins = SaveData::Coins();
    House().UpdatePetCareSystems();
    ASSERT_TRUE(poo.Spawning());
    House().TriggerPetAction(T::Poop);
    EXPECT_EQ(House().ActiveAction, &poo);
    EXPECT_TRUE(poo.triggered);
    Wait(1.3f);
    EXPECT_FALSE(poo.pooPlaced) << "cleaning began at the end of the drop";
    Wait(5.0f);
    EXPECT_EQ(SaveData::Coins(), coins + 50);
    EXPECT_EQ(House().ActiveAction, nullptr);
}

// ---- the ball ----

class BallPlayTest : public LivingRoomTest {
protected:
    BallPlay& Ball() { return Action<BallPlay>(); }
    SwipeInputButton& Button() { return *Ball().btnBall.Get(); }
    Vector2 BallOnScreen() { return Button().gameObject().GetComponent<RectTransform>()->worldRect().center(); }
    void Down(Vector2 p, int pointer = 0) { Button().OnPointerDown(At(p, pointer)); }
    void Drag(Vector2 p, int pointer = 0) { Button().OnDrag(At(p, pointer)); }
    void Up(Vector2 p, int pointer = 0) { Button().OnPointerUp(At(p, pointer)); }
    float BallZ() { return Ball().ballHolder->GetTransform().localPosition.z; }
    // The moment the scene ends the action, in seconds after it started.
    float SceneLength() {
        float elapsed = 0.0f;
        while (House().ActiveAction == &Ball() && elapsed < 20.0f) {
            Frames(1);
            elapsed += kFrame;
        }
        return elapsed;
    }
};

TEST_F(BallPlayTest, ATapOrAThrowStartsTheSceneAHeldBallAtRestDoesNot) {
    const Vector2 ball = BallOnScreen();
    // Held for half a second or more without moving: nothing, the ball stays at rest.
    TempData::time = 10.0f;
    Down(ball);
    TempData::time = 10.6f;
    Up(ball);
    EXPECT_EQ(House().ActiveAction, nullptr);
    EXPECT_FLOAT_EQ(BallZ(), Ball().startPos.z);
    // A quick tap starts the scene although the ball never moved.
    Down(ball);
    Up(ball);
    EXPECT_EQ(House().ActiveAction, &Ball());
    EXPECT_EQ(Ball().ballCam->Priority(), 11);
    Wait(12.0f);
    ASSERT_EQ(House().ActiveAction, nullptr);
    // Dragged onto the floor and let go after a long hold: thrown.
    TempData::time = 30.0f;
    Down(ball);
    Drag(ball + Vector2{-20, -40});
    EXPECT_FLOAT_EQ(BallZ(), -4.88f);
    TempData::time = 31.0f;
    Up(ball + Vector2{-20, -40});
    EXPECT_EQ(House().ActiveAction, &Ball());
}

TEST_F(BallPlayTest, AHeldBallFollowsTheFingerAsThePlayersCameraShowsIt) {
    // The room's view as the player has it once the scene is revealed.
    GameObject* view = GameObject::Create("PlayersView", nullptr);
    view->tag = "MainCamera";
    const Vector3 from = HouseRooms::RoomEye(PetCareRoom::LivingRoom);
    view->GetTransform().SetPosition(from);
    view->GetTransform().SetRotation(Quaternion::LookRotation(Ball().ballHolder->GetTransform().GetPosition() - from));
    view->AddComponent<Camera>();
    Frames(1);
    const Camera* eye = Camera::main();
    ASSERT_NE(eye, nullptr);
    const Vector2 ball = BallOnScreen();
    TempData::time = 5.0f;
    Down(ball);
    for (float dx : {-150.0f, -60.0f, 80.0f, 160.0f}) {
        const Vector2 finger = ball + Vector2{dx, -20.0f};
        Drag(finger);
        const Vector3 seen = eye->WorldToScreenPoint(Ball().ballHolder->GetTransform().GetPosition());
        EXPECT_NEAR(seen.x, finger.x, 30.0f) << dx;
    }
    Up(ball);
}

TEST_F(BallPlayTest, DragsThatMissTheFloorOrComeDuringAnotherActivityLeaveTheBallAtRest) {
    const Vector2 ball = BallOnScreen();
    TempData::time = 5.0f;
    Down(ball);
    Drag(Vector2{1079, 1919});  // the far corner: the floor lies beyond the ray's reach
    EXPECT_FLOAT_EQ(BallZ(), Ball().startPos.z);
    TempData::time = 6.0f;
    Up(Vector2{1079, 1919});
    EXPECT_EQ(House().ActiveAction, nullptr);

    // A second finger lifting leaves the ball held by the first.
    TempData::time = 7.0f;
    Down(ball);
    Up(ball, 1);
    EXPECT_TRUE(Button().isPressed);
    Drag(ball + Vector2{0, -30});
    EXPECT_FLOAT_EQ(BallZ(), -4.88f);
    Up(ball + Vector2{0, -30});
    ASSERT_EQ(House().ActiveAction, &Ball());

    // While the scene plays a drag moves nothing and a release snaps the ball back.
    Wait(0.1f);
    Down(ball);
    const Vector3 before = Ball().ballHolder->GetTransform().localPosition;
    Drag(ball + Vector2{0, -60});
    EXPECT_EQ(Ball().ballHolder->GetTransform().localPosition, before);
}

TEST_F(BallPlayTest, SpinDecaysTwentyPerSecondWithoutOvershoot) {
    BallPlay& ball = Ball();
    Down(BallOnScreen());
    ball.direction = 100.0f;
    Wait(2.5f);
    EXPECT_NEAR(ball.direction, 50.0f, 1.0f);
    Wait(2.6f);
    EXPECT_EQ(ball.direction, 0.0f);
    ball.direction = -3.0f;
    Frames(10);
    EXPECT_EQ(ball.direction, 0.0f);
    // Dragging in a curve spins it, within its bounds.
    const Vector2 p = BallOnScreen();
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 0.3f;
        Drag(p + Vector2{std::cos(a) * 40.0f, std::sin(a) * 40.0f - 40.0f});
        EXPECT_LE(std::fabs(ball.direction), 100.0f);
    }
    EXPECT_NE(ball.direction, 0.0f);
}

TEST_F(BallPlayTest, SceneEndsAfter11Point1SecondsOr10Point6ForARabbitAndCountsTheBallNeed) {
    struct Case {
        PetType type;
        float length;
        bool stepTwelveMove;
    };
    const Case cases[] = {
        {PetType::Dog, 11.1f, false}, {PetType::Cat, 11.1f, true}, {PetType::Rabbit, 10.6f, false},
    };
    for (const Case& c : cases) {
        House().ActivePetCategory = c.type;
        House().currentNeed = T::Ball;
        const int before = SaveData::TotalTimesInteracted();
        House().TriggerPetAction(T::Ball);
        ASSERT_EQ(House().ActiveAction, &Ball());
        EXPECT_NEAR(SceneLength(), c.length, 0.05f) << static_cast<int>(c.type);
        EXPECT_EQ(SaveData::TotalTimesInteracted(), before + 1);
        EXPECT_EQ(House().currentNeed, T::None);
        EXPECT_EQ(Ball().ballCam->Priority(), -1);
        Wait(1.0f);
        const Vector3 rest = Ball().ball->GetTransform().localPosition;
        EXPECT_NEAR((rest - Ball().startPos).Magnitude(), 0.0f, 1e-3f) << "back at its resting place";
    }
}

// ---- stroking ----

class PettingTest : public LivingRoomTest {
protected:
    PetPetting& Petting() { return Action<PetPetting>(); }
    PettingDetector& Detector() { return *Petting().pettingDetector.Get(); }
    // Finger down, then samples left and right of x 500 in turn (the first one to the right).
    void Rub(int turns, bool lift = true) {
        Detector().OnPointerDown(At({500, 900}));
        float x = 500.0f;
        for (int i = 0; i <= turns; ++i) {
            x += (i % 2 == 0) ? 40.0f : -40.0f;
            Detector().OnDrag(At({x, 900}));
        }
        if (lift) Detector().OnPointerUp(At({x, 900}));
    }
};

TEST_F(PettingTest, EachNewPetModelMovesTheShineToItsOwnSkin) {
    const std::string dog = "Characters/Pet/Care/Labrador.prefab", cat = "Characters/Pet/Care/WhiteCat.prefab";
    Assets::SetManifest(AssetManifest::Parse(R"({"assets": {
      "Characters/Pet/Care/Labrador.prefab": {"shape": "capsule"},
      "Characters/Pet/Care/WhiteCat.prefab": {"shape": "capsule"}}})"));
    if (!PoolingManager::instance) GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
    PetTitleCharacterManager registry;
    registry.characters = {{{"Labrador/Title"}, {dog}}, {{"WhiteCat/Title"}, {cat}}};
    House().characterBikeManager = &registry;
    // The old pet's material is freed before the actions hear of the new one.
    for (Characters pet : {Characters::Labrador, Characters::Labrador, Characters::WhiteKitten}) {
        SaveData::SetCurrentCharacter(static_cast<int>(pet));
        House().CreateCharacterModels(-1);
        EXPECT_TRUE(world->engine->RunUntil([] { return House().PetsMaterial != nullptr; }, 120));
        ASSERT_EQ(Petting().shineMaterial.size(), 1u);
        EXPECT_EQ(Petting().shineMaterial[0], House().PetsMaterial) << static_cast<int>(pet);
    }
    House().characterBikeManager = nullptr;
    Assets::ResetForTests();
}

TEST_F(PettingTest, AVerticalDragNeverStrokesTheFirstLeftRightTurnDoes) {
    Detector().OnPointerDown(At({500, 900}));
    for (float y : {920.0f, 880.0f, 940.0f, 860.0f}) Detector().OnDrag(At({500, y}));
    EXPECT_FALSE(Petting().isCurrentlyPetting);
    Detector().OnDrag(At({540, 900}));
    EXPECT_FALSE(Petting().isCurrentlyPetting) << "one direction is no turn yet";
    Detector().OnDrag(At({510, 900}));
    EXPECT_TRUE(Petting().isCurrentlyPetting);
    EXPECT_TRUE(Detector().currentlyPetting);
    EXPECT_EQ(House().ActiveAction, &Petting());
    EXPECT_EQ(Petting().pettingCam->Priority(), 11);
    EXPECT_EQ(Petting().pettingCam.Get(), Petting().pettingCamArray[0].Get()) << "the living room's close-up";
}

TEST_F(PettingTest, TurnsSpeedUpWithinBoundsAndAQuarterSecondLiftEndsACompletedStroke) {
    House().currentNeed = T::Stroke;
    const int before = SaveData::TotalTimesInteracted();
    Rub(6, false);
    // Five turns after the first: 1 + 5 * 0.2, less the frames' fall once they run.
    EXPECT_NEAR(Petting().speedMultiplier, 2.0f, 1e-4f);
    Rub(30, false);
    Frames(1);
    EXPECT_LE(Petting().speedMultiplier, 2.0f);
    // Left alone it falls 0.01 a frame and stops at 0.
    Frames(250);
    EXPECT_EQ(Petting().speedMultiplier, 0.0f);
    EXPECT_TRUE(Petting().isCurrentlyPetting);

    // A short lift does not end it; the hand comes back with the finger.
    Detector().OnPointerUp(At({500, 900}));
    Wait(0.1f);
    Detector().OnPointerDown(At({500, 900}));
    Wait(0.3f);
    EXPECT_TRUE(Petting().isCurrentlyPetting);
    EXPECT_TRUE(Active(Petting().handSprite));
    EXPECT_EQ(House().ActiveAction, &Petting());

    Detector().OnPointerUp(At({500, 900}));
    Wait(0.2f);
    EXPECT_EQ(House().ActiveAction, &Petting());
    Wait(0.1f);
    EXPECT_EQ(House().ActiveAction, nullptr);
    EXPECT_FALSE(Petting().isCurrentlyPetting);
    EXPECT_FLOAT_EQ(Petting().speedMultiplier, 1.0f);
    EXPECT_EQ(Petting().pettingCam->Priority(), -1);
    EXPECT_EQ(SaveData::TotalTimesInteracted(), before + 1);
    EXPECT_EQ(House().currentNeed, T::None);

    // However short, every stroke counts.
    Rub(1);
    Wait(0.3f);
    EXPECT_EQ(SaveData::TotalTimesInteracted(), before + 2);
}

TEST_F(PettingTest, ContentSoundPitchFollowsTheSpeedAndDropsToZeroBelowATenth) {
    const std::pair<float, float> cases[] = {{1.0f, 1.0f}, {2.0f, 4.0f / 3.0f}, {0.1f, 0.7f}, {0.09f, 0.0f}, {0.0f, 0.0f}};
    for (auto [speed, pitch] : cases) EXPECT_NEAR(PetPetting::ContentPitch(speed), pitch, 1e-5f) << speed;
}

TEST_F(PettingTest, AHouseTriggeredStrokeZoomsHintsThenGivesTheHouseBack) {
    PetPetting& petting = Petting();
    House().TriggerPetAction(T::Stroke);
    EXPECT_EQ(House().ActiveAction, nullptr) << "the hint is no running action";
    EXPECT_EQ(petting.pettingCam->Priority(), 11);
    EXPECT_TRUE(Detector().hasHiddenMenus);
    EXPECT_EQ(Detector().transform().localScale, (Vector3{5, 5, 1}));
    Wait(1.9f);
    EXPECT_FALSE(Active(petting.petTutMask));
    Wait(0.2f);
    EXPECT_TRUE(Active(petting.petTutMask));
    EXPECT_TRUE(Active(petting.livingRoomTutorials));
    Wait(3.5f);
    EXPECT_FALSE(Active(petting.petTutMask));
    EXPECT_EQ(petting.pettingCam->Priority(), -1);
    EXPECT_EQ(Detector().transform().localScale, (Vector3{1, 1, 1}));
    // The house loop runs again: its shine timer moves and the next stroke can start.
    EXPECT_FALSE(House().waitingForAction);
    const float timer = House().updateTimer;
    Frames(10);
    EXPECT_GT(House().updateTimer, timer);
    Rub(1);
    Wait(0.3f);
    EXPECT_FALSE(House().waitingForAction);
}

TEST_F(PettingTest, LettingGoWhileZoomedInReturnsTheViewAndFreesTheHouse) {
    PetPetting& petting = Petting();
    // The hint is under way; the finger lands and lifts without a turn.
    House().TriggerPetAction(T::Stroke);
    Wait(2.5f);
    Detector().OnPointerDown(At({500, 900}));
    Detector().OnPointerUp(At({500, 900}));
    EXPECT_EQ(petting.pettingCam->Priority(), -1);
    EXPECT_FALSE(Active(petting.petTutMask));
    EXPECT_FALSE(Detector().hasHiddenMenus);
    EXPECT_FALSE(House().waitingForAction);
    Wait(4.0f);
    EXPECT_EQ(petting.pettingCam->Priority(), -1) << "the stopped hint does not come back";

    // A hold of half a second zooms in, and the lift zooms out.
    Detector().OnPointerDown(At({500, 900}));
    Wait(0.6f);
    EXPECT_EQ(petting.pettingCam->Priority(), 11);
    EXPECT_EQ(House().ActiveAction, nullptr);
    Detector().OnPointerUp(At({500, 900}));
    EXPECT_EQ(petting.pettingCam->Priority(), -1);
    // A quick tap (lifted before the delayed press) is no zoom for petting.
    Detector().OnPointerDown(At({500, 900}));
    Detector().OnPointerUp(At({500, 900}));
    Wait(0.6f);
    EXPECT_EQ(petting.pettingCam->Priority(), -1);
}

TEST_F(PettingTest, RoomsWithoutCloseUpsKeepThePreviousCameraAndEffects) {
    PetPetting& petting = Petting();
    petting.ChangeRoom(PetCareRoom::Bathroom);
    EXPECT_EQ(petting.pettingCam.Get(), petting.pettingCamArray[1].Get());
    EXPECT_EQ(petting.rightHeart.Get(), petting.bathroomParticleArray[2].Get());
    for (PetCareRoom room : {PetCareRoom::ComingSoon, PetCareRoom::PetSelect, static_cast<PetCareRoom>(9)}) {
        petting.ChangeRoom(room);
        EXPECT_EQ(petting.pettingCam.Get(), petting.pettingCamArray[1].Get());
    }
    // A room whose close-up is missing from the scene is skipped the same way.
    petting.pettingCamArray[2] = nullptr;
    petting.recRoomParticleArray[0] = nullptr;
    petting.ChangeRoom(PetCareRoom::RecRoom);
    EXPECT_EQ(petting.pettingCam.Get(), petting.pettingCamArray[1].Get());
    EXPECT_EQ(petting.sparkleParticles.Get(), petting.bathroomParticleArray[0].Get());
}
}  // namespace
