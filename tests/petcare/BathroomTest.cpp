/*
 * Plays the bathroom's pet care actions in a full menu world: bathing, brushing and buying the
 * hairbrush. A bath runs from soap to shower to a closing sequence and saves at the last pop;
 * brushing fills a bar while the brush is on target and saves its gain even when left early. Tests
 * put the action into a state with pointer events or direct positions, then wait a counted time,
 * so the waits follow the actions' timings. Saved and shown dirtiness run upwards: 1 means clean.
 */
#include <cmath>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "petcare/BathTub.h"
#include "petcare/BuildPetCareObject.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetBrushing.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using T = PetCareActionType;

class BathroomTest : public MenuWorld {
protected:
    // The tutorials are marked done before the first counted frame, and the room change gets a
    // second to finish, because the actions under test belong to the bathroom.
    void SetUp() override {
        Start();
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedPetCareTutorial(true);
        SaveData::SetLastDirtyUpdate(Clock::UtcNow());
        Step(1);
        House().StartRoomChange(PetCareRoom::Bathroom, "");
        Wait(1.0f);
        ASSERT_EQ(House().CurrentRoom, PetCareRoom::Bathroom);
    }
    MenuPetCare& House() { return *M().menuPetCare.Get(); }
    // Finds the house's own instance by its dynamic type and returns the first match. It throws
    // when there is none, so the reference is always valid.
    template <typename A>
    A& Action() {
        for (PetCareAction* action : House().allPetCareActions)
            if (auto* found = dynamic_cast<A*>(action)) return *found;
        throw std::logic_error("no such action");
    }
    BathTub& Bath() { return Action<BathTub>(); }
    PetBrushing& Brushing() { return Action<PetBrushing>(); }
    // Frames with the run controller's frame clock.
    void Step(int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            // Copied after each single frame, not once at the end, so code and tests that read
            // TempData::time see it advance frame by frame.
            TempData::time = Time::time();
        }
    }
    // Rounded to the nearest whole frame, since plain truncation could lose one to floating-point
    // error.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / kFrame))); }
    static PointerEventData Finger(int id = 0, Vector2 at = {540.0f, 960.0f}) {
        PointerEventData e;
        e.pointerId = id;
        e.position = at;
        return e;
    }
    // The soap held still over the foam, where a drag's hit would put it, once the pet is lowered.
    void HoldSoapOnPet() {
        Wait(0.55f);
        // The press marks the soap as held; its place is then written directly, so no camera
        // projection is involved.
        Bath().btnSoapDrag->OnPointerDown(Finger());
        Bath().soap->GetTransform().SetPosition(Bath().bubbleArray[0]->GetTransform().parent()->GetPosition());
    }
    void StartBath() {
        ASSERT_TRUE(EventSystem::Tap("MainCanvas/MenuPetCare/Panel/BathButton").pressed);
        ASSERT_EQ(House().ActiveAction, &Bath());
    }
    // An unset reference counts as not shown. Only the object's own flag is read, not those of its
    // parents.
    template <typename C>
    static bool Shown(const Ref<C>& part) {
        return part && part->gameObject().activeSelf();
    }
    // Returns the text parameters of the BuildableRooms events in the order they were logged and
    // skips values of other types. The cast to a reference throws if another analytics service is
    // installed.
    static std::vector<std::string> BuildableEvents() {
        auto& analytics = dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
        std::vector<std::string> out;
        for (const auto& event : analytics.Events())
            if (event.name == "BuildableRooms")
                for (const auto& p : event.parameters)
                    if (const auto* text = std::get_if<std::string>(&p.value)) out.push_back(*text);
        return out;
    }
    int PoppingBubbles() {
        int n = 0;
        // A bubble that is bursting is still active but has its collider switched off. An intact
        // one has both, and a finished one is inactive.
        for (const auto& bubble : Bath().bubbleArray)
            n += bubble->activeSelf() && !bubble->GetComponent<BoxCollider>()->enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(BathroomTest, ADirtyPetIsSoapedThenShoweredBubbleByBubbleToASavedClean) {
    SaveData::SetPetsDirtiness(0.4f);
    // Set so that the end of the test can show a completed bath clearing the need.
    House().currentNeed = T::Bath;
    const int interactions = SaveData::TotalTimesInteracted();
    StartBath();
    EXPECT_TRUE(Active(Bath().tutorialHand)) << "the hand shows until the bath tutorial is done";
    EXPECT_FALSE(Active(House().btnPlay)) << "the house controls step aside";
    HoldSoapOnPet();

    // One bubble per 0.15 s sample from 0.5 s on; the soap phase stops at 80 % of ten.
    Wait(0.6f);
    EXPECT_EQ(Bath().activeBubbles, 4);
    EXPECT_FALSE(Active(Bath().tutorialHand));
    Wait(0.6f);
    EXPECT_EQ(Bath().activeBubbles, 8);
    EXPECT_EQ(Bath().ShowingBubbles(), 8);
    EXPECT_FALSE(Shown(Bath().btnSoapDrag)) << "the soap phase is over";
    Wait(1.0f);
    EXPECT_EQ(Bath().activeBubbles, 8) << "no sampling after the soap phase";

    Wait(1.0f);
    ASSERT_TRUE(Bath().showerPhaseRunning);
    ASSERT_TRUE(Shown(Bath().btnShowerDrag));
    Bath().btnShowerDrag->OnPointerDown(Finger());
    EXPECT_TRUE(Bath().showerParticle->isPlaying());

    // The spray meets several bubbles at once, yet pops start at least 0.1 s apart.
    float lastPop = -1.0f;
    int popping = 0;
    // The frame limit ends the loop even if a bubble never bursts; the count after it then fails.
    for (int frame = 0; frame < 120 && Bath().ShowingBubbles() > 0; ++frame) {
        Step(1);
        // Bursting bubbles plus those already gone give the number of pops started. The sum does
        // not fall when a burst ends, so each rise marks a new pop.
        const int now = PoppingBubbles() + (8 - Bath().ShowingBubbles());
        ASSERT_LE(now - popping, 1) << "two pops in one frame";
        if (now > popping) {
            if (lastPop >= 0.0f) {
                EXPECT_GE(TempData::time - lastPop, 0.1f - 1e-4f);
            }
            lastPop = TempData::time;
            popping = now;
        }
        if (popping == 4) {
            EXPECT_NEAR(SaveData::PetsDirtiness(), 0.4f, 1e-6f) << "the save waits for the last pop";
            EXPECT_GT(House().shownDirtLevel, 0.4f);
        }
    }
    Wait(1.2f);
    EXPECT_EQ(Bath().ShowingBubbles(), 0);
    EXPECT_FLOAT_EQ(SaveData::PetsDirtiness(), 1.0f);
    EXPECT_FLOAT_EQ(House().shownDirtLevel, 1.0f);
    EXPECT_FALSE(Shown(Bath().btnBack)) << "no leaving once washed";
    EXPECT_FALSE(SaveData::CompletedBathTutorial()) << "marked at the very end";

    // The closing sequence takes up to 4.3 s in all. The tutorial flag, the interaction count and
    // the return of the controls are checked only after it.
    Wait(1.0f + 3 * 0.3f + 1.0f + 0.2f + 1.0f + 0.2f);
    EXPECT_TRUE(SaveData::CompletedBathTutorial());
    EXPECT_FALSE(House().IsDoingPetCareAction());
    EXPECT_EQ(SaveData::TotalTimesInteracted(), interactions + 1);
    EXPECT_EQ(House().currentNeed, T::None);
    EXPECT_TRUE(Active(House().btnPlay));
    EXPECT_EQ(Bath().bathCam->Priority(), -1);
    EXPECT_TRUE(Bath().CanDoAction());
}

TEST_F(BathroomTest, AHesitatingPlayerIsShownTheHandAndTheGlowEveryThreeSeconds) {
    SaveData::SetCompletedBathTutorial(true);
    Bath().matSoap->SetFloat(PetCareAction::shineProperty, 0.0f);
    StartBath();
    EXPECT_FALSE(Active(Bath().tutorialHand));
    // The two waits surround the three-second mark: no hand at 2.8 s, a hand at 3.2 s.
    Wait(2.8f);
    EXPECT_FALSE(Active(Bath().tutorialHand));
    Wait(0.4f);
    EXPECT_TRUE(Active(Bath().tutorialHand));
    Wait(1.0f);
    EXPECT_GT(Bath().matSoap->GetFloat(PetCareAction::shineProperty), -0.7f) << "the soap glows";

    // Holding the soap away from the foam raises nothing but counts as activity.
    Bath().btnSoapDrag->OnPointerDown(Finger());
    Bath().soap->GetTransform().SetPosition(Vector3{0, 50, 0});
    // Longer than the three seconds after which the hand would return, so holding the soap must
    // keep resetting the idle time.
    Wait(3.5f);
    EXPECT_FALSE(Active(Bath().tutorialHand));
    EXPECT_EQ(Bath().activeBubbles, 0);

    // A drag moves the soap under the finger as the player's camera shows it, at the tub's soap depth;
    // once let go it no longer follows.
    const Camera* eye = Camera::main() ? Camera::main() : Bath().petCamera.Get();
    // A world point is projected to the screen and handed to the drag, which must bring the soap
    // back to x 18.5 and y 1.0. This works only if the drag uses the same camera and depth.
    const Vector3 wall = eye->WorldToScreenPoint(Vector3{18.5f, 1.0f, BathTub::SoapHeldZ - 0.01f});
    Bath().btnSoapDrag->OnDrag(Finger(0, {wall.x, wall.y}));
    const Vector3 soapAt = Bath().soap->GetTransform().GetPosition();
    EXPECT_NEAR(soapAt.x, 18.5f, 0.01f);
    EXPECT_NEAR(soapAt.y, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(Bath().soap->GetTransform().localPosition.z, -0.69f);

    // A second finger's release leaves the soap held.
    Bath().btnSoapDrag->OnPointerUp(Finger(1));
    EXPECT_TRUE(Bath().soapIsBeingHeld);
    EXPECT_TRUE(Bath().btnSoapDrag->isPressed);
    Bath().btnSoapDrag->OnPointerUp(Finger(0));
    EXPECT_FALSE(Bath().soapIsBeingHeld);
    // A full unit away from the last place, far more than the tolerance of 0.01, so a soap that
    // still followed would be noticed.
    const Vector3 elsewhere = eye->WorldToScreenPoint(Vector3{17.5f, 0.5f, BathTub::SoapHeldZ - 0.01f});
    Bath().btnSoapDrag->OnDrag(Finger(0, {elsewhere.x, elsewhere.y}));
    EXPECT_NEAR(Bath().soap->GetTransform().GetPosition().x, soapAt.x, 0.01f) << "a released soap is not dragged";
}

TEST_F(BathroomTest, LeavingDuringTheShowerKeepsTheSaveAndTheTutorial) {
    SaveData::SetPetsDirtiness(0.4f);
    House().currentNeed = T::Bath;
    const int interactions = SaveData::TotalTimesInteracted();
    StartBath();
    HoldSoapOnPet();
    // With the 0.55 s spent in HoldSoapOnPet this is about 5 s into the bath, past the soap phase
    // and the change to the shower.
    Wait(4.5f);
    ASSERT_TRUE(Bath().showerPhaseRunning);
    Bath().btnShowerDrag->OnPointerDown(Finger());
    Wait(0.5f);
    EXPECT_GT(House().shownDirtLevel, 0.4f) << "partly cleaner to look at";
    EXPECT_FALSE(Bath().CanDoAction()) << "no second bath while one runs";

    ASSERT_TRUE(EventSystem::Tap("MainCanvas/MenuPetCare/Panel/BathBackButton").pressed);
    // The shown level rises with each pop but is only a preview. Leaving before the last pop keeps
    // the saved 0.4, the need and the interaction count.
    EXPECT_FLOAT_EQ(SaveData::PetsDirtiness(), 0.4f);
    EXPECT_FALSE(SaveData::CompletedBathTutorial());
    EXPECT_EQ(SaveData::TotalTimesInteracted(), interactions);
    EXPECT_EQ(House().currentNeed, T::Bath);
    EXPECT_FALSE(House().IsDoingPetCareAction());
    EXPECT_EQ(Bath().ShowingBubbles(), 0);
    EXPECT_FALSE(Bath().showerParticle->isPlaying());
    // Gives a movement left running by the cancelled bath time to show itself before the resting
    // place is compared.
    Wait(1.0f);
    EXPECT_EQ(Bath().petHolder->GetTransform().localPosition, BathTub::PetRest) << "no leftover lowering";

    // The next bath starts from scratch.
    StartBath();
    EXPECT_EQ(Bath().activeBubbles, 0);
    EXPECT_TRUE(Bath().soapPhaseRunning);
}

// The soap is held at one depth in front of the pet: every bubble must be within its reach from there,
// or a rub never raises enough foam for the shower.
TEST_F(BathroomTest, EveryBubbleIsWithinTheHeldSoapsReachWhateverThePet) {
    for (PetType type : {PetType::Dog, PetType::Cat, PetType::Rabbit}) {
        House().ActivePetCategory = type;
        StartBath();
        // Bubble positions are taken only after the pet has been lowered into the tub.
        Wait(0.6f);
        Transform& soap = Bath().soap->GetTransform();
        for (const auto& bubble : Bath().bubbleArray) {
            const Vector3 at = bubble->GetTransform().GetPosition();
            soap.SetPosition(at);
            // Only the depth is replaced, so the distance measured is what remains when the soap
            // is held exactly in front of the bubble.
            soap.localPosition.z = BathTub::SoapHeldZ;
            EXPECT_LT(Vector3::Distance(soap.GetPosition(), at), BathTub::SoapReach) << static_cast<int>(type);
        }
        Bath().ExitButtonOnPress();
        Wait(0.5f);
    }
}

TEST_F(BathroomTest, TheBarShowsTheFoamRaisedThenTheFoamWashedOff) {
    struct Case {
        int count, total;
        float soap, shower;
    };
    // Soap: raised against 80 % of the bubbles; shower: the share gone of those showing at its start.
    const Case cases[] = {{0, 10, 0.0f, 1.0f}, {4, 10, 0.5f, 0.6f}, {8, 10, 1.0f, 0.2f}, {10, 10, 1.0f, 0.0f}, {0, 0, 1.0f, 1.0f}};
    // Four of ten is half of the eight bubbles the soap phase needs, and ten is capped at 1. For
    // the shower, four still showing means 0.6 is gone. With no bubbles both shares are 1, which
    // avoids dividing by zero.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BathTub::SoapProgress(c.count, c.total), c.soap) << c.count << "/" << c.total;
        EXPECT_FLOAT_EQ(BathTub::ShowerProgress(c.count, c.total), c.shower) << c.count << "/" << c.total;
    }
    Slider& bar = *Bath().progress.Get();
    EXPECT_FALSE(bar.gameObject().activeSelf());
    StartBath();
    Wait(0.1f);
    EXPECT_TRUE(bar.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    HoldSoapOnPet();
    // Long enough for a few of the eight bubbles, so the bar must stand strictly between empty and
    // full.
    Wait(0.4f);
    EXPECT_GT(bar.value(), 0.0f);
    EXPECT_LT(bar.value(), 1.0f);
    Bath().ExitButtonOnPress();
    EXPECT_FALSE(bar.gameObject().activeSelf());
}

TEST_F(BathroomTest, ShownCleanlinessRunsFromTheStartLevelToCleanAndAnEmptyFoamIsClean) {
    struct Case {
        int showing, total;
        float start, shown;
    };
    // The shown level moves from the start towards 1 by the share of bubbles gone: half of ten
    // from 0.4 gives 0.4 + 0.6 * 0.5 = 0.7. An empty foam gives 1 instead of 0 / 0.
    const Case cases[] = {{10, 10, 0.4f, 0.4f}, {5, 10, 0.4f, 0.7f}, {0, 10, 0.4f, 1.0f}, {0, 0, 0.4f, 1.0f}, {0, 0, 1.0f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BathTub::ShownCleanliness(c.showing, c.total, c.start), c.shown) << c.showing << "/" << c.total;

    // A tub without foam goes straight through to a clean, counted bath.
    for (const auto& bubble : Bath().bubbleArray) bubble->SetActive(false);
    Bath().bubbleArray.clear();
    SaveData::SetPetsDirtiness(0.3f);
    StartBath();
    // The soap is never touched. With no bubbles the soap and shower phases count as complete at
    // once and the clean level is saved.
    Wait(2.5f);
    EXPECT_FALSE(std::isnan(House().shownDirtLevel));
    EXPECT_FLOAT_EQ(SaveData::PetsDirtiness(), 1.0f);
    Wait(5.0f);
    EXPECT_TRUE(SaveData::CompletedBathTutorial());
    EXPECT_FALSE(House().IsDoingPetCareAction());
}

// ---- brushing ----

class BrushingTest : public BathroomTest {
protected:
    Vector2 ScreenAt(Vector3 world) {
        const Vector3 p = Brushing().petCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The offset is in world units from the brush target and is projected to the screen, so a test
    // can choose on or off target without knowing pixels.
    void DragTo(float sideways) {
        const Vector2 at = ScreenAt(Brushing().brushTarget + Vector3{sideways, 0, 0});
        Brushing().brushingDetector->OnDrag(Finger(0, at));
    }
    float Bar() { return Brushing().currentProgress->value(); }
    void StartBrushing() {
        ASSERT_TRUE(Active(House().btnBrush));
        // A press and release without a drag between them is the tap that starts brushing. The
        // wait lets the walk to the pet finish before a test drags.
        Brushing().brushingDetector->OnPointerDown(Finger());
        Brushing().brushingDetector->OnPointerUp(Finger());
        ASSERT_EQ(House().ActiveAction, &Brushing());
        Wait(0.8f);
    }
};

TEST_F(BrushingTest, TheBarFillsOnlyOnTargetAndAddsAQuarterOfItsGain) {
    struct Case {
        float start, end;
    };
    // A full bar adds 0.25: 0.5 becomes 0.75, while 0.9 would become 1.15 and is capped at 1. The
    // second round also needs the first to have given the brush button back.
    for (const Case c : {Case{0.5f, 0.75f}, Case{0.9f, 1.0f}}) {
        SCOPED_TRACE(c.start);
        SaveData::SetPetsDirtiness(c.start);
        const int interactions = SaveData::TotalTimesInteracted();
        StartBrushing();
        Wait(2.0f);
        EXPECT_EQ(Bar(), 0.0f) << "time alone fills nothing";
        DragTo(0.1f);
        // Half the bar takes about 3.25 s on target, so the 3.4 s after the pause complete it with
        // a little to spare.
        Wait(3.25f);
        EXPECT_NEAR(Bar(), 0.5f, 0.02f);
        // 1.5 units to the side is off target, while 0.1 and -0.3 still count as on it.
        DragTo(1.5f);
        EXPECT_TRUE(Brushing().isPaused);
        Wait(2.0f);
        EXPECT_NEAR(Bar(), 0.5f, 0.02f) << "off target the bar waits";
        DragTo(-0.3f);
        Wait(3.4f);
        EXPECT_FLOAT_EQ(Bar(), 1.0f);
        EXPECT_NEAR(SaveData::PetsDirtiness(), c.end, 1e-4f);
        EXPECT_TRUE(Brushing().finishedBrushing);
        Wait(0.3f + 3 * 0.3f + 3.0f + 1.0f);
        EXPECT_FALSE(House().IsDoingPetCareAction());
        EXPECT_FLOAT_EQ(Bar(), 0.0f) << "the walk back empties the bar";
        EXPECT_EQ(SaveData::TotalTimesInteracted(), interactions + 1);
        EXPECT_TRUE(SaveData::CompletedBrushTutorial());
        EXPECT_TRUE(Active(House().btnBrush));
    }
}

TEST_F(BrushingTest, TheBrushStaysInItsBandWhateverTheFingerDoes) {
    StartBrushing();
    const Transform& brush = Brushing().hairbrushTransform->GetTransform();
    // Fingers near the top, bottom, left and right edges of the screen would carry the brush out
    // of reach of the pet, so height and depth must both be clamped.
    for (Vector2 at : {Vector2{540, 1900}, Vector2{540, 0}, Vector2{0, 960}, Vector2{1080, 1500}}) {
        Brushing().brushingDetector->OnDrag(Finger(0, at));
        const Vector3 p = brush.GetPosition();
        EXPECT_GE(p.y, PetBrushing::MinHeight - 1e-4f);
        EXPECT_LE(p.y, PetBrushing::MaxHeight + 1e-4f);
        EXPECT_GE(p.z, PetBrushing::MinDepth - 1e-4f);
        EXPECT_LE(p.z, PetBrushing::MaxDepth + 1e-4f);
    }
}

TEST_F(BrushingTest, LeavingHalfWayKeepsTheGainAndTheWalkBackIgnoresADraggedRelease) {
    SaveData::SetPetsDirtiness(0.5f);
    const int interactions = SaveData::TotalTimesInteracted();
    StartBrushing();
    DragTo(0.0f);
    Wait(3.25f);
    ASSERT_TRUE(EventSystem::Tap("MainCanvas/MenuPetCare/Panel/BrushBackButton").pressed);
    // Half a bar is worth half of 0.25, so 0.5 becomes 0.625. The tolerance of 0.005 matches an
    // error of 0.02 in the bar.
    EXPECT_NEAR(SaveData::PetsDirtiness(), 0.625f, 0.005f);
    EXPECT_TRUE(Brushing().inEndingAnim);
    EXPECT_FALSE(Brushing().CanDoAction());

    // A drag and release during the walk back only re-arms the brush.
    DragTo(0.0f);
    Brushing().brushingDetector->OnPointerUp(Finger());
    Wait(1.0f);
    EXPECT_FALSE(House().IsDoingPetCareAction());
    EXPECT_EQ(SaveData::TotalTimesInteracted(), interactions) << "not counted";
    EXPECT_TRUE(SaveData::CompletedBrushTutorial()) << "the tutorial is done all the same";
    EXPECT_NEAR(SaveData::PetsDirtiness(), 0.625f, 0.005f);
    EXPECT_TRUE(Brushing().letGoInEndingAnim);
    // The release during the walk back must not swallow this tap. StartBrushing asserts that the
    // action really becomes active.
    StartBrushing();  // the next clean tap brushes again
}

// ---- building the hairbrush ----

TEST_F(BathroomTest, AFirstLaunchPlayerBuysTheHairbrushAndSeesTheOutlineSwap) {
    SaveData::SetBuildableObjectsUnlocked(0);
    // The built set is static and outlasts a test, so it is cleared along with the saved one
    // before Initialise chooses between object and outline. ResetUI then brings the buttons into
    // line.
    BuildableObjects::objectsBuilt = 0;
    BuildableObjects& buildables = *House().buildableObjectManager.Get();
    buildables.Initialise();
    House().ResetUI();
    GameObject& brush = *buildables.objectsToBuild[0].Get();
    GameObject& outline = *buildables.objectOutlines[0].Get();
    EXPECT_FALSE(brush.activeSelf());
    EXPECT_TRUE(outline.activeSelf());
    EXPECT_FALSE(Active(House().btnBrush));

    // One coin short of the price of 10, so the purchase must leave coins, unlocks and panel alone
    // and put a popup on top of the house menu.
    SaveData::SetCoins(9);
    ASSERT_TRUE(EventSystem::Tap("MainCanvas/MenuPetCare/Panel/BuildHairbrushButton").pressed);
    EXPECT_TRUE(Active(House().purchaseBuildableScreen));
    EXPECT_EQ(House().controls.txtBuildableMoney->text, "9");
    const std::string buy = "MainCanvas/MenuPetCare/Panel/PurchaseBuildableScreen/BuyBuildableButton";
    ASSERT_TRUE(EventSystem::Tap(buy).pressed);
    EXPECT_TRUE(Active(House().purchaseBuildableScreen)) << "9 coins are not enough";
    EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 0);
    EXPECT_EQ(SaveData::Coins(), 9);
    EXPECT_EQ(Stack(), "MenuPetCare > MenuPopupManager");
    M().PopMenu(true);
    Step(2);

    // Closing gives the house its controls back; the panel opens again with the new balance.
    ASSERT_TRUE(EventSystem::Tap("MainCanvas/MenuPetCare/Panel/PurchaseBuildableScreen/CloseBuildableButton").pressed);
    EXPECT_FALSE(Active(House().purchaseBuildableScreen));
    EXPECT_TRUE(Active(House().btnBuildHairbrush));
    EXPECT_TRUE(Active(House().btnPlay));
    SaveData::SetCoins(10);
    ASSERT_TRUE(EventSystem::Tap("MainCanvas/MenuPetCare/Panel/BuildHairbrushButton").pressed);
    EXPECT_EQ(House().controls.txtBuildableMoney->text, "10");
    ASSERT_TRUE(EventSystem::Tap(buy).pressed);
    // Coins and unlock change at once, while the object and its outline wait for the building
    // animation.
    EXPECT_EQ(SaveData::Coins(), 0);
    EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 1);
    EXPECT_FALSE(Active(House().purchaseBuildableScreen));
    EXPECT_FALSE(brush.activeSelf()) << "the animation does the swap";

    auto* build = buildables.objectsToBuild[0]->GetComponentInParent<BuildPetCareObject>();
    ASSERT_NE(build, nullptr);
    Step(6);
    EXPECT_TRUE(Active(build->smoke));
    EXPECT_TRUE(Active(House().btnBrush)) << "the smoke gives the house its controls back";
    EXPECT_FALSE(Active(House().btnBuildHairbrush));
    EXPECT_LE(build->smokeMat->GetVector(BuildPetCareObject::ColorProperty).w, 1.0f);
    // By now the smoke has hidden the swap and is already thinning out. The fourth component of
    // the colour is its opacity.
    Wait(0.6f);
    EXPECT_TRUE(brush.activeSelf());
    EXPECT_FALSE(outline.activeSelf());
    EXPECT_LT(build->smokeMat->GetVector(BuildPetCareObject::ColorProperty).w, 0.6f) << "the smoke fades";
    Wait(0.7f);
    EXPECT_FALSE(Active(build->smoke));
    EXPECT_EQ(build->smokeMat->GetVector(BuildPetCareObject::ColorProperty).w, build->smokeMatOrigCol.w)
        << "the fade leaves the remembered colour";
    // The refused purchase leaves no event of its own between the first Open and Close.
    EXPECT_EQ(BuildableEvents(), (std::vector<std::string>{"Open", "Close", "Open", "BuildBrush"}));
}

TEST_F(BathroomTest, BuildingRefusesFlagsThatAreNoSingleKnownObject) {
    BuildableObjects& buildables = *House().buildableObjectManager.Get();
    BuildableObjects::objectsBuilt = 0;
    SaveData::SetBuildableObjectsUnlocked(0);
    // Zero names nothing, 2 is an unknown bit, 3 mixes the known bit 1 with it, and -1 has all
    // bits set. A refusal must leave both the static and the saved set at 0.
    for (int flag : {0, 2, 3, -1}) {
        EXPECT_FALSE(buildables.BuildObject(static_cast<BuildableObjectFlags>(flag))) << flag;
        EXPECT_EQ(BuildableObjects::objectsBuilt, 0);
        EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 0);
    }
    // Building twice keeps the set and plays the animation again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(buildables.BuildObject(BuildableObjectFlags::HairBrushUnlocked));
        EXPECT_EQ(SaveData::BuildableObjectsUnlocked(), 1);
        // Lets the animation end before the next build, so the second round starts with the
        // hairbrush already standing.
        Wait(1.5f);
        EXPECT_TRUE(buildables.objectsToBuild[0]->activeSelf());
    }
}
}  // namespace
