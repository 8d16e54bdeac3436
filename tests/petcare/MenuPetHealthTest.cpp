/*
 * These tests drive the pet's medicine cabinet through a simulated menu world: opening it from the
 * house, playing and leaving treatments, refilling the health bar, paying coins, requesting
 * adverts and restoring the house. The base fixture starts a world and steps it frame by frame, so
 * the checks read state at chosen moments of timed sequences. Control goes from the house to the
 * health screen, then to a treatment panel and back through a return sequence that must end before
 * the next input is accepted. A derived fixture loads a pet animated by clips, while the last test
 * loads one with an animator. Save data, advert settings and the pooling manager are reached
 * through statics, so tests that loop over cases restart the world or set these values again for
 * each case.
 */
#include "petcare/MenuPetHealth.h"

#include <cmath>

#include "core/GameConstants.h"
#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/Slider.h"
#include "engine/Tweens.h"
#include "petcare/FluMinigame.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetHealth.h"
#include "runner/PoolingManager.h"
#include "services/AdsUtility.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "platform/ServicesProfile.h"
#include "tests/frontend/MenuWorld.h"

namespace {
using T = PetHealthMinigameType;

// Holds the shared helpers. The accessors look their object up on every call, so they stay usable
// after Begin has replaced the world, whereas a reference kept from before that call would not be
// a sound thing to hold.
class MenuPetHealthTest : public MenuWorld {
protected:
    void SetUp() override { Begin(); }
    // Can be called again inside a test to give each case a new world, with remote as its remote
    // settings. Start has to come first, because the save values and the advert object below are
    // put into the world it sets up. The last dirty update is set to now, so no time counts as
    // passed since then.
    void Begin(nlohmann::json remote = nlohmann::json::object()) {
        Start(std::move(remote));
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedPetCareTutorial(true);
        SaveData::SetLastDirtyUpdate(Clock::UtcNow());
        // The component belongs to its game object; ads only points to it and is replaced on every
        // Begin, so the request count read through it is that of the current world.
        ads = SceneManager::PersistentScene()->CreateGameObject("Ads")->AddComponent<AdsUtility>();
        // Not yet due: each test that wants an advert says so.
        TempData::timeSinceLastInterstitisal = 0.0f;
        Frames(1);
    }
    MenuPetCare& House() { return *M().menuPetCare.Get(); }
    MenuPetHealth& Health() { return *M().menuPetHealth.Get(); }
    PetHealth& Cabinet() { return *Health().petHealth.Get(); }
    // Rounds to the nearest whole number of frames. A quotient that comes out as 11.999 through
    // float error gives 12 frames, where a plain cast would give 11 and shift the narrow timing
    // checks.
    void Wait(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Takes the same route as a tap in the house and waits 1.7 s, because the screen is not yet on
    // top after 1.4 s. A failed ASSERT leaves only this helper, not the test that called it.
    void OpenScreen() {
        House().TriggerPetAction(PetCareActionType::Health);
        Wait(1.7f);
        ASSERT_EQ(M().Top(), &Health());
    }
    // The enum value is the index into the panel list, so the order of the two must agree. Play
    // hands the same number to the item handler, which means that its refusals apply to the tests
    // too.
    MiniGameMenu* Panel(T type) { return Health().PetHealthMinigames[static_cast<std::size_t>(type)].Get(); }
    void Play(T type) { Health().OnItemUp(static_cast<int>(type)); }
    // Turns each matching event into one string of name=value pairs, in the order of logging. Only
    // string parameters are kept and no separator is put between pairs, so an event with Clicked
    // set to CloseMinigame reads "Clicked=CloseMinigame". The reference cast throws if another
    // analytics service is installed.
    static std::vector<std::string> Events(const std::string& name) {
        auto& analytics = dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
        std::vector<std::string> out;
        for (const auto& event : analytics.Events()) {
            if (event.name != name) continue;
            std::string line;
            for (const auto& p : event.parameters)
                if (const auto* text = std::get_if<std::string>(&p.value)) line += p.name + "=" + *text;
            out.push_back(line);
        }
        return out;
    }
    // The last event of that name, or "(none)": a missing event fails the check, not the program.
    static std::string LastEvent(const std::string& name) {
        const auto events = Events(name);
        return events.empty() ? "(none)" : events.back();
    }
    // Loads a care model with the clips the health screen asks for, on an animator or as clips.
    void LoadPet(bool animator) {
        const std::string clips = R"("defaultClip": "Idle", "clips": {"Idle": {"length": 2.0, "wrap": "loop"},
          "Idle2": {"length": 2.0, "wrap": "loop"}, "NeutralNeed": {"length": 1.5, "wrap": "clamp"}})";
        // This part is added only for the animator variant; without it the same clips are loaded
        // for playing directly. The flags are the ones that the animator test reads back, among
        // others.
        const std::string parameters = R"(, "animator": {"parameters": {"changeToNewState": "bool",
          "choosingNextState": "bool", "inIdleState": "bool", "inTiredIdleState": "bool", "inAsleepIdleState": "bool",
          "inWakeUpOnReturnState": "bool", "inNeedState": "bool", "inInteractState": "bool", "inOldAnim": "bool",
          "inNeedRoom": "bool", "isBrushing": "bool", "currentSubstate": "int"}})";
        Assets::SetManifest(AssetManifest::Parse(R"({"assets": {"Pet/Care/Model.prefab": {"shape": "capsule",
          "animation": ")" + std::string(animator ? "animator" : "legacy") + "\", " + clips +
                                                 (animator ? parameters : "") + "}}}"));
        // The instance is static, so a manager left by an earlier load is reused instead of adding
        // a second one.
        if (!PoolingManager::instance) GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        registry.characters = {{{"Title"}, {"Pet/Care/Model.prefab"}}};
        // The house receives a pointer to the fixture's own member, which outlives this helper.
        // The registry has one entry, so the current character has to be 0.
        House().characterBikeManager = &registry;
        SaveData::SetCurrentCharacter(0);
        House().CreateCharacterModels(-1);
        House().hasCreatedCharacter = true;
        // Loading ends some time after the request, so the world runs until the house reports the
        // wanted kind of animation. The limit of 120 turns a load that never completes into a
        // failure instead of an endless loop.
        ASSERT_TRUE(world->engine->RunUntil([&] { return animator ? House().HasNewAnims() : House().HasOldAnims(); }, 120));
    }
    PetTitleCharacterManager registry;
    AdsUtility* ads = nullptr;
};

TEST_F(MenuPetHealthTest, TheCabinetOpensTheScreenClearsTheHealthNeedAndBackRestoresTheHouse) {
    House().currentNeed = PetCareActionType::Health;
    House().TriggerPetAction(PetCareActionType::Health);
    EXPECT_EQ(Cabinet().cabinetCam->Priority(), 10);
    Wait(1.4f);
    EXPECT_EQ(M().Top(), &House()) << "the doors are still opening";
    Wait(0.3f);
    EXPECT_EQ(M().Top(), &Health());
    // The need is cleared as the screen opens, yet openedForNeed still records why it was opened.
    // The pet's reaction depends on that record.
    EXPECT_EQ(House().currentNeed, PetCareActionType::None);
    EXPECT_FALSE(House().IsDoingPetCareAction());
    EXPECT_TRUE(Cabinet().openedForNeed);
    EXPECT_EQ(Cabinet().healthCam->Priority(), 11);
    EXPECT_EQ(Cabinet().cabinetCam->Priority(), -1);
    EXPECT_TRUE(Cabinet().petHolder->activeSelf());
    EXPECT_EQ(Cabinet().rightDoor->GetTransform().localRotation, Quaternion::identity());
    EXPECT_EQ(LastEvent("CabinetButtons"), "Clicked=MedicineCabinet");

    Health().OnBackButtonPressed();
    Frames(1);
    EXPECT_EQ(M().Top(), &House());
    EXPECT_EQ(Cabinet().healthCam->Priority(), -1);
    EXPECT_FALSE(Cabinet().petHolder->activeSelf());
}

TEST_F(MenuPetHealthTest, TheCabinetShineRisesInTwoStepsThenRestsAtHalf) {
    // Reads the current shine of one material, so that the checks can follow both while their
    // tweens run.
    const auto amount = [this](int i) { return Cabinet().shineMaterial[static_cast<std::size_t>(i)]->GetFloat(PetCareAction::shineProperty); };
    Cabinet().ResetShine();
    EXPECT_FLOAT_EQ(amount(0), 0.5f);
    Cabinet().ShineObject();
    // At 0.4 s the first material is already rising while the second has 0.05 s of its delay left.
    // The later checks fall at 1.6 s, when both are high, and at 2.2 s, when both are back at 0.5.
    Wait(0.4f);
    EXPECT_GT(amount(0), 0.55f);
    EXPECT_FLOAT_EQ(amount(1), 0.5f) << "the second waits 0.45 s";
    Wait(1.2f);
    EXPECT_GT(amount(0), 0.82f);
    EXPECT_GT(amount(1), 1.15f);
    Wait(0.6f);
    EXPECT_FLOAT_EQ(amount(0), 0.5f);
    EXPECT_FLOAT_EQ(amount(1), 0.5f);

    // The tweens of the first run have ended by now, so a count of zero shows that this call
    // started none.
    Cabinet().shineMaterial.resize(1);
    Cabinet().ShineObject();
    EXPECT_EQ(Tweens::Count(&Cabinet().gameObject()), 0) << "one material is not enough: no shine";
}

TEST_F(MenuPetHealthTest, EverySlowTickCostsAFifthOfTheBarDownToEmpty) {
    Health().healthBar->SetValue(0.5f);
    // From 0.5 each tick takes 0.2, giving 0.3 and then 0.1. The third would reach -0.1 and is
    // held at 0, and the fourth shows that an empty bar stays there. The comparison has a
    // tolerance because repeated float subtraction is not exact.
    const float expected[] = {0.3f, 0.1f, 0.0f, 0.0f};
    for (float want : expected) {
        House().UpdatePetCareSystems();
        EXPECT_NEAR(Health().Health(), want, 1e-5f);
    }
}

TEST_F(MenuPetHealthTest, AFinishedTreatmentPaysTenABackedOutOneNothingAndBothRefillTheBar) {
    struct Case {
        bool finished;
        int coins;
        const char* event;
    } cases[] = {{true, 10, "Finished=Cold"}, {false, 0, "Clicked=CloseMinigame"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished ? "finished" : "backed out");
        // The new world also brings the coins back to zero; otherwise the 10 paid in the first
        // case would still be there when the second expects 0.
        Begin();
        OpenScreen();
        Health().healthBar->SetValue(0.2f);
        Play(T::Cold);
        ASSERT_TRUE(Health().isMinigameActive);
        EXPECT_TRUE(Panel(T::Cold)->Panel->activeSelf());
        EXPECT_EQ(LastEvent("CabinetMinigames"), "Started=Cold");
        if (c.finished) Health().FinishMinigame(Panel(T::Cold));
        else Health().OnBackButtonPressed();
        EXPECT_FALSE(Panel(T::Cold)->Panel->activeSelf());
        EXPECT_TRUE(Health().animating);
        // The bar is sampled at 0.6 s, strictly between its start of 0.2 and full, which proves a
        // gradual refill and not a jump. By 2.6 s the whole return sequence is over.
        Wait(0.6f);
        EXPECT_GT(Health().Health(), 0.2f);
        EXPECT_LT(Health().Health(), 1.0f) << "the refill takes a second";
        Wait(2.0f);
        EXPECT_FALSE(Health().animating);
        EXPECT_FLOAT_EQ(Health().Health(), 1.0f);
        EXPECT_EQ(SaveData::Coins(), c.coins);
        // The two endings are logged under different event names: a win with the minigames, a
        // press of the back key with the buttons.
        EXPECT_EQ(c.finished ? LastEvent("CabinetMinigames") : LastEvent("CabinetButtons"), c.event);
        EXPECT_TRUE(Health().heartPoofs[1]->activeSelf());
        EXPECT_EQ(ads->interstitialsRequested, 0) << "not due";
    }
}

TEST_F(MenuPetHealthTest, RefusedStartsLeaveTheTreatmentBeingPlayedAsItWas) {
    OpenScreen();
    Play(T::Cold);
    Play(T::Fleas);
    EXPECT_EQ(Health().currentMinigameType, T::Cold) << "refused while a treatment runs";
    EXPECT_FALSE(Panel(T::Fleas)->Panel->activeSelf());
    // Leaving ends the treatment at once, but the return sequence still blocks input. The current
    // type stays Cold through it, so an unchanged type is how the refusal of Teeth shows.
    Health().OnBackButtonPressed();
    Play(T::Teeth);
    EXPECT_EQ(Health().currentMinigameType, T::Cold) << "refused while the return sequence runs";
    EXPECT_FALSE(Health().isMinigameActive);
    Health().OnBackButtonPressed();
    EXPECT_EQ(M().Top(), &Health()) << "the back key waits for the return sequence";
    Wait(2.5f);
    Play(T::Teeth);
    EXPECT_EQ(Health().currentMinigameType, T::Teeth);

    Health().OnBackButtonPressed();
    Wait(2.5f);
    // With the panel gone, the start has to be refused before the current type is written, hence
    // the check that it is still Teeth.
    Health().PetHealthMinigames[static_cast<std::size_t>(T::Fleas)] = nullptr;
    Play(T::Fleas);
    EXPECT_FALSE(Health().isMinigameActive) << "an item without its panel starts nothing";
    EXPECT_EQ(Health().currentMinigameType, T::Teeth);
}

TEST_F(MenuPetHealthTest, OnlyThePanelBeingPlayedCanReportAWin) {
    OpenScreen();
    Play(T::Cold);
    // A win counts only if it comes from the panel of the running treatment. The second half of
    // the test covers the right panel reporting too late, after the back key has ended its
    // treatment.
    Health().FinishMinigame(Panel(T::Fleas));
    EXPECT_TRUE(Health().isMinigameActive) << "another panel's finish is ignored";
    Health().OnBackButtonPressed();
    Health().FinishMinigame(Panel(T::Cold));
    Wait(2.5f);
    EXPECT_EQ(SaveData::Coins(), 0) << "a finish after the treatment was left pays nothing";
}

TEST_F(MenuPetHealthTest, ATreatmentLeftDuringItsWinSequenceNeverReportsIt) {
    OpenScreen();
    Play(T::Cold);
    auto& flu = dynamic_cast<FluMinigame&>(*Panel(T::Cold));
    // Gives the correct bottle for each step of the solution, waiting 1.6 s so that the step's own
    // animation is over before the next press. The last press starts the win sequence.
    for (int step = 0; step < FluMinigame::StepCount; ++step) {
        flu.OnBottleUp(flu.currentSolution[static_cast<std::size_t>(step)]);
        Wait(1.6f);
    }
    ASSERT_TRUE(flu.animating) << "the win sequence runs";
    Health().OnBackButtonPressed();
    Wait(2.5f);
    // A second treatment is active when the win sequence would have ended.
    Play(T::Cold);
    // The second treatment uses the same panel on purpose. A win left over from the first would
    // then pass the check for the right panel and pay 10 coins, so only stopping the sequence on
    // leaving keeps the coins at 0.
    Wait(2.0f);
    EXPECT_TRUE(Health().isMinigameActive);
    EXPECT_EQ(SaveData::Coins(), 0);
}

TEST_F(MenuPetHealthTest, TheHelpHandShowsAfterFiveIdleSecondsAndATouchHidesIt) {
    OpenScreen();
    Play(T::Fleas);
    // The two waits bracket the five-second limit: hidden at 4.9 s, shown at 5.1 s. The key press
    // then hides the hand and restarts the idle count.
    Wait(4.9f);
    EXPECT_FALSE(Health().instructionalHand->activeSelf());
    Wait(0.2f);
    EXPECT_TRUE(Health().instructionalHand->activeSelf());
    PressKey(KeyCode::Space);
    EXPECT_FALSE(Health().instructionalHand->activeSelf());
    EXPECT_LT(Health().idleTimer, 0.1f);
}

TEST_F(MenuPetHealthTest, TheInterstitialGate) {
    struct Case {
        const char* name;
        bool enabled;
        float sinceLast;
        bool ready;
        AmazonSwitchType store;
        int requests;
        float requestedBy;  // seconds after the treatment ended
    } cases[] = {
        {"due and ready", true, 100.0f, true, AmazonSwitchType::NOT_AMAZON, 1, 0.2f},
        {"due, never ready: asked anyway after a second", true, 100.0f, false, AmazonSwitchType::NOT_AMAZON, 1, 1.2f},
        {"free second store: at once", true, 100.0f, false, AmazonSwitchType::AMAZON_FREE, 1, 0.2f},
        {"not due yet", true, 10.0f, true, AmazonSwitchType::NOT_AMAZON, 0, 2.0f},
        {"switched off", false, 100.0f, true, AmazonSwitchType::NOT_AMAZON, 0, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With 60 s required between adverts, 100 s since the last one is due and 10 s is not. The
        // enabled switch is tested with an advert that is both due and ready, so only the switch
        // can hold it back.
        Begin({{"InterstitialsEnabled", c.enabled}, {"TimeBetweenInterstitials", 60}});
        OpenScreen();
        // The store and the ready flag are statics, so every case sets both instead of inheriting
        // them from the case before.
        AmazonSwitcheroo::amazonSwitch = c.store;
        KVAdMobManager::Interstitial::IsReady = c.ready;
        Play(T::Cold);
        // Set just before leaving, since Begin put the timer to zero and the gate is tested at the
        // end of a treatment.
        TempData::timeSinceLastInterstitisal = c.sinceLast;
        Health().OnBackButtonPressed();
        if (c.requests > 0) {
            // Brackets the request within 0.3 s. For 1.2 there must be none at 1.05 s and one at
            // 1.35 s; for 0.2 the checks fall at 0.05 s and 0.35 s. Cases that expect no request
            // skip the early check.
            Wait(c.requestedBy - 0.15f);
            EXPECT_EQ(ads->interstitialsRequested, 0) << "too early";
        }
        Wait(0.3f);
        EXPECT_EQ(ads->interstitialsRequested, c.requests);
        Wait(2.5f);
        EXPECT_FALSE(Health().animating) << "the refill follows the advert";
        EXPECT_FLOAT_EQ(Health().Health(), 1.0f);
    }
}

}  // namespace

namespace {
using Anim = GameConstants::PetCareAnimations;

TEST_F(MenuPetHealthTest, TheHouseLayerIsClearedForTheCabinetAndBackAfterTreatmentsAndBack) {
    struct Case {
        const char* name;
        bool finished;
    } cases[] = {{"a finished treatment", true}, {"a backed-out treatment", false}};
    // Each case makes the full round trip, because the buttons must come back whichever way the
    // treatment ended. The wait before the second back press lets the return sequence finish, as
    // the key is ignored until then.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        ASSERT_TRUE(House().btnPlay->activeSelf());
        House().TriggerPetAction(PetCareActionType::Health);
        EXPECT_FALSE(House().btnPlay->activeSelf()) << "cleared while the doors open";
        EXPECT_FALSE(House().btnChangeRoomLeft->activeSelf());
        Wait(1.7f);
        ASSERT_EQ(M().Top(), &Health());
        Play(T::Cold);
        if (c.finished) Health().FinishMinigame(Panel(T::Cold));
        else Health().OnBackButtonPressed();
        Wait(2.5f);
        Health().OnBackButtonPressed();
        Frames(2);
        ASSERT_EQ(M().Top(), &House());
        EXPECT_TRUE(House().btnPlay->activeSelf());
        EXPECT_TRUE(House().btnChangeRoomLeft->activeSelf());
        EXPECT_TRUE(House().btnChangeRoomRight->activeSelf());
        EXPECT_TRUE(House().CanNavigate());
    }
}

// A pet animated by clips.
class HealthLegacyPetTest : public MenuPetHealthTest {
protected:
    // The base set-up has to run first, since loading the pet needs the house. A failed ASSERT in
    // the loading helper counts as a fatal failure of the set-up, so the test body is then not
    // run.
    void SetUp() override {
        MenuPetHealthTest::SetUp();
        LoadPet(false);
    }
    Animation& Clips() { return *House().petAnimation.Get(); }
    WrapMode LoopOf(std::string_view clip) { return Clips().GetState(clip)->wrapMode; }
};

TEST_F(HealthLegacyPetTest, ThePetIdlesTiredOnTheScreenAndIdlesAgainInTheHouse) {
    OpenScreen();
    Frames(1);
    EXPECT_TRUE(Clips().IsPlaying(Anim::petIdleTiredAnim));
    // The manifest declares its idle clips as looping, so the back-and-forth mode is something the
    // screen sets on the clip. It has to be undone on leaving, which the last part of this test
    // checks.
    EXPECT_EQ(LoopOf(Anim::petIdleTiredAnim), WrapMode::PingPong);
    EXPECT_EQ(House().PetObject->GetParent(), Cabinet().petHolder.Get());

    // There is no restart between the rounds, so the second begins from the state that the first
    // left behind. The happy idle is seen at 0.2 s, and by 2.7 s the queued tired idle has
    // replaced it.
    for (bool finished : {true, false}) {
        SCOPED_TRACE(finished ? "after a win" : "after the back key");
        Play(T::Cold);
        EXPECT_TRUE(Clips().IsPlaying(Anim::petIdleTiredAnim));
        if (finished) Health().FinishMinigame(Panel(T::Cold));
        else Health().OnBackButtonPressed();
        Wait(0.2f);
        EXPECT_TRUE(Clips().IsPlaying(Anim::petIdleAnim)) << "a happy idle on return";
        Wait(2.5f);
        EXPECT_TRUE(Clips().IsPlaying(Anim::petIdleTiredAnim)) << "then the queued tired idle";
        EXPECT_FALSE(Clips().IsPlaying(Anim::petIdleAnim));
    }

    Health().OnBackButtonPressed();
    Wait(1.5f);
    ASSERT_EQ(M().Top(), &House());
    EXPECT_TRUE(Clips().IsPlaying(Anim::petIdleAnim));
    EXPECT_FALSE(Clips().IsPlaying(Anim::petIdleTiredAnim)) << "the house does not keep the tired idle";
    EXPECT_EQ(LoopOf(Anim::petIdleTiredAnim), WrapMode::Loop) << "the clip's own loop again";
    EXPECT_NE(House().PetObject->GetParent(), Cabinet().petHolder.Get());
}

TEST_F(MenuPetHealthTest, AnAnimatorPetIsSadWhenOpenedForTheNeedAndTiredOtherwise) {
    // Looks the animator up on each call, so it reads the pet of the current case after Begin and
    // LoadPet have replaced the previous one.
    const auto flag = [this](std::string_view name) { return House().petNewAnimation->GetBool(name); };
    struct Case {
        bool forNeed;
        std::string_view state;
        std::string_view flag;
    } cases[] = {{true, Anim::petSadNodAnim, "inNeedState"}, {false, Anim::petIdleTiredAnim, "inOldAnim"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forNeed ? "opened for the need" : "opened without it");
        Begin();
        LoadPet(true);
        // Must be set before the screen opens, because opening reads the need and clears it.
        if (c.forNeed) House().currentNeed = PetCareActionType::Health;
        OpenScreen();
        Frames(1);
        EXPECT_TRUE(House().petNewAnimation->GetCurrentAnimatorStateInfo().IsName(c.state));
        EXPECT_TRUE(flag(c.flag));
        EXPECT_FALSE(flag("inNeedRoom")) << "the sad reaction, not the nod";
        EXPECT_TRUE(flag("isBrushing")) << "the tired idle loops back and forth";

        Health().OnBackButtonPressed();
        Wait(1.0f);
        EXPECT_FALSE(flag("isBrushing"));
        const Animator& pet = *House().petNewAnimation.Get();
        // Accepts idle as either the current or the next state, since a blend into it may still be
        // running one second after leaving.
        const bool toIdle = pet.GetCurrentAnimatorStateInfo().IsName(Anim::petIdleAnim) ||
                            pet.GetNextAnimatorStateInfo().IsName(Anim::petIdleAnim);
        EXPECT_TRUE(toIdle) << "back in the house, the pet idles";
    }
}
}  // namespace
