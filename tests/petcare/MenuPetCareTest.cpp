/*
 * Checks the pet-care house inside the built menus by planting its state, driving its entry points
 * and reading back what changed. Most tests share one fixture, which builds the world, marks the
 * tutorials done and runs a frame; a test then sets save values or house fields, calls the house,
 * and lets frames run so that delayed work can land. Results are read from the house, the save,
 * the animator's flags and the log of analytics events. SaveData, TempData, Clock, Random and
 * Assets are reached statically, so a value has to be written before the call or frame that reads
 * it. Probe actions stand in for real activities and count how the house calls them.
 */
#include "petcare/MenuPetCare.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "events/MenuMissions.h"
#include "events/Mission.h"
#include "petcare/NewAnimationStatePicker.h"
#include "petcare/PetCareSceneBuilder.h"
#include "petcare/PlaceholderPetCareAction.h"
#include "petcare/PetPetting.h"
#include "core/GameConstants.h"
#include "core/SaveKeys.h"
#include "engine/AudioClipLibrary.h"
#include "engine/AudioSource.h"
#include "frontend/GameAudioController.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDeveloperOptions.h"
#include "services/KVNativeUtilsManager.h"
#include "runner/PoolingManager.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "tests/frontend/MenuWorld.h"
#include "tests/support/TestDataDir.h"

namespace {
using T = PetCareActionType;
using Room = PetCareRoom;

// Seeds the random source so that its next Range(from, to) draw is value.
void SeedNextDraw(int from, int to, int value) {
    // Tries seeds in order until the first draw after seeding gives the wanted value, then seeds
    // again, because the trial draw has already used that number up. For Range(0, 7) and value 3
    // it stops at the first seed that opens with 3, and the code under test then draws the same 3.
    // The upper bound is exclusive. Call it right before the code that draws: another draw in
    // between would take the prepared number.
    for (std::uint64_t seed = 1; seed < 10000; ++seed) {
        Random::Seed(seed);
        if (Random::Range(from, to) != value) continue;
        Random::Seed(seed);
        return;
    }
    // This failure is not fatal: the test runs on with the last seed tried, so the checks after it
    // may fail as well. Look at this message first when a draw-based case breaks.
    ADD_FAILURE() << "no seed draws " << value << " from " << from << ".." << to;
}

// An action that records the hooks it was called with.
class ProbeAction : public PetCareAction {
public:
    // The type stays None until AddAction sets it. A probe left at None belongs to no slot, which
    // the slot test uses to show a refused placement.
    T type = T::None;
    // The answer to CanDoAction. Set it false to see what the house does after an action refuses.
    bool canDo = true;
    // The answer to DidComplete. When false, ending the action stands for leaving it halfway,
    // which must neither count nor clear a need.
    bool completes = true;
    // Call counts since the probe was made. They are not reset, so a test compares them with the
    // total expected so far.
    int started = 0, ended = 0, slowTicks = 0, asked = 0;
    PetCareActionType ActionType() const override { return type; }
    bool CanDoAction() override {
        // Counting the question itself, not just the start, lets a test tell an action that
        // refused from one the house did not ask.
        ++asked;
        return canDo;
    }
    bool DidComplete() override { return completes; }
    // Starting only counts. The probe has no scene that ends it, so it stays the active action
    // until the test calls DeActivateAction.
    void OnActionStarted() override { ++started; }
    // The base hook is still called, so the probe adds its count to the normal end of an action
    // and does not replace it.
    void OnActionEnd() override {
        ++ended;
        PetCareAction::OnActionEnd();
    }
    void SlowUpdate() override { ++slowTicks; }
};

// Fixture for the house tests: it owns the character registry used by the animated pets and offers
// helpers to plant probe actions and read analytics. Each test gets a new instance, but static
// state such as the manifest or the current mission rank is changed directly by the tests.
class MenuPetCareTest : public MenuWorld {
protected:
    // The stamp is set to now so that the first frame finds no dirt to add. A stamp at the clock's
    // earliest time would drop the level to 0, and a level under 0.5 makes Bath outrank the
    // cleaning, dog-show and pastime needs that many tests depend on.
    void SetUp() override {
        Start();
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedPetCareTutorial(true);
        SaveData::SetLastDirtyUpdate(Clock::UtcNow());
        Frames(1);
    }
    MenuPetCare& House() { return *M().menuPetCare.Get(); }
    // The first probe of a type takes the scene's slot of that type; later ones go to the end.
    ProbeAction* AddAction(T type) {
        // The type is given before the slot is looked up, because PlaceAction receives only the
        // action and refuses one of type None. The probe is owned by its own GameObject; the
        // returned pointer is for watching it.
        auto* action = GameObject::Create("Probe")->AddComponent<ProbeAction>();
        action->type = type;
        auto& actions = House().allPetCareActions;
        const int slot = PetCareSceneBuilder::ActionIndex(type);
        // The negative slot is tested first, so the index is not used for a type without a slot. A
        // slot that already holds a probe is left alone: of two Game probes the first replaces the
        // scene's action and the second lands at the end, which is how a test gets two actions of
        // one type.
        if (slot < 0 || dynamic_cast<ProbeAction*>(actions[static_cast<std::size_t>(slot)]))
            actions.push_back(action);
        else
            EXPECT_TRUE(PetCareSceneBuilder::PlaceAction(House(), action));
        return action;
    }
    static std::vector<std::string> Events(const std::string& name) {
        // The cast is to a reference, so another kind of analytics service throws here and fails
        // the test rather than giving an empty list.
        auto& analytics = dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
        std::vector<std::string> out;
        for (const auto& event : analytics.Events()) {
            if (event.name != name) continue;
            // Each event becomes one line of name=value pairs, each followed by a space, so
            // expected texts end in a space too, as in "Character=Pug action=Ball ". Parameters
            // that hold no string are left out of the line.
            std::string line;
            for (const auto& p : event.parameters)
                if (const auto* text = std::get_if<std::string>(&p.value)) line += p.name + "=" + *text + " ";
            out.push_back(line);
        }
        return out;
    }
    // The last event of that name, or "(none)": a missing event fails the check, not the program.
    static std::string LastEvent(const std::string& name) {
        const auto events = Events(name);
        return events.empty() ? "(none)" : events.back();
    }
    // A house pet whose animator carries the care flags, loaded as the current pet.
    Animator* LoadAnimatorPet() {
        // Registers one animator pet, makes it character 0 and waits for its model to load. The
        // manifest, the pooling manager and the registry must be in place before
        // CreateCharacterModels asks for the model. A load that does not finish fails the
        // expectation but still returns, so callers check the pointer before using it.
        Assets::SetManifest(AssetManifest::Parse(R"({"assets": {"Pet/Care/Puppy.prefab": {"shape": "capsule",
          "animation": "animator", "defaultClip": "Idle", "clips": {"Idle": {"length": 1.0, "wrap": "loop"}},
          "animator": {"parameters": {"changeToNewState": "bool", "choosingNextState": "bool", "inIdleState": "bool",
            "inTiredIdleState": "bool", "inAsleepIdleState": "bool", "inWakeUpOnReturnState": "bool",
            "inNeedState": "bool", "inInteractState": "bool", "inOldAnim": "bool", "isTired": "bool",
            "isAsleep": "bool", "inNeedRoom": "bool", "transitionHintActive": "bool", "isDailyReward": "bool",
            "isBrushing": "bool", "currentSubstate": "int"}}}}})"));
        if (!PoolingManager::instance) GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        registry.characters = {{{"Title"}, {"Pet/Care/Puppy.prefab"}}};
        House().characterBikeManager = &registry;
        SaveData::SetCurrentCharacter(0);
        House().CreateCharacterModels(-1);
        EXPECT_TRUE(world->engine->RunUntil([&] { return House().HasNewAnims(); }, 120));
        return House().petNewAnimation.Get();
    }
    // The house keeps a plain pointer to this registry while models load, so it is a fixture
    // member and not a local of the loading helper. Tests that use a local registry set the
    // house's pointer back to null before they end.
    PetTitleCharacterManager registry;
    // Seconds of frames without input.
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
};

// Walks through the conditions for starting an action: none is running, navigation is free, the
// house is not animating, and the first action of the type agrees. Each refusal is lifted before
// the next is tried, so a failed check points at one condition. The variables bath and secondBath
// both hold Game probes.
TEST_F(MenuPetCareTest, OneActionAtATimeAndOnlyTheFirstOfItsType) {
    ProbeAction* ball = AddAction(T::Ball);
    ProbeAction* bath = AddAction(T::Game);
    ProbeAction* secondBath = AddAction(T::Game);
    House().TriggerPetAction(T::Ball);
    EXPECT_EQ(House().ActiveAction, ball);
    EXPECT_TRUE(House().waitingForAction);
    House().TriggerPetAction(T::Game);
    EXPECT_EQ(bath->started, 0) << "refused while the ball play runs";
    House().DeActivateAction();
    EXPECT_EQ(ball->ended, 1);
    EXPECT_FALSE(House().IsDoingPetCareAction());
    EXPECT_FALSE(House().waitingForAction);

    bath->canDo = false;
    House().TriggerPetAction(T::Game);
    // The count is one, not two: the earlier request during the ball play was turned away before
    // the action was asked. The check for a running action therefore comes before CanDoAction.
    EXPECT_EQ(bath->asked, 1);
    EXPECT_EQ(secondBath->asked, 0) << "a refusal by the first of a type is final";
    EXPECT_FALSE(House().IsDoingPetCareAction());

    bath->canDo = true;
    M().canNavigate = false;
    House().TriggerPetAction(T::Game);
    EXPECT_EQ(bath->started, 0) << "a taken navigation latch refuses";
    M().canNavigate = true;
    House().animating = true;
    House().TriggerPetAction(T::Game);
    EXPECT_EQ(bath->started, 0) << "an animating house refuses";
    House().animating = false;
    House().TriggerPetAction(T::Game);
    EXPECT_EQ(bath->started, 1);
    House().TriggerPetAction(T::Health);  // no such action: nothing changes
    EXPECT_EQ(House().ActiveAction, bath);
}

// A finished action counts as an interaction and sends one event whatever the pet wanted, but only
// a match with the current need clears that need and records it as the last one. An unfinished
// action does none of this, even when it matches.
TEST_F(MenuPetCareTest, CompletionCountsReportsAndClearsOnlyTheMatchingNeed) {
    ProbeAction* ball = AddAction(T::Ball);
    SaveData::SetCurrentCharacter(static_cast<int>(Characters::Pug));
    struct Case {
        T need;
        bool completes;
        int interactions;
        T needAfter, lastAfter;
    };
    const Case cases[] = {
        {T::Feed, true, 1, T::Feed, T::None},   // done, but not what the pet asked for
        {T::Ball, false, 0, T::Ball, T::None},  // left before it was done: nothing at all
        {T::Ball, true, 1, T::None, T::Ball},
    };
    for (const Case& c : cases) {
        // The counter and the event log keep growing over the three cases, so each case measures
        // the difference from its own start.
        const int before = SaveData::TotalTimesInteracted();
        const std::size_t eventsBefore = Events("PetInteract").size();
        House().currentNeed = c.need;
        House().lastNeed = T::None;
        ball->completes = c.completes;
        House().TriggerPetAction(T::Ball);
        House().DeActivateAction();
        EXPECT_EQ(SaveData::TotalTimesInteracted() - before, c.interactions) << static_cast<int>(c.need) << c.completes;
        const auto events = Events("PetInteract");
        EXPECT_EQ(events.size() - eventsBefore, static_cast<std::size_t>(c.interactions));
        if (c.interactions) {
            // Stops the test before back() is called on a list without a new event; back() on an
            // empty vector is undefined.
            ASSERT_GT(events.size(), eventsBefore);
            EXPECT_EQ(events.back(), "Character=Pug action=Ball ");
        }
        EXPECT_EQ(House().currentNeed, c.needAfter);
        EXPECT_EQ(House().lastNeed, c.lastAfter);
    }
}

// Covers a negative id, the first id past the roster and one far beyond it. The report has to fall
// back to a known name, because such an id cannot be looked up in the roster.
TEST_F(MenuPetCareTest, ASavedPetOutsideTheRosterIsReportedAsTheLabrador) {
    AddAction(T::Ball);
    for (int saved : {-1, CharacterCount, 1000}) {
        SaveData::SetCurrentCharacter(saved);
        House().TriggerPetAction(T::Ball);
        House().DeActivateAction();
        EXPECT_EQ(LastEvent("PetInteract"), "Character=Labrador action=Ball ") << saved;
    }
}

TEST_F(MenuPetCareTest, BubblePopsUpBobsAndComesBackAfterARoomChange) {
    GameObject& bubble = *House().thoughtBubble.Get();
    // With the dog show marked as done, SetNeed passes over that need. The bubble starts at scale
    // 0, has grown to 1 within 1.1 s and then moves up and down around its place.
    SaveData::SetHasCompletedGallowinNeedToday(true);
    House().SetNeed();
    EXPECT_EQ(bubble.GetTransform().localScale.x, 0.0f);
    Wait(1.1f);
    EXPECT_EQ(bubble.GetTransform().localScale.x, 1.0f);
    Wait(0.35f);
    EXPECT_GT(bubble.GetTransform().localPosition.y, 5.0f) << "bobbing";

    House().OnRightArrow();
    EXPECT_EQ(bubble.GetTransform().localScale.x, 0.0f) << "hidden while the room changes";
    // The wait spans the 0.6 s during which navigation is closed and the 1.1 s allowed above for
    // growing, so 1.7 s is enough for the bubble to be whole again.
    Wait(1.7f);
    EXPECT_EQ(bubble.GetTransform().localScale.x, 1.0f) << "the need shows again in the new room";
}

TEST_F(MenuPetCareTest, StaleWaitingForActionClearsWithoutACompletion) {
    ProbeAction* ball = AddAction(T::Ball);
    // A null action raises the waiting flag without making anything active. That is the state
    // ClearWaitingForAction may undo; with a real action running, the last part of the test shows
    // that the flag has to stay.
    House().AssignActiveAction(nullptr);  // a stroke waiting for the player's hand
    ASSERT_TRUE(House().waitingForAction);
    // The idle timer shows whether the frame loop runs: it holds its value while the house waits
    // and grows again once the flag is cleared.
    const float timer = House().idleAnimTimer;
    Wait(1.0f);
    EXPECT_EQ(House().idleAnimTimer, timer) << "the frame loop pauses while waiting";
    const int before = SaveData::TotalTimesInteracted();
    House().ClearWaitingForAction();
    EXPECT_FALSE(House().waitingForAction);
    EXPECT_EQ(SaveData::TotalTimesInteracted(), before);
    Wait(1.0f);
    EXPECT_GT(House().idleAnimTimer, timer);

    House().TriggerPetAction(T::Ball);
    House().ClearWaitingForAction();
    EXPECT_TRUE(House().waitingForAction) << "a running action keeps its wait";
    EXPECT_EQ(House().ActiveAction, ball);
}

// Swiping left goes to the next room and swiping right to the one before. The D key and the left
// arrow key do the same and are reported as swipes, while the on-screen arrows are reported as
// buttons.
TEST_F(MenuPetCareTest, RoomChangesBySwipeArrowAndKey) {
    // Events sent before the test's own moves are counted here and cut off below, so the
    // comparison holds just the moves made in this test.
    const auto roomChanges = Events("RoomChange").size();
    auto swipe = [&](Swipe::SwipeDirection d) { House().CheckForRoomChange(nullptr, d); };
    swipe(Swipe::SwipeDirection::Left);
    EXPECT_EQ(House().CurrentRoom, Room::Bathroom);
    EXPECT_TRUE(House().changingRooms);
    EXPECT_FALSE(M().canNavigate);
    // Cameras are indexed by room: 2 is the bathroom, 1 the living room. The shown room has
    // priority 10 and the one left behind -1, set at once when the change starts.
    EXPECT_EQ(House().roomCameras[2]->Priority(), 10);
    EXPECT_EQ(House().roomCameras[1]->Priority(), -1);
    swipe(Swipe::SwipeDirection::Left);  // ignored during the change
    // The change has two timers. At 0.55 s both still hold, at 0.65 s navigation is free but the
    // change guard is not, and at 0.75 s both are free. The later waits of 0.8 s therefore end
    // after the guard.
    Wait(0.55f);
    EXPECT_FALSE(M().canNavigate) << "navigation stays closed for 0.6 s";
    Wait(0.1f);
    EXPECT_TRUE(M().canNavigate);
    EXPECT_TRUE(House().changingRooms) << "the change guard holds 0.7 s";
    Wait(0.1f);
    EXPECT_FALSE(House().changingRooms);
    EXPECT_EQ(House().CurrentRoom, Room::Bathroom);

    House().OnRightArrow();
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::RecRoom);
    PressKey(KeyCode::D);
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::ComingSoon);
    PressKey(KeyCode::LeftArrow);
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::RecRoom);
    House().OnLeftArrow();
    Wait(0.8f);
    swipe(Swipe::SwipeDirection::Right);
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::LivingRoom);
    swipe(Swipe::SwipeDirection::Up);  // not a room direction
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::LivingRoom);

    const auto events = Events("RoomChange");
    const std::vector<std::string> sent(events.begin() + static_cast<long>(roomChanges), events.end());
    const std::vector<std::string> expected{
        "value=Bathroom Method=Swipe ", "value=RecRoom Method=Button ", "value=ComingSoon Method=Swipe ",
        "value=RecRoom Method=Swipe ",  "value=Bathroom Method=Button ", "value=LivingRoom Method=Swipe ",
    };
    // Comparing the whole list also shows that the swipe made during the first change and the
    // upward swipe sent nothing: eight swipes, keys and arrows would otherwise give more than
    // these six lines.
    EXPECT_EQ(sent, expected);
}

// The living room is the left end and the ComingSoon room the right end. Going past either end
// opens the pet carousel and does not wrap round to the other end.
TEST_F(MenuPetCareTest, RoomEdgesLeadToThePetCarousel) {
    struct Case {
        Room from;
        bool leftArrow;  // else the right arrow
    };
    for (Case c : {Case{Room::LivingRoom, true}, Case{Room::ComingSoon, false}}) {
        House().CurrentRoom = c.from;
        c.leftArrow ? House().OnLeftArrow() : House().OnRightArrow();
        Wait(0.8f);
        EXPECT_EQ(House().CurrentRoom, Room::PetSelect) << static_cast<int>(c.from);
        EXPECT_EQ(Stack(), "MenuPetCare > MenuCharacterSelect");
        // Puts the menus back for the second case: the carousel leaves the stack, two frames let
        // that settle, and the navigation latch is opened by hand so that the next arrow is not
        // refused.
        M().ClearToMainMenu();
        Frames(2);
        M().canNavigate = true;
    }
    EXPECT_EQ(LastEvent("RoomChange"), "value=PetSelect Method=Button ");
}

TEST_F(MenuPetCareTest, SwipesWaitWhileThePetOrTheBallIsUnderTheFingerOrAPanelIsOpen) {
    PointerEventData finger;
    finger.position = Vector2{500.0f, 900.0f};
    struct Case {
        const char* guard;
        std::function<void()> set, clear;
    };
    const Case cases[] = {
        {"a finger down on the pet", [&] { House().pettingDetector->OnPointerDown(finger); },
         [&] { House().pettingDetector->OnPointerUp(finger); }},
        {"a stroke under way", [&] { House().pettingDetector->currentlyPetting = true; },
         [&] { House().pettingDetector->currentlyPetting = false; }},
        {"the ball held", [&] { House().btnBall->isPressed = true; }, [&] { House().btnBall->isPressed = false; }},
        {"the build panel", [&] { House().purchaseBuildableScreen->SetActive(true); },
         [&] { House().purchaseBuildableScreen->SetActive(false); }},
        {"the daily reward", [&] { House().dailyRewardPanel->SetActive(true); },
         [&] { House().dailyRewardPanel->SetActive(false); }},
    };
    for (const Case& c : cases) {
        c.set();
        // Swiping right from the living room would open the carousel, so a guard that fails shows
        // up in the menu stack as well as in the room.
        House().CheckForRoomChange(nullptr, Swipe::SwipeDirection::Right);
        Wait(0.8f);
        EXPECT_EQ(Stack(), "MenuPetCare") << c.guard;
        EXPECT_EQ(House().CurrentRoom, Room::LivingRoom) << c.guard;
        // Once the finger lifts or the panel closes, the same swipe works.
        c.clear();
        House().CheckForRoomChange(nullptr, Swipe::SwipeDirection::Left);
        Wait(0.8f);
        EXPECT_EQ(House().CurrentRoom, Room::Bathroom) << c.guard;
        // Returns to the living room, since each guard is tried from there. The empty method text
        // stands for a change that no input caused.
        House().StartRoomChange(Room::LivingRoom, "");
        Wait(0.8f);
    }
}

TEST_F(MenuPetCareTest, EachRoomsActivityAreasAreLiveOnlyInThatRoomAfterEveryShow) {
    struct Area {
        const Ref<GameObject>* area;
        Room room;
    };
    const Area areas[] = {{&House().btnFoodBowl, Room::LivingRoom}, {&House().btnPoop, Room::LivingRoom},
                          {&House().btnBath, Room::Bathroom}, {&House().btnBuildHairbrush, Room::Bathroom}};
    // Compares each area's active state with whether it belongs to the room, so an area left on
    // elsewhere fails just like one missing where it is needed.
    auto check = [&](Room room, const char* after) {
        for (const Area& a : areas)
            EXPECT_EQ((*a.area)->activeSelf(), a.room == room) << (*a.area)->GetName() << " in room "
                                                                << static_cast<int>(room) << " after " << after;
        EXPECT_EQ(House().btnBall->gameObject().activeSelf(), room == Room::LivingRoom)
            << "the ball in room " << static_cast<int>(room) << " after " << after;
    };
    // No buildable counts as built, so the bathroom offers the area for building the hairbrush.
    // With the brush built that area would stay hidden and the table above would not hold.
    BuildableObjects::objectsBuilt = 0;
    House().Show();
    Frames(1);
    check(Room::LivingRoom, "the first Show");
    for (Room room : {Room::Bathroom, Room::RecRoom, Room::ComingSoon, Room::LivingRoom}) {
        House().StartRoomChange(room, "");
        Wait(0.8f);
        ASSERT_EQ(House().CurrentRoom, room);
        check(room, "the room change");
        House().Show();
        Frames(1);
        check(room, "a Show");
        // Clearing the layer switches off the areas and the room's hit box, and ResetUI must bring
        // back only what this room allows. Running the pair in each room catches a reset that
        // restores another room's areas.
        House().ClearUI();
        for (const Area& a : areas) EXPECT_FALSE((*a.area)->activeSelf()) << (*a.area)->GetName();
        EXPECT_FALSE(House().roomHitBoxes[static_cast<std::size_t>(room)]->activeSelf()) << "cleared with the layer";
        House().ResetUI();
        check(room, "ResetUI");
        EXPECT_TRUE(House().roomHitBoxes[static_cast<std::size_t>(room)]->activeSelf());
    }
}

TEST_F(MenuPetCareTest, TheBathroomShowsTheBrushOnlyOnceTheHairbrushIsBuilt) {
    BuildableObjects& buildables = *House().buildableObjectManager.Get();
    for (bool built : {true, false}) {
        BuildableObjects::objectsBuilt = built ? static_cast<int>(BuildableObjectFlags::HairBrushUnlocked) : 0;
        // The flags are static and changing them alone redraws nothing; Initialise applies them to
        // the objects and their outlines. It has to run before the room change that chooses
        // between the brush and the build area.
        buildables.Initialise();
        EXPECT_EQ(buildables.objectsToBuild[0]->activeSelf(), built);
        EXPECT_EQ(buildables.objectOutlines[0]->activeSelf(), !built);
        House().OnRightArrow();
        Wait(0.8f);
        ASSERT_EQ(House().CurrentRoom, Room::Bathroom);
        EXPECT_EQ(House().btnBrush->activeSelf(), built);
        EXPECT_EQ(House().btnBuildHairbrush->activeSelf(), !built);
        // Going back to the living room checks that both areas disappear, and it leaves the next
        // pass starting from the same room.
        House().OnLeftArrow();
        Wait(0.8f);
        EXPECT_FALSE(House().btnBrush->activeSelf());
        EXPECT_FALSE(House().btnBuildHairbrush->activeSelf());
    }
    buildables.SetActiveObject(3, true);  // no such object: skipped
    buildables.SetActiveObject(-1, true);
    // The last pass ran with nothing built, so object 0 is off. It must still be off after the
    // calls with indexes 3 and -1, which shows that neither was turned into a valid index.
    EXPECT_FALSE(buildables.objectsToBuild[0]->activeSelf());
}

// Needs are tried in a fixed order: feeding, bath, poo, the day's dog show, then a drawn pastime.
// The first row has the first four due at once and feeding wins. Dirt at 0.49 asks for a bath,
// while exactly 0.5 does not and lets the poo through.
TEST_F(MenuPetCareTest, NeedPriorityAndRepeatRule) {
    struct Case {
        bool feeding;
        float dirt;
        bool cleaning, showDone;
        int draw;
        T last, need;
    };
    const Case cases[] = {
        {true, 0.1f, true, false, 0, T::None, T::Feed},
        {false, 0.49f, true, false, 0, T::None, T::Bath},
        {false, 0.5f, true, false, 0, T::None, T::Poop},
        // The day's dog show comes before the pastimes.
        {false, 0.5f, false, false, 0, T::None, T::Gallowin},
        {false, 1.0f, false, true, 0, T::None, T::Ball},
        {false, 1.0f, false, true, 0, T::Ball, T::Brush},
        {false, 1.0f, false, true, 1, T::Stroke, T::Ball},
        {false, 1.0f, false, true, 2, T::Brush, T::Game},
        {false, 1.0f, false, true, 3, T::Game, T::Photobooth},
        {false, 1.0f, false, true, 4, T::Photobooth, T::Rhythm},
        {false, 1.0f, false, true, 5, T::Rhythm, T::Photobooth},
        {false, 1.0f, false, true, 6, T::Health, T::Rhythm},
        {false, 1.0f, false, true, 6, T::Ball, T::Health},
    };
    for (const Case& c : cases) {
        House().needsFeeding = c.feeding;
        House().needsCleaning = c.cleaning;
        SaveData::SetPetsDirtiness(c.dirt);
        SaveData::SetHasCompletedGallowinNeedToday(c.showDone);
        House().lastNeed = c.last;
        // Seeding comes last so that the draw inside SetNeed takes this number. Draw 0 gives Ball,
        // or Brush when the last need was Ball; draw 6 gives Health, or Rhythm when the last need
        // was Health. A repeat is thus swapped for another pastime and not drawn again.
        SeedNextDraw(0, 7, c.draw);
        House().SetNeed();
        EXPECT_EQ(House().currentNeed, c.need) << "draw " << c.draw << " last " << static_cast<int>(c.last);
        EXPECT_TRUE(House().thoughtBubble->activeSelf());
    }

    // With the cabinet in the house, the day's dog-show need comes before the pastimes again.
    AddAction(T::Gallowin);
    House().lastNeed = T::None;
    SaveData::SetHasCompletedGallowinNeedToday(false);
    House().SetNeed();
    EXPECT_EQ(House().currentNeed, T::Gallowin);
    SaveData::SetHasCompletedGallowinNeedToday(true);

    AddAction(T::Ball);
    House().TriggerPetAction(T::Ball);
    // The need is read while the ball play runs, then SetNeed is called again. Changing it here
    // would let the action finish against a need the player was not shown when it started.
    const T shown = House().currentNeed;
    House().SetNeed();
    EXPECT_EQ(House().currentNeed, shown) << "a running action keeps the need";
}

TEST_F(MenuPetCareTest, BubbleTappedInAnotherRoomMovesThereThenStartsTheAction) {
    ProbeAction* health = AddAction(T::Health);
    // Ahead of the scene's own cabinet, so that the probe is the Health action started.
    auto& actions = House().allPetCareActions;
    // Moves the last action to the front and shifts the others back by one. After this the
    // positions no longer agree with PetCareSceneBuilder::ActionIndex, so probes have to be added
    // before it.
    std::rotate(actions.begin(), actions.end() - 1, actions.end());
    House().currentNeed = T::Health;
    M().menuPetCare->thoughtBubble->SetActive(true);
    House().CheckRoom(House().currentNeed);
    EXPECT_EQ(House().CurrentRoom, Room::Bathroom);
    EXPECT_EQ(LastEvent("RoomChange"), "value=Bathroom Method=Bubble ");
    // The action starts between 0.55 s and 0.65 s, together with navigation opening and before the
    // change guard ends at 0.7 s.
    Wait(0.55f);
    EXPECT_EQ(health->started, 0);
    Wait(0.1f);
    EXPECT_EQ(health->started, 1) << "the need is acted on when the room change arrives";

    House().DeActivateAction();
    EXPECT_EQ(House().currentNeed, T::None);
    // Brings the total to 0.75 s, past the 0.7 s guard. Without it the next room request would
    // fall inside the old change and be ignored.
    Wait(0.1f);
    House().CheckRoom(T::Rhythm);  // no rhythm action in the house: the room changes, nothing starts
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::RecRoom);
    EXPECT_FALSE(House().IsDoingPetCareAction());
}

TEST_F(MenuPetCareTest, SlowTickReachesEveryActionAndThePooCheckOnlyThePoo) {
    ProbeAction* bowl = AddAction(T::Feed);
    ProbeAction* poo = AddAction(T::Poop);
    ProbeAction* health = AddAction(T::Health);
    // One slow tick reaches the three probes once each. The separate poo check then raises only
    // the poo's count, from 1 to 2, and only while the living room is the current room.
    House().UpdatePetCareSystems();
    for (ProbeAction* a : {bowl, poo, health}) EXPECT_EQ(a->slowTicks, 1);
    House().CurrentRoom = Room::LivingRoom;
    House().CheckPoopTimer();
    EXPECT_EQ(poo->slowTicks, 2);
    EXPECT_EQ(bowl->slowTicks, 1);
    House().CurrentRoom = Room::Bathroom;
    House().CheckPoopTimer();
    EXPECT_EQ(poo->slowTicks, 2) << "the poo is looked at in the living room only";
}

TEST_F(MenuPetCareTest, ShineCycleFollowsTheRoomOrder) {
    AddAction(T::Poop);
    AddAction(T::Feed);
    House().CurrentRoom = Room::LivingRoom;
    // A copy, because cycling changes the list in place. One cycle moves the front entry to the
    // back: the second becomes the first, and the old first is at index 3.
    const auto order = House().livingRoomShineOrder;
    House().CycleThroughShineList();
    EXPECT_EQ(House().livingRoomShineOrder[0], order[1]);
    EXPECT_EQ(House().livingRoomShineOrder[3], order[0]);
    House().CurrentRoom = Room::ComingSoon;
    House().CycleThroughShineList();
    EXPECT_EQ(House().livingRoomShineOrder[0], order[1]) << "no shine outside the three rooms";

    Material material;
    // This is whichever action stands last in the list. Its type does not matter here, as the
    // shine is watched through the material it is given.
    PetCareAction* feed = House().allPetCareActions.back();
    feed->shineMaterial = {&material};
    feed->ShineObject();
    // After 1 s the sweep is about halfway, between 0.3 and 0.7, and by 2.2 s the amount is back
    // at 0, so no streak stays on the object.
    Wait(1.0f);
    EXPECT_GT(material.GetFloat("_Amount"), 0.3f);
    EXPECT_LT(material.GetFloat("_Amount"), 0.7f);
    Wait(1.2f);
    EXPECT_EQ(material.GetFloat("_Amount"), 0.0f);
}

// The level runs from 1, clean, down to 0, and loses 0.1 for each full eight hours since the
// stamp. Seventeen hours hold two such steps, so 1.0 becomes 0.8; seven hours hold none and leave
// the stamp in place; 0.05 less one step stops at 0.
TEST_F(MenuPetCareTest, DirtAgesOverTheUtcClock) {
    struct Case {
        long long storedHoursAgo;  // negative: ahead of the clock
        float dirt, dirtAfter;
        bool stampMoves;
    };
    const Case cases[] = {
        {17, 1.0f, 0.8f, true}, {7, 1.0f, 1.0f, false}, {8, 0.05f, 0.0f, true},
        {-5, 1.0f, 1.0f, false},  // a stamp from the future waits for the clock
    };
    for (const Case& c : cases) {
        SaveData::SetPetsDirtiness(c.dirt);
        const auto stored = Clock::UtcNow() - std::chrono::hours{c.storedHoursAgo};
        SaveData::SetLastDirtyUpdate(stored);
        Frames(1);
        EXPECT_NEAR(SaveData::PetsDirtiness(), c.dirtAfter, 1e-5f) << c.storedHoursAgo;
        EXPECT_EQ(SaveData::LastDirtyUpdate() != stored, c.stampMoves) << c.storedHoursAgo;
    }

    // The clock moved back two days and set right again: the dirt ages by the real time only.
    SaveData::SetPetsDirtiness(1.0f);
    const auto stamp = Clock::UtcNow();
    SaveData::SetLastDirtyUpdate(stamp);
    Clock::Advance(-std::chrono::hours{48});
    Frames(1);
    Clock::Advance(std::chrono::hours{30});
    Frames(1);
    EXPECT_EQ(SaveData::LastDirtyUpdate(), stamp) << "the moved-back clock leaves the stamp";
    EXPECT_NEAR(SaveData::PetsDirtiness(), 1.0f, 1e-5f);
    // The clock was set back 48 hours and then forward 30, so it stands 18 hours before the stamp.
    // Another 18 reach the stamp and 17 more pass it, which gives two steps and a level of 0.8.
    Clock::Advance(std::chrono::hours{18 + 17});
    Frames(1);
    EXPECT_NEAR(SaveData::PetsDirtiness(), 0.8f, 1e-5f) << "17 hours past the stamp";

    // A save that never stored the dirt time: the first frame drops to 0.
    SaveData::SetPetsDirtiness(1.0f);
    SaveData::SetLastDirtyUpdate(Clock::Earliest());
    Frames(1);
    EXPECT_EQ(SaveData::PetsDirtiness(), 0.0f);
    EXPECT_EQ(SaveData::LastDirtyUpdate(), Clock::UtcNow());

    // The local offset east or west of UTC changes nothing: 17 h, then 7 more, then 8 after the stamp.
    for (int offsetHours : {9, -7}) {
        ASSERT_TRUE(Clock::SetUtcOffset(std::chrono::hours{offsetHours}));
        SaveData::SetPetsDirtiness(1.0f);
        SaveData::SetLastDirtyUpdate(Clock::UtcNow());
        Clock::Advance(std::chrono::hours{17});
        Frames(1);
        EXPECT_NEAR(SaveData::PetsDirtiness(), 0.8f, 1e-5f) << offsetHours;
        // After a step the stamp moves to the present and the odd hour is dropped. Seventeen and
        // seven hours make 24, yet there is no third step, because only seven have passed since
        // the new stamp; the eighth hour brings it to 0.7.
        Clock::Advance(std::chrono::hours{7});
        Frames(1);
        EXPECT_NEAR(SaveData::PetsDirtiness(), 0.8f, 1e-5f) << offsetHours;
        Clock::Advance(std::chrono::hours{1});
        Frames(1);
        EXPECT_NEAR(SaveData::PetsDirtiness(), 0.7f, 1e-5f) << offsetHours;
    }
}

// The waits stand just before and after the limits: 19.9 s and 20.1 s for tired, then 40.1 s for
// asleep. Being tired only changes which states the picker may choose, while falling asleep
// switches the animator at once.
TEST_F(MenuPetCareTest, TiredAfterTwentySecondsAsleepAfterFortyAndATapWakes) {
    using S = PetCareAnimationState;
    Animator* pet = LoadAnimatorPet();
    ASSERT_NE(pet, nullptr);
    const auto offered = [](S state) { return NewAnimationStatePicker::IsAvailable(state); };
    Wait(19.9f);
    EXPECT_FALSE(House().isSleepy);
    Wait(0.2f);
    EXPECT_TRUE(House().isSleepy);
    EXPECT_FALSE(House().isAsleep);
    EXPECT_TRUE(pet->GetBool("isTired"));
    EXPECT_FALSE(offered(S::Idle));
    EXPECT_TRUE(offered(S::IdleTired)) << "tiredness is offered to the picker, not forced";
    Wait(20.0f);
    EXPECT_TRUE(House().isAsleep);
    EXPECT_TRUE(pet->GetBool("isAsleep"));
    EXPECT_TRUE(pet->GetBool("inAsleepIdleState")) << "sleep snaps the animator to its state";
    EXPECT_FALSE(pet->GetBool("inIdleState"));
    EXPECT_FALSE(offered(S::IdleTired));
    // A key press counts as activity just as a tap does. It has to clear the house's flags, the
    // animator's flags and the idle timer together; a timer left at 40 s would send the pet back
    // to sleep on a later frame.
    PressKey(KeyCode::Space);
    EXPECT_FALSE(House().isSleepy);
    EXPECT_FALSE(House().isAsleep);
    EXPECT_LT(House().idleAnimTimer, 0.1f);
    for (const char* flag : {"isTired", "isAsleep", "inTiredIdleState", "inAsleepIdleState"})
        EXPECT_FALSE(pet->GetBool(flag)) << flag;
    EXPECT_TRUE(offered(S::Idle)) << "waking offers the idle state again";
}

TEST_F(MenuPetCareTest, WithoutAnAnimatorThePetNeverTires) {
    // Forty-one seconds is past both the tired and the asleep limits, so flags still down mean
    // that the house needs an animator to tire and is not merely slow.
    Wait(41.0f);
    EXPECT_FALSE(House().isSleepy);
    EXPECT_FALSE(House().isAsleep);
}

TEST_F(MenuPetCareTest, AutosaveOpensTheCloudSaveOnlyWhenSomethingChanged) {
    TempData::saveDataHasChanged = false;
    // Just over the ten seconds after which the house looks at the save. With nothing changed the
    // timer goes back to 5 and not to 0, so the next look comes after half the time.
    TempData::timeSinceLastSave = 10.5f;
    Frames(1);
    EXPECT_NEAR(TempData::timeSinceLastSave, 5.0f, 0.1f) << "nothing changed: look again in 5 s";
    // Without a saved-game client the open only clears the saving flag; the change stays to send.
    TempData::saveDataHasChanged = true;
    TempData::timeSinceLastSave = 10.5f;
    Frames(1);
    EXPECT_LT(TempData::timeSinceLastSave, 0.1f);
    EXPECT_FALSE(SaveData::saving);
    EXPECT_TRUE(TempData::saveDataHasChanged);

    ProbeAction* ball = AddAction(T::Ball);
    House().TriggerPetAction(T::Ball);
    ASSERT_EQ(House().ActiveAction, ball);
    TempData::timeSinceLastSave = 10.5f;
    Frames(1);
    // The timer keeps its 10.5 s and a little more, so the look is put off and not dropped: the
    // save stays due for when the action has ended.
    EXPECT_GT(TempData::timeSinceLastSave, 10.0f) << "an action pauses the autosave";
}

// Two pets are requested in a row, the second before the first model has loaded. Only the newer
// one may become the house's pet and be announced to the actions; the older has to be handed back
// to its pool when it arrives.
TEST_F(MenuPetCareTest, AnOvertakenModelLoadGoesBackToThePool) {
    const std::string dog = "Characters/Pet/Care/Labrador.prefab", cat = "Characters/Pet/Care/WhiteCat.prefab";
    Assets::SetManifest(AssetManifest::Parse(R"({"assets": {
      "Characters/Pet/Care/Labrador.prefab": {"shape": "capsule"},
      "Characters/Pet/Care/WhiteCat.prefab": {"shape": "capsule"}}})"));
    GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
    PetTitleCharacterManager registry;
    registry.characters = {{{"Labrador/Title"}, {dog}}, {{"WhiteCat/Title"}, {cat}}};
    House().characterBikeManager = &registry;
    ProbeAction* probe = AddAction(T::Ball);
    int changes = 0;
    // Counts how often the actions are told of a new pet. The counter is reached through a pointer
    // set afterwards, because AddComponent creates the object without passing arguments.
    struct Counter : PetCareAction {
        int* n = nullptr;
        void OnCharacterChange(Characters) override { ++*n; }
    };
    auto* counter = GameObject::Create("Counter")->AddComponent<Counter>();
    counter->n = &changes;
    House().allPetCareActions.push_back(counter);
    (void)probe;

    SaveData::SetCurrentCharacter(static_cast<int>(Characters::Labrador));
    House().CreateCharacterModels(-1);
    SaveData::SetCurrentCharacter(static_cast<int>(Characters::WhiteKitten));
    House().CreateCharacterModels(-1);  // before the first arrives
    ASSERT_TRUE(world->engine->RunUntil([&] { return House().PetObject.Get() != nullptr; }, 120));
    // The wait above ends as soon as a pet is there. These extra frames give the overtaken load
    // time to arrive too, so that a late model replacing the cat would be noticed.
    Frames(30);
    EXPECT_EQ(House().previousPath, cat);
    EXPECT_EQ(House().ActivePetCategory, PetType::Cat);
    EXPECT_EQ(changes, 1) << "only the current load reaches the actions";
    auto* dogPool = PoolingManager::instance->FindPool(dog);
    ASSERT_NE(dogPool, nullptr);
    EXPECT_EQ(dogPool->InstanceCount(), 0u) << "the stale Labrador went back to the pool";
    EXPECT_EQ(House().PetObject->GetTransform().parent(),
              &House().petRoomHolder[static_cast<int>(House().CurrentRoom)]->GetTransform());
    // The registry is a local of this test, so the house must let go of it before it is destroyed.
    // The manifest is static and would otherwise carry over into later tests.
    House().characterBikeManager = nullptr;
    Assets::ResetForTests();
}

// Runs without a world, since both functions are static. A request of -1 means no particular pet,
// so the saved one decides. A saved pet without a care model gives 0 even when a pet that has one
// is requested, as the second row shows.
TEST(MenuPetCareModelTest, PetsWithoutACareModelShowTheLabradorAsADog) {
    struct Case {
        int saved, requested, shown;
        PetType type;
    };
    const Case cases[] = {
        {static_cast<int>(Characters::Zebra), -1, 0, PetType::Dog},
        {static_cast<int>(Characters::Zebra), static_cast<int>(Characters::Pug), 0, PetType::Dog},
        {static_cast<int>(Characters::Pug), -1, static_cast<int>(Characters::Pug), PetType::Dog},
        {static_cast<int>(Characters::Lioness), -1, static_cast<int>(Characters::Lioness), PetType::Lion},
        {static_cast<int>(Characters::EasterRabbit), -1, static_cast<int>(Characters::EasterRabbit), PetType::Rabbit},
        {static_cast<int>(Characters::Duckling), -1, static_cast<int>(Characters::Duckling), PetType::Duckling},
        {static_cast<int>(Characters::XmasCat), -1, static_cast<int>(Characters::XmasCat), PetType::Cat},
        {25, -1, 0, PetType::Dog},
        {-4, -1, 0, PetType::Dog},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuPetCare::CareModelPet(c.requested, c.saved), c.shown) << c.saved << "/" << c.requested;
        EXPECT_EQ(MenuPetCare::DefinePetType(c.saved), c.type) << c.saved;
    }
}

// A 9:16 screen is the reference and needs no change; the narrower 9:19.5 one adds about 4.92.
// Zero, negative and NaN aspects give exactly 0, so a screen size that is not usable leaves the
// lens as it is.
TEST(MenuPetCareFovTest, LensFollowsTheScreenAspect) {
    EXPECT_NEAR(MenuPetCare::FovModifierFor(9.0f / 16.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(MenuPetCare::FovModifierFor(9.0f / 19.5f), 4.92f, 0.01f);
    EXPECT_EQ(MenuPetCare::FovModifierFor(0.0f), 0.0f);
    EXPECT_EQ(MenuPetCare::FovModifierFor(-1.0f), 0.0f);
    EXPECT_EQ(MenuPetCare::FovModifierFor(std::nanf("")), 0.0f);
}
}  // namespace

namespace {
TEST_F(MenuPetCareTest, EveryTypeHasItsSlotAndAnUnbuiltOneStartsNothing) {
    const auto& actions = House().allPetCareActions;
    // The list must be as long as the slot order, because tests and placement reach an action by
    // its type's index. The first and fourth slots are also fixed by the tutorial, which refers to
    // them by position.
    ASSERT_EQ(actions.size(), PetCareSceneBuilder::ActionOrder.size());
    EXPECT_EQ(actions[0]->ActionType(), T::Feed) << "the first-run tutorial points at the bowl";
    EXPECT_EQ(actions[3]->ActionType(), T::Ball) << "and at the fourth action, the ball";
    EXPECT_NE(dynamic_cast<PetPetting*>(actions[static_cast<std::size_t>(PetCareSceneBuilder::ActionIndex(T::Stroke))]),
              nullptr);

    // A need whose activity is not built shows its bubble; tapping it starts nothing and locks nothing.
    auto* unbuilt = GameObject::Create("PhotoboothPlaceholder")->AddComponent<PlaceholderPetCareAction>();
    unbuilt->type = T::Photobooth;
    House().allPetCareActions[static_cast<std::size_t>(PetCareSceneBuilder::ActionIndex(T::Photobooth))] = unbuilt;
    House().CheckRoom(T::Photobooth);
    // The wait covers the room change, after which the bubble's action would start. The
    // placeholder starts nothing, and the waiting flag must be down as well, or the house would
    // stand still.
    Wait(0.8f);
    EXPECT_EQ(House().CurrentRoom, Room::RecRoom);
    EXPECT_FALSE(House().IsDoingPetCareAction());
    EXPECT_FALSE(House().waitingForAction);
    EXPECT_EQ(House().currentNeed, T::Photobooth);

    // An activity takes its slot, the slot's shine material with it; a type without a slot is refused.
    const Material* gameShine = actions[static_cast<std::size_t>(PetCareSceneBuilder::ActionIndex(T::Game))]->shineMaterial[0];
    // Placing the probe replaces the slot's old action, which is why its material was read just
    // before. The list keeps its length, and since actions is a reference it shows the new entry
    // at once.
    ProbeAction* game = AddAction(T::Game);
    EXPECT_EQ(actions[static_cast<std::size_t>(PetCareSceneBuilder::ActionIndex(T::Game))], game);
    ASSERT_EQ(game->shineMaterial.size(), 1u);
    EXPECT_EQ(game->shineMaterial[0], gameShine);
    EXPECT_EQ(actions.size(), PetCareSceneBuilder::ActionOrder.size());
    auto* none = GameObject::Create("None")->AddComponent<ProbeAction>();
    EXPECT_FALSE(PetCareSceneBuilder::PlaceAction(House(), none));

    // An activity appended after the slots is found past its type's placeholder.
    auto* booth = GameObject::Create("Photobooth")->AddComponent<ProbeAction>();
    // The first action of a type normally has the last word, but a placeholder is passed over. The
    // search goes on to this probe at the end of the list and starts it.
    booth->type = T::Photobooth;
    House().allPetCareActions.push_back(booth);
    House().TriggerPetAction(T::Photobooth);
    EXPECT_EQ(House().ActiveAction, booth);
}

TEST_F(MenuPetCareTest, ALiftedUndraggedPressOnThePetOpensTheCarouselAndItsCloseComesBack) {
    struct Case {
        bool letGo, dragged, tutorialDone, opens;
    };
    const Case cases[] = {
        {true, false, true, true},
        {false, false, true, false},  // still held: the petting game's press
        {true, true, true, false},    // a stroke
        {true, false, false, false},  // the petting tutorial decides
    };
    for (const Case& c : cases) {
        SaveData::SetCompletedPettingTutorial(c.tutorialDone);
        // The event carries whether the finger was lifted and whether it was dragged. Only lifted,
        // undragged and with the tutorial done opens the carousel; each other row changes one of
        // the three and must leave the house on screen.
        House().pettingDetector->onPointerDown.Raise(c.letGo, c.dragged);
        Wait(0.8f);
        EXPECT_EQ(Stack() == "MenuPetCare > MenuCharacterSelect", c.opens) << c.letGo << c.dragged << c.tutorialDone;
        if (!c.opens) continue;
        EXPECT_EQ(House().CurrentRoom, Room::PetSelect);
        EXPECT_EQ(LastEvent("RoomChange"), "value=PetSelect Method=TapPet ");
        EXPECT_FALSE(House().hasCreatedCharacter) << "the model is made again when the house comes back";
        // The carousel reports how it was closed through this text. Setting it here fixes the
        // method in the last event, since the test calls the back handler without pressing a real
        // button.
        M().menuCharacterSelect->returnMethod = "Button";
        M().menuCharacterSelect->OnBackButtonPressed();
        Wait(0.8f);
        EXPECT_EQ(Stack(), "MenuPetCare");
        EXPECT_EQ(House().CurrentRoom, Room::LivingRoom);
        EXPECT_EQ(LastEvent("RoomChange"), "value=LivingRoom Method=Button ");
    }
}

TEST_F(MenuPetCareTest, ClearUIHidesTheLayerAndResetUIBringsBackWhatTheRoomAllows) {
    House().currentNeed = T::Ball;
    House().thoughtBubble->SetActive(true);
    // A bubble caught at 0.3 while growing is hidden with the layer. ResetUI has to set the full
    // size itself, or the bubble would come back small.
    House().thoughtBubble->GetTransform().localScale = Vector3{0.3f, 0.3f, 0.3f};
    House().ClearUI();
    for (const Ref<GameObject>* go : {&House().btnPlay, &House().btnPet, &House().btnChangeRoomLeft,
                                      &House().btnChangeRoomRight, &House().thoughtBubble})
        EXPECT_FALSE((*go)->activeSelf()) << (*go)->GetName();
    EXPECT_EQ(MenuTopBarNew::instance->currentTopBarState, MenuTopBarNew::ShouldHide);

    House().ResetUI();
    for (const Ref<GameObject>* go : {&House().btnPlay, &House().btnPet, &House().btnChangeRoomLeft,
                                      &House().btnChangeRoomRight, &House().thoughtBubble})
        EXPECT_TRUE((*go)->activeSelf()) << (*go)->GetName();
    EXPECT_EQ(House().thoughtBubble->GetTransform().localScale.x, 1.0f) << "a half-grown bubble is made whole";
    EXPECT_EQ(MenuTopBarNew::instance->currentTopBarState, House().stateOfTopBar) << "the house's own bar, coins and gems";
    EXPECT_NE(House().stateOfTopBar & MenuTopBarNew::ShowCoins, 0);

    // A pet held mid-stroke keeps its touch area through ClearUI; ComingSoon has none; no need, no bubble.
    House().pettingDetector->hasHiddenMenus = true;
    House().ClearUI();
    EXPECT_TRUE(House().btnPet->activeSelf());
    House().pettingDetector->hasHiddenMenus = false;
    House().CurrentRoom = Room::ComingSoon;
    House().currentNeed = T::None;
    House().ResetUI();
    EXPECT_FALSE(House().btnPet->activeSelf());
    EXPECT_FALSE(House().thoughtBubble->activeSelf());
}

TEST_F(MenuPetCareTest, EdgeHintsFollowTheRoomAfterTwentyIdleSeconds) {
    struct Case {
        Room room;
        int drawn;
        bool feeding, cleaning;
        LeftTransitions left;
        RightTransitions right;
        bool slidOut;  // gone again ten seconds later
    };
    using L = LeftTransitions;
    using R = RightTransitions;
    const Case cases[] = {
        {Room::LivingRoom, 0, false, false, L::BlackCat, R::None, true},  // a dog is shown the black cat
        {Room::LivingRoom, 2, false, false, L::None, R::RightBubbles, false},
        {Room::Bathroom, 3, true, true, L::Poop, R::None, false},
        {Room::Bathroom, 3, true, false, L::Food, R::None, true},
        {Room::Bathroom, 3, false, false, L::None, R::Music, false},
        {Room::RecRoom, 0, false, false, L::LeftBubbles, R::None, false},
        {Room::ComingSoon, 0, false, false, L::None, R::None, false},
    };
    // Each row sets the room, the needs and the timer directly, so it starts the same whatever the
    // row before left. Unlike the draw, which is used only in the living room and the bathroom,
    // the needs decide what the bathroom's left hint shows: poo comes before food.
    for (const Case& c : cases) {
        House().CurrentRoom = c.room;
        House().ActivePetCategory = PetType::Dog;
        House().needsFeeding = c.feeding;
        House().needsCleaning = c.cleaning;
        House().roomAnimTimer = 0.0f;
        Wait(19.9f);
        EXPECT_EQ(House().currentActiveLeft, L::None);
        // The living room draws a hint from 0-2, the bathroom from 2-3.
        if (c.room == Room::LivingRoom) SeedNextDraw(0, 3, c.drawn);
        // Seeded 0.1 s before the 20 s mark, so that the hint's own draw is the next one. Seeding
        // before the long wait would risk other draws using the number up first.
        if (c.room == Room::Bathroom) SeedNextDraw(2, 4, c.drawn);
        Wait(0.2f);
        const std::string at = std::to_string(static_cast<int>(c.room)) + "/" + std::to_string(c.drawn);
        EXPECT_EQ(House().currentActiveLeft, c.left) << at;
        EXPECT_EQ(House().currentActiveRight, c.right) << at;
        if (c.left != L::None) {
            EXPECT_TRUE(House().leftTransitions[static_cast<std::size_t>(c.left)]->activeSelf()) << at;
        }
        EXPECT_EQ(House().btnTransitionHint->activeSelf(), c.room == Room::LivingRoom && c.left != L::None) << at;
        // Checked about 11.6 s after the hint appeared. Some hints have slid out again by then and
        // the others stay, but the tappable hint area is gone in either case.
        Wait(11.5f);
        const bool gone = House().currentActiveLeft == L::None && House().currentActiveRight == R::None;
        EXPECT_EQ(gone, c.slidOut || (c.left == L::None && c.right == R::None)) << at;
        EXPECT_FALSE(House().btnTransitionHint->activeSelf()) << at;
        // A room change clears whatever is still shown.
        House().StartRoomChange(c.room == Room::LivingRoom ? Room::Bathroom : Room::LivingRoom, "");
        Wait(0.8f);
        EXPECT_EQ(House().currentActiveLeft, L::None) << at;
        EXPECT_EQ(House().currentActiveRight, R::None) << at;
    }
    // Input keeps the hint away.
    House().CurrentRoom = Room::RecRoom;
    // Twenty-five seconds pass, more than the 20 s limit, but a key press each second restarts the
    // timer so it does not get near it.
    for (int i = 0; i < 25; ++i) {
        Wait(1.0f);
        PressKey(KeyCode::Space);
    }
    EXPECT_EQ(House().currentActiveLeft, L::None);
}

// Up moves from the living room to the bathroom and wraps from the rec room back to the living
// room; down goes the other way round. The carousel's room is outside this ring, and going down
// from it leads to the rec room.
TEST_F(MenuPetCareTest, DecoratingStepsRoundTheThreeLivingRooms) {
    struct Case {
        Room from;
        bool up;
        Room to;
    };
    const Case cases[] = {
        {Room::LivingRoom, true, Room::Bathroom}, {Room::RecRoom, true, Room::LivingRoom},
        {Room::LivingRoom, false, Room::RecRoom}, {Room::Bathroom, false, Room::LivingRoom},
        {Room::PetSelect, false, Room::RecRoom},
    };
    const std::size_t roomChanges = Events("RoomChange").size();
    for (const Case& c : cases) {
        House().CurrentRoom = c.from;
        House().ChangeCameraAndRoomOnly(c.up);
        const auto to = static_cast<std::size_t>(c.to);
        // Checked without a wait: the change takes effect inside the call and does not take the
        // change guard, so a player decorating can step on at once.
        EXPECT_EQ(House().CurrentRoom, c.to) << static_cast<int>(c.from) << c.up;
        EXPECT_EQ(House().roomCameras[to]->Priority(), 10);
        EXPECT_EQ(House().roomCameras[static_cast<std::size_t>(c.from)]->Priority(), -1);
        EXPECT_TRUE(House().roomHitBoxes[to]->activeSelf());
        EXPECT_FALSE(House().perRoomInteractables[to]->activeSelf()) << "the decorations take the room";
        EXPECT_TRUE(House().perRoomInteractables[static_cast<std::size_t>(c.from)]->activeSelf());
        EXPECT_FALSE(House().changingRooms);
    }
    EXPECT_EQ(Events("RoomChange").size(), roomChanges) << "decorating reports no room change";
}

TEST_F(MenuPetCareTest, TheModelsStartStateDirtLookAndANeedLookedAtAgain) {
    using S = PetCareAnimationState;
    // Three hours is past the two after which the pet wakes up on return, yet short of the eight
    // that add dirt. The level stays at 0.5, and the skin shows (1 - 0.5) x 0.7 = 0.35.
    SaveData::SetLastDirtyUpdate(Clock::UtcNow() - std::chrono::hours(3));
    SaveData::SetPetsDirtiness(0.5f);
    Animator* pet = LoadAnimatorPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_TRUE(pet->GetBool("inWakeUpOnReturnState")) << "back after three hours: the pet wakes up";
    EXPECT_TRUE(pet->GetBool("changeToNewState"));
    ASSERT_NE(House().PetsMaterial, nullptr);
    EXPECT_NEAR(House().PetsMaterial->GetFloat("_DirtAmount"), 0.35f, 1e-5f);

    // A need shown for ten seconds is looked at again, the room compared with the need's.
    House().currentNeed = T::Bath;
    // The animator's flags are set by hand to act as a need already on show in its own room. At
    // 9.5 s nothing has happened; by 10.2 s the house has looked again and found that the bath is
    // not in this room.
    pet->SetBool("inNeedState", true);
    pet->SetBool("inNeedRoom", true);
    Wait(9.5f);
    EXPECT_FALSE(pet->GetBool("choosingNextState"));
    Wait(0.7f);
    EXPECT_TRUE(pet->GetBool("choosingNextState"));
    EXPECT_FALSE(pet->GetBool("inNeedRoom")) << "the bath's room is not the living room";
    EXPECT_FALSE(pet->GetBool("inNeedState"));

    // Offered twice without a snap: the first only offers, the second switches at once.
    NewAnimationStatePicker::availableStates = {S::Idle};
    pet->SetBool("changeToNewState", false);
    // The false asks for no immediate switch. The first call only adds the state to the offered
    // list; the second finds it there already, which is taken as a reason to switch now.
    House().AddAnimationStateToList(S::Interact, false);
    EXPECT_FALSE(pet->GetBool("inInteractState"));
    House().AddAnimationStateToList(S::Interact, false);
    EXPECT_TRUE(pet->GetBool("inInteractState"));
    EXPECT_TRUE(pet->GetBool("changeToNewState"));
}

TEST_F(MenuPetCareTest, TheNeedsAnimationIsOnOfferOnlyWhileThePetHasANeed) {
    using S = PetCareAnimationState;
    SaveData::SetCompletedPetCareTutorial(true);
    // The need is cleared before the model loads, because loading decides which states are
    // offered. Later SetNeed adds the need's state and completing the feeding takes it away again.
    House().currentNeed = T::None;
    ASSERT_NE(LoadAnimatorPet(), nullptr);
    EXPECT_FALSE(NewAnimationStatePicker::IsAvailable(S::Need)) << "no need, no need's animation to pick";
    EXPECT_TRUE(NewAnimationStatePicker::IsAvailable(S::Idle));
    House().needsFeeding = true;
    House().SetNeed();
    ASSERT_EQ(House().currentNeed, T::Feed);
    EXPECT_TRUE(NewAnimationStatePicker::IsAvailable(S::Need)) << "the need is offered to the picker";
    House().OnActionComplete(T::Feed);
    EXPECT_FALSE(NewAnimationStatePicker::IsAvailable(S::Need));
}

TEST(MenuPetCareDirtLookTest, SkinDirtFollowsTheLevelWithinItsRange) {
    const std::pair<float, float> cases[] = {{1.0f, 0.0f}, {0.5f, 0.35f}, {0.0f, 0.7f},
                                             {-2.0f, 0.7f}, {3.0f, 0.0f}, {std::nanf(""), 0.0f}};
    // The amount is 0.7 times what is missing from 1, with the level held between 0 and 1 first:
    // -2 counts as 0 and gives 0.7, while 3 counts as 1 and gives 0. NaN shows no dirt.
    for (auto [dirt, amount] : cases) EXPECT_NEAR(MenuPetCare::DirtAmountFor(dirt), amount, 1e-5f) << dirt;
}

TEST_F(MenuPetCareTest, ANaNDirtLevelInTheRecordReadsAsACleanPet) {
    // Written straight into the record, past the setter, and the caches are dropped so that the
    // next read really meets the NaN. A NaN fails each comparison, so it has to be replaced before
    // it reaches the bath rule or the ageing.
    SaveData::cloudSaveData.Data[std::string(SaveKeys::PetsDirtiness)] = std::nan("");
    SaveData::ResetCaches();
    Frames(2);
    EXPECT_EQ(SaveData::PetsDirtiness(), 1.0f);
    House().SetNeed();
    EXPECT_NE(House().currentNeed, T::Bath);
    EXPECT_EQ(House().currentNeedSprite->sprite, std::string("Need") + PetCareActionName(House().currentNeed));
    SaveData::SetLastDirtyUpdate(Clock::UtcNow() - std::chrono::hours(9));
    Frames(1);
    EXPECT_NEAR(SaveData::PetsDirtiness(), 0.9f, 1e-5f) << "the default ages like a stored level";

    // A stamp at the far end of the clock's range counts as the oldest stamp, without overflow.
    SaveData::SetLastDirtyUpdate(Clock::Instant(std::chrono::seconds(std::numeric_limits<long long>::min() + 1)));
    Frames(1);
    EXPECT_EQ(SaveData::PetsDirtiness(), 0.0f);
    EXPECT_EQ(SaveData::LastDirtyUpdate(), Clock::UtcNow());
}

TEST_F(MenuPetCareTest, ShowWhileTheDailyRewardIsOpenLeavesTheHouseAlone) {
    GameObject* reward = GameObject::Create("DailyRewardPanel");
    House().dailyRewardPanel = reward;
    House().CurrentRoom = Room::Bathroom;
    // Switched off by hand as a marker: Show turns the current room's objects on, so they stay off
    // only if Show leaves early while the reward panel is open.
    House().perRoomInteractables[static_cast<std::size_t>(Room::Bathroom)]->SetActive(false);
    House().Show();
    EXPECT_FALSE(House().perRoomInteractables[static_cast<std::size_t>(Room::Bathroom)]->activeSelf());
    reward->SetActive(false);
    House().Show();
    EXPECT_TRUE(House().perRoomInteractables[static_cast<std::size_t>(Room::Bathroom)]->activeSelf());
}

TEST_F(MenuPetCareTest, ShowWritesTheMultiplierAndBestScoreAndCountsThePetsForTheAward) {
    // The effective multiplier, not the run's raw one: rank 2 counts three missions, 2 x (3 + 2).
    TempData::InnerScoreMultiplier = 2;
    Mission::currentRank = 2;
    SaveData::SetBestScore(1234567.5f);
    AwardsPanel& awards = M().menuMissions->awardPanel;
    // Five unlocks on top of the pet a new save already has give at least six. Show records that
    // number as the award's value and makes it collectable, but the level stays at 0 until the
    // player collects it.
    for (int pet = 1; pet <= 5; ++pet) SaveData::UnlockPetById(pet);
    const float unlocked = static_cast<float>(SaveData::TotalPetsUnlocked());
    ASSERT_GE(unlocked, 6.0f);
    EXPECT_EQ(awards.GetAwardLevel(Awards::PetFriends), 0);
    House().Show();
    EXPECT_EQ(House().txtMultiplier->text, "x10");
    EXPECT_EQ(House().txtHighscore->text, "1,234,568");
    EXPECT_EQ(awards.GetAwardValue(Awards::PetFriends), static_cast<int>(unlocked));
    EXPECT_TRUE(awards.GetAwardCollect(Awards::PetFriends));  // waits to be collected on the awards tab
    EXPECT_EQ(awards.GetAwardLevel(Awards::PetFriends), 0);
}

TEST_F(MenuPetCareTest, EdgeHintsSpreadOnceWithTheScreenWidthWhenTheHouseStarts) {
    // A 9:19.5 screen pushes the hints further out than a 9:16 one; a wide screen pulls them in.
    for (float multiplier : {0.625f, 0.96f, -0.5f}) {
        // Set before the new house is built, since the offset is taken from it when the house
        // starts. The positions are read before the first frame for the same reason.
        TempData::screenSizeMultiplier = multiplier;
        auto* house = GameObject::Create("OtherHouse")->AddComponent<MenuPetCare>();
        PetCareSceneBuilder::Build(*house, GameObject::Create("OtherRooms"));
        auto x = [](const Ref<GameObject>& hint) { return hint->GetTransform().GetPosition().x; };
        std::vector<float> left, right;
        for (const auto& hint : house->leftTransitions) left.push_back(x(hint));
        for (const auto& hint : house->rightTransitions) right.push_back(x(hint));
        // Three frames, though one would start the house: an offset added on each frame would show
        // up here as three times the distance. For 0.625 a hint moves 0.3125 outwards, and for
        // -0.5 it moves 0.25 inwards.
        Frames(3);
        for (std::size_t i = 0; i < left.size(); ++i)
            EXPECT_FLOAT_EQ(x(house->leftTransitions[i]), left[i] - multiplier * 0.5f) << multiplier << " left " << i;
        for (std::size_t i = 0; i < right.size(); ++i)
            EXPECT_FLOAT_EQ(x(house->rightTransitions[i]), right[i] + multiplier * 0.5f) << multiplier << " right " << i;
    }
}
}  // namespace

namespace {
TEST_F(MenuPetCareTest, AnIdleCatMeowsEveryPeriodUntilTheNextRequest) {
    ASSERT_TRUE(AudioClipLibrary::LoadManifest(std::string(HOPLARK_TEST_DATA_DIR) + "/audio/clips.json"));
    auto* audio = GameObject::Instantiate(GameAudioController::ScenePrefab())->GetComponent<GameAudioController>();
    ASSERT_NE(audio, nullptr);
    GameAudioController::Instance = audio;
    Assets::SetManifest(AssetManifest::Parse(R"({"assets": {"Pet/Care/Cat.prefab": {"shape": "capsule",
      "animation": "legacy", "defaultClip": "Idle", "clips": {"Idle": {"length": 1.0, "wrap": "loop"},
      "Petting": {"length": 1.0, "wrap": "loop"}}}}})"));
    if (!PoolingManager::instance) GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
    // The white kitten is the second entry, so the first is only a filler that keeps its index
    // right.
    registry.characters = {{{"Title"}, {"Other"}}, {{"Title"}, {"Pet/Care/Cat.prefab"}}};
    House().characterBikeManager = &registry;
    SaveData::SetCurrentCharacter(static_cast<int>(Characters::WhiteKitten));
    House().CreateCharacterModels(-1);
    ASSERT_TRUE(world->engine->RunUntil([&] { return House().HasOldAnims(); }, 120));
    ASSERT_EQ(House().ActivePetCategory, PetType::Cat);
    // Each new sound counted once: the pool is emptied after every look.
    const auto meowsOver = [&](float seconds) {
        int meows = 0;
        // Looks after each single frame and then stops all sounds. A meow left playing would be
        // found again on the next frame and counted many times over.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) {
            Frames(1);
            for (AudioSource* source : audio->audioSourcePool)
                if (source && source->isPlaying() && source->clip() == audio->meow) ++meows;
            audio->StopAll();
        }
        return meows;
    };
    EXPECT_EQ(meowsOver(7.5f), 1) << "2 s in, then 5.6 s of quiet";
    EXPECT_EQ(meowsOver(8.0f), 1);
    // Asks for the petting clip, which must end the meow loop. The silence is then watched for 16
    // s, twice as long as the window just before it that held one meow.
    House().UpdatePetAnimation(GameConstants::PetCareAnimations::petStrokingAnim, true, false,
                               PetCareAnimationState::Interact, false);
    EXPECT_EQ(meowsOver(16.0f), 0) << "another clip stops the loop";
}
}  // namespace

namespace {
TEST_F(MenuPetCareTest, TheFirstShowSetsTheBuildableObjectsFromTheSave) {
    // A fresh save counts the hairbrush as built: the brush shows, its outline does not.
    const BuildableObjects& buildables = *House().buildableObjectManager;
    // Nothing is called here first: building the world has already shown the house, and that first
    // showing has to apply the save's flags.
    EXPECT_TRUE(buildables.objectsToBuild[0]->activeSelf());
    EXPECT_FALSE(buildables.objectOutlines[0]->activeSelf());
}
}  // namespace

namespace {
TEST_F(MenuPetCareTest, BackOverTheHouseOpensTheDeveloperPanelOnlyInHouse) {
    const IMenu& panel = *M().menuDeveloperOptions.Get();
    ProbeAction* ball = AddAction(T::Ball);
    House().TriggerPetAction(T::Ball);
    ASSERT_EQ(House().ActiveAction, ball);
    House().OnBackButtonPressed();
    EXPECT_FALSE(panel.IsPanelShowing()) << "not while an action runs";
    House().DeActivateAction();
    House().OnBackButtonPressed();
    // Compared with the build kind instead of a fixed value, so the test holds both in builds that
    // have the developer panel and in those that do not.
    EXPECT_EQ(panel.IsPanelShowing(), KVNativeUtilsManager::IsInHouseDevBuild());
    EXPECT_EQ(Stack(), "MenuPetCare") << "the panel lies over the house, off the stack";
}
}  // namespace

namespace {
// How long the player was away when the model loads, and whether the animator pet wakes up for the return.
class MenuPetCareReturnTest : public MenuPetCareTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(MenuPetCareReturnTest, ThePetWakesUpOnlyAfterTwoHoursAway) {
    const auto [awaySeconds, wakes] = GetParam();
    // With a running clock, 7199 s could grow to 7200 s while the model loads and turn the case
    // round. A fixed clock keeps the boundary exact.
    ASSERT_TRUE(Clock::IsFixed());
    // The last dirt stamp also serves as the time the player left. Two hours are too few to add
    // dirt, so the frames run during the load do not move it.
    SaveData::SetLastDirtyUpdate(Clock::UtcNow() - std::chrono::seconds(awaySeconds));
    Animator* pet = LoadAnimatorPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->GetBool("inWakeUpOnReturnState"), wakes) << awaySeconds << " s away";
    EXPECT_EQ(pet->GetBool("inIdleState"), !wakes) << awaySeconds << " s away";
}
// The values stand one second apart on both sides of two hours: 7199 s keeps the pet idle and 7200
// s wakes it, so the limit itself counts as away.
INSTANTIATE_TEST_SUITE_P(AwayTimes, MenuPetCareReturnTest,
                         ::testing::Values(std::pair{7199, false}, std::pair{7200, true}, std::pair{0, false}));
}  // namespace
