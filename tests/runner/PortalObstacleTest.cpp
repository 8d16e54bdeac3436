/*
 * Tests the portal gate, the minecart reward and the portal transition overlay against shared run
 * state in TempData. A locked gate listens to the controller's frame event, redraws its countdown
 * on each raise and unsubscribes once its portal is marked open. Rewards change coins or gems and
 * report to a run host, while the overlay advances its fade with the engine's frames. Since
 * TempData is static, tests set the fields they depend on before acting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Random.h"
#include "runner/CsDashmere.h"
#include "runner/MinecartRewardDrop.h"
#include "runner/PortalObstacle.h"
#include "screens/PortalTransitionOverlay.h"
#include "tests/EmptyTestScene.h"
#include "tests/runner/RecordingRunHost.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;

class PortalObstacleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
        controller = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        // One portal, closed: the gates read entry 0, so the list must have it before a gate is
        // set up.
        TempData::arePortalsOpen.assign(1, false);
    }
    // A gate model with the children its look switches.
    PortalObstacle* MakeGate() {
        GameObject* root = GameObject::Create("Portal_Unlocked");
        // The children are made before the component is added, so they are there whenever it looks
        // them up by name.
        for (const char* part : {"Padlock", "Arrow", "Icon", "LockedShadow", "OpenShadow", "Countdown"})
            GameObject::Create(part, root);
        return root->AddComponent<PortalObstacle>();
    }
    // The part must be one of the names created in MakeGate, as the lookup result is dereferenced
    // directly.
    static bool Shown(const PortalObstacle& gate, const char* part) {
        return gate.gameObject().FindChild(part)->activeSelf();
    }

    Engine engine;
    CsDashmere* controller = nullptr;
};
}  // namespace

// Fractions are cut, not rounded, so 65.9 reads "1:05". Whole hours are dropped: 3665 s is 1 h 1
// min 5 s and also reads "1:05". Negative time is held at "0:00".
TEST(PortalCountdownTest, ShowsMinutesAndTwoDigitSecondsWithoutHours) {
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{125, "2:05"}, Case{59, "0:59"}, Case{65.9, "1:05"}, Case{0, "0:00"},
                         Case{3665, "1:05"}, Case{-4, "0:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PortalObstacle::CountdownText(c.seconds), c.text);
    }
}

TEST_F(PortalObstacleTest, ALockedGateCountsDownThenOpensAndStopsFollowingTheFrame) {
    PortalObstacle* gate = MakeGate();
    gate->SetUp();
    EXPECT_TRUE(gate->IsSubscribed());
    EXPECT_FALSE(gate->hasOpened);
    EXPECT_TRUE(Shown(*gate, "Padlock"));
    EXPECT_FALSE(Shown(*gate, "Arrow"));

    // 300 - 175 leaves 125 s, which is 2 minutes and 5 seconds.
    TempData::totalRunTime = 175.0f;  // of the default 300 s countdown
    controller->onUpdate.Raise();
    EXPECT_EQ(gate->unlockTimerText->text, "2:05");

    // Setting the flag alone changes nothing on the gate; it notices at the next raise, switches
    // its look and stops listening.
    TempData::arePortalsOpen[0] = true;
    controller->onUpdate.Raise();
    EXPECT_TRUE(gate->hasOpened);
    EXPECT_FALSE(gate->IsSubscribed());
    EXPECT_EQ(controller->onUpdate.ListenerCount(), 0u);
    EXPECT_FALSE(Shown(*gate, "Padlock"));
    EXPECT_FALSE(Shown(*gate, "Countdown"));
    EXPECT_TRUE(Shown(*gate, "Arrow"));
    EXPECT_TRUE(Shown(*gate, "OpenShadow"));
}

TEST_F(PortalObstacleTest, GatesOpeningInsideTheFrameEventLeaveTheOtherListenersCalled) {
    // An open portal: each gate unsubscribes from inside the raise that calls it.
    TempData::arePortalsOpen[0] = true;
    PortalObstacle* first = MakeGate();
    PortalObstacle* second = MakeGate();
    first->SetUp();
    int after = 0;
    // Connected between the two gates, so a removal during the raise that shifted the list would
    // skip this listener or the second gate.
    controller->onUpdate.Connect([&after] { ++after; });
    second->SetUp();
    controller->onUpdate.Raise();
    EXPECT_TRUE(first->hasOpened);
    EXPECT_TRUE(second->hasOpened);
    EXPECT_EQ(after, 1);
    controller->onUpdate.Raise();
    EXPECT_EQ(after, 2);
    EXPECT_EQ(controller->onUpdate.ListenerCount(), 1u);

    // A destroyed gate never leaves a dangling listener.
    PortalObstacle* locked = MakeGate();
    TempData::arePortalsOpen[0] = false;
    locked->SetUp();
    GameObject::Destroy(&locked->gameObject());
    engine.Step(Frame);
    EXPECT_EQ(controller->onUpdate.ListenerCount(), 1u);
    controller->onUpdate.Raise();
}

// The spawned flag is cleared on either release, and the gate stops listening; only the portal
// timer depends on whether the gate was reached. SetUp runs again in each pass because the release
// before it unsubscribed the gate.
TEST_F(PortalObstacleTest, ReleaseClearsThePortalDataOnlyForAReachedGate) {
    PortalObstacle* gate = MakeGate();
    for (bool visited : {false, true}) {
        SCOPED_TRACE(visited);
        gate->SetUp();
        TempData::hasSpawnedPortal = true;
        TempData::portalTimer = 42.0f;
        gate->OnRelease(visited);
        EXPECT_FALSE(TempData::hasSpawnedPortal);
        EXPECT_EQ(TempData::portalTimer, visited ? 0.0f : 42.0f);
        EXPECT_FALSE(gate->IsSubscribed());
    }
}

TEST_F(PortalObstacleTest, TheFirstDropIsAGemAndABagAddsTenCoinsWithoutMovingTheSprintMeter) {
    auto makeDrop = [] {
        GameObject* root = GameObject::Create("WW_Minecart");
        GameObject::Create("Gem", root);
        GameObject::Create("Money", root);
        return root->AddComponent<MinecartRewardDrop>();
    };
    TempData::loadedCloudSave = true;
    ASSERT_TRUE(SaveData::IsFirstMinecartDrop());
    MinecartRewardDrop* first = makeDrop();
    first->SetUp();
    EXPECT_FALSE(first->isMoney);
    EXPECT_FALSE(first->money->activeSelf());
    EXPECT_TRUE(first->gem->activeSelf());
    // The first-drop flag is spent when the drop is set up, not when its reward is given.
    EXPECT_FALSE(SaveData::IsFirstMinecartDrop());
    const int gems = SaveData::Gems();
    RecordingRunHost host;
    first->GiveReward(host);
    EXPECT_EQ(SaveData::Gems(), gems + 1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"GemPickedUp"});
    EXPECT_FALSE(first->Showing());

    // Later drops: nine bags in ten.
    Random::Seed(5);
    int bags = 0;
    for (int i = 0; i < 200; ++i) {
        MinecartRewardDrop* drop = makeDrop();
        drop->SetUp();
        bags += drop->isMoney ? 1 : 0;
        EXPECT_NE(drop->gem->activeSelf(), drop->money->activeSelf());
    }
    EXPECT_GT(bags, 160);
    EXPECT_LT(bags, 200);

    MinecartRewardDrop* bag = makeDrop();
    // Set by hand so the reward does not depend on a draw. The bag then takes the run's coins from
    // 3 to 13 and leaves coinSprint at 7.
    bag->isMoney = true;
    TempData::coinsCollectedOnRun = 3;
    TempData::coinSprint = 7;
    host.calls.clear();
    bag->GiveReward(host);
    EXPECT_EQ(TempData::coinsCollectedOnRun, 13);
    EXPECT_EQ(host.calls, std::vector<std::string>{"CoinsChanged"});
    EXPECT_EQ(TempData::coinSprint, 7);
    EXPECT_FALSE(bag->money->activeSelf());
}

TEST_F(PortalObstacleTest, TheOverlayFadesOnlyWhileThePlayIsOnAndHidesItself) {
    GameObject* menu = GameObject::Create("PortalTransitionOverlay");
    // The component sits on the menu and not on the panel, so hiding the panel does not deactivate
    // the object that runs the fade.
    auto* overlay = menu->AddComponent<PortalTransitionOverlay>();
    GameObject* panel = GameObject::Create("Panel", menu);
    panel->SetActive(false);
    overlay->Panel = panel;
    TempData::gameState = GameState::Playing;
    // The fades advance by this value, not by the engine's frame time, so each running step counts
    // 0.05 s of a half-second fade.
    TempData::deltaTime = 0.05f;

    overlay->Show();
    EXPECT_TRUE(panel->activeSelf());
    engine.Run(5, Frame);  // five steps of 0.05 s: a quarter of the way, half opaque
    EXPECT_NEAR(overlay->Opacity(), 0.5f, 1e-3f);
    TempData::gameState = GameState::Pause;
    engine.Run(30, Frame);
    EXPECT_NEAR(overlay->Opacity(), 0.5f, 1e-3f);
    TempData::gameState = GameState::Playing;
    // The remaining 0.25 s needs five steps; the sixth absorbs rounding.
    engine.Run(6, Frame);
    EXPECT_NEAR(overlay->Opacity(), 1.0f, 1e-3f);
    // The white hold counts frame time whatever the run does, then the fade out.
    TempData::gameState = GameState::Pause;
    // At 1/60 s each, 62 frames are about 1.03 s, enough for the hold to end while paused. The 12
    // steps after it cover 0.6 s, more than the fade out needs.
    engine.Run(62, Frame);
    TempData::gameState = GameState::Playing;
    engine.Run(12, Frame);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_NEAR(overlay->Opacity(), 0.0f, 1e-3f);

    overlay->Show();
    engine.Run(4, Frame);
    // Clearing in the middle of a fade hides the panel at once. The 120 frames that follow would
    // be enough for a whole transition, so they show that nothing left over brings it back.
    overlay->Clear();
    EXPECT_FALSE(panel->activeSelf());
    engine.Run(120, Frame);
    EXPECT_FALSE(panel->activeSelf());
}
