/*
 * Steps an engine over an empty scene to check two event components that work through an Animator.
 * The first test listens to the animator's events, fires the landing trigger and compares the
 * names and times it heard. The second builds a two-state controller by hand and calls the signal
 * handler with and without an animator set. Animator states are read after engine.Step, since a
 * trigger shows its effect only once a frame has run.
 */
#include "events/TrophyCabinet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "events/GallowinSignalPlay.h"
#include "tests/EmptyTestScene.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

TEST(TrophyCabinet, TheCabinetRestsUntilItsTriggerThenLandsAndOpensOnce) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
    GameObject* cabinet = GameObject::Create("TrophyCabinet");
    Animator* drop = cabinet->AddComponent<Animator>();
    drop->SetController(TrophyCabinet::LandAndOpenController());
    cabinet->AddComponent<TrophyCabinet>()->Listen(*drop);
    std::vector<std::string> heard;
    float elapsed = 0.0f;
    // Filled together with heard, so at[i] is the time of heard[i]. elapsed grows after Step
    // returns, so an event in the first step after the trigger is stamped 0; the two-frame
    // tolerance below covers that.
    std::vector<float> at;
    drop->onEvent.Connect([&](const AnimatorEvent& event) {
        heard.push_back(event.functionName);
        at.push_back(elapsed);
    });
    // One second without the trigger: a cabinet that dropped by itself would be heard here.
    for (int i = 0; i < 60; ++i) engine.Step(Frame);
    EXPECT_TRUE(heard.empty());
    drop->SetTrigger(TrophyCabinet::LandTrigger);
    // Five seconds run far past the opening at 0.7 s, so a repeated landing or opening would
    // lengthen the list.
    for (int i = 0; i < 5 * 60; ++i) {
        engine.Step(Frame);
        elapsed += Frame;
    }
    ASSERT_EQ(heard, (std::vector<std::string>{"CabinetLanded", "CabinetOpen"}));
    EXPECT_NEAR(at[0], 0.5f, 2 * Frame);
    EXPECT_NEAR(at[1], 0.7f, 2 * Frame);
    EXPECT_TRUE(drop->GetCurrentAnimatorStateInfo().IsName("Rest"));
}

TEST(GallowinSignalPlay, TheSignalStartsTheCinematicOnce) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine, Frame));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("PlayCinematic", AnimatorParameterType::Trigger);
    const int trigger = Animator::StringToHash("PlayCinematic");
    const int wait = controller->AddState("Wait", 1.0f, true);
    const int play = controller->AddState("Cinematic", 3.0f);
    controller->AddTransition({wait, play, {{AnimatorCondition::Mode::If, trigger, 0.0f}}, false, 1.0f, 0.0f});
    GameObject* rig = GameObject::Create("Rig");
    Animator* animator = rig->AddComponent<Animator>();
    animator->SetController(controller);
    GallowinSignalPlay* signal = rig->AddComponent<GallowinSignalPlay>();
    signal->StartGallowinCinematic();  // no animator set: nothing happens
    engine.Step(Frame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Wait"));
    signal->anim = animator;
    signal->StartGallowinCinematic();
    engine.Step(Frame);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Cinematic"));
}

}  // namespace
