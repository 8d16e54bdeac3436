#include "petcare/PetAnimatorHooks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/TempData.h"
#include "engine/Animator.h"
#include "engine/AnimatorHookRegistry.h"
#include "engine/AssetManifest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "petcare/NewAnimSoundPlayer.h"
#include "petcare/NewAnimationStateController.h"
#include "petcare/NewAnimationStatePicker.h"
#include "petcare/PetRollAnimationRadomiser.h"
#include "petcare/PetSpeakingSoundLoop.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

namespace {
class PetAnimatorHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine, 0.0f);
        AnimatorHookRegistry::ResetForTests();
        PetAnimatorHooks::Register();
        NewAnimationStatePicker::ResetForTests();
    }
    void TearDown() override { AnimatorHookRegistry::ResetForTests(); }
    // A pet of the shipped care templates, under a holder.
    Animator* ShippedPet(const std::string& model) {
        std::ifstream file(std::string(HOPLARK_TEST_DATA_DIR) + "/assets.json");
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        manifest = AssetManifest::Parse(text);
        auto asset = manifest.Find("Assets/AdressableResources/Characters/Pet/PetCare/" + model + ".prefab");
        if (!asset) return nullptr;
        GameObject* pet = GameObject::Instantiate(asset->MakePrefab(model));
        return pet ? pet->GetComponentInChildren<Animator>() : nullptr;
    }
    Engine engine;
    AssetManifest manifest;
};

TEST_F(PetAnimatorHooksTest, TheShippedAnimatorPetsSnoreAsleepAndSpeakInTheirNeed) {
    for (const char* model : {"NewAnimPuppyPrefab", "NewAnimWhiteCat", "NewAnimLoveHeartCat"}) {
        Animator* pet = ShippedPet(model);
        ASSERT_NE(pet, nullptr) << model;
        const AnimatorController& states = *pet->controller();
        const auto hooksOf = [&](const char* state) {
            return states.states[static_cast<std::size_t>(states.FindState(Animator::StringToHash(state)))].hooks;
        };
        ASSERT_EQ(hooksOf("Sleep").size(), 1u) << model;
        EXPECT_NE(dynamic_cast<NewAnimSoundPlayer*>(hooksOf("Sleep")[0].get()), nullptr) << model;
        EXPECT_EQ(dynamic_cast<NewAnimSoundPlayer&>(*hooksOf("Run")[0]).sound, PetCareSound::RunningSound) << model;
        const auto* speaking = dynamic_cast<PetSpeakingSoundLoop*>(hooksOf("NeutralNeed")[0].get());
        ASSERT_NE(speaking, nullptr) << model;
        EXPECT_EQ(speaking->sound, std::string(model) == "NewAnimPuppyPrefab" ? PetCareSound::Bark : PetCareSound::Meow);
    }
}

TEST_F(PetAnimatorHooksTest, ThePickerOnAStateChoosesTheNextOneUnlessTheHouseAskedFirst) {
    auto controller = std::make_shared<AnimatorController>();
    for (const char* flag : {"changeToNewState", "choosingNextState", "inIdleState", "inTiredIdleState",
                             "inAsleepIdleState", "inWakeUpOnReturnState", "inNeedState", "inInteractState"})
        controller->AddParameter(flag, AnimatorParameterType::Bool);
    controller->AddParameter("currentSubstate", AnimatorParameterType::Int);
    controller->AddState("Choose", 1.0f, true);
    Animator& animator = *GameObject::Create("Pet")->AddComponent<Animator>();
    animator.SetController(controller);
    NewAnimationStatePicker picker;
    NewAnimationStatePicker::availableStates = {PetCareAnimationState::Need};
    animator.SetBool("inInteractState", true);
    picker.OnStateEnter(animator, 0);
    EXPECT_TRUE(animator.GetBool("inNeedState"));
    EXPECT_FALSE(animator.GetBool("inInteractState"));
    // The house's own request is only consumed.
    animator.SetBool("changeToNewState", true);
    animator.SetBool("inNeedState", false);
    animator.SetBool("inIdleState", true);
    picker.OnStateEnter(animator, 0);
    EXPECT_FALSE(animator.GetBool("changeToNewState"));
    EXPECT_TRUE(animator.GetBool("inIdleState"));
    EXPECT_FALSE(animator.GetBool("inNeedState"));
}

TEST_F(PetAnimatorHooksTest, SpeakingSoundsThriceAtMostPerEntry) {
    struct Case {
        float lasts;
        int sounds;
    };
    const Case cases[] = {{0.4f, 0}, {1.5f, 2}, {2.0f, 3}, {6.0f, 3}};
    PetSpeakingSoundLoop speaking(PetCareSound::Meow);
    GameObject* go = GameObject::Create("Pet");
    Animator& animator = *go->AddComponent<Animator>();
    TempData::deltaTime = 0.1f;
    for (const Case& c : cases) {
        speaking.OnStateEnter(animator, 0);
        for (float t = 0.0f; t + 0.05f < c.lasts; t += TempData::deltaTime) speaking.OnStateUpdate(animator, 0);
        EXPECT_EQ(speaking.barkCount, c.sounds) << c.lasts << " s";
    }
}

TEST_F(PetAnimatorHooksTest, ARollLeavesItsHolderStraightAfterEveryEntry) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* pet = GameObject::Create("Pet", holder);
    Animator& animator = *pet->AddComponent<Animator>();
    PetRollAnimationRadomiser roll;
    TempData::deltaTime = 0.5f;
    for (int entry = 0; entry < 3; ++entry) {
        roll.OnStateEnter(animator, 0);
        EXPECT_EQ(std::abs(holder->GetTransform().localScale.x), 1.0f);
        for (int frame = 0; frame < 4; ++frame) roll.OnStateUpdate(animator, 0);
        EXPECT_LT(roll.timer, PetRollAnimationRadomiser::RepeatAfter) << "the sound came again and the timer restarted";
        roll.OnStateExit(animator, 0);
        EXPECT_EQ(holder->GetTransform().localScale, (Vector3{1, 1, 1})) << entry;
    }
}

TEST_F(PetAnimatorHooksTest, ASubstateIsChosenOnEntryOrTheStateIsLeft) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("currentSubstate", AnimatorParameterType::Int);
    controller->AddParameter("inIdleState", AnimatorParameterType::Bool);
    controller->AddState("Idle", 1.0f, true);
    Animator& animator = *GameObject::Create("Pet")->AddComponent<Animator>();
    animator.SetController(controller);
    NewAnimationStateController substates("inIdleState", 3);
    animator.SetInteger("currentSubstate", -1);
    animator.SetBool("inIdleState", true);
    substates.OnStateEnter(animator, 0);
    const int chosen = animator.GetInteger("currentSubstate");
    EXPECT_GE(chosen, 0);
    EXPECT_LT(chosen, 3);
    EXPECT_TRUE(animator.GetBool("inIdleState"));
    substates.OnStateEnter(animator, 0);
    EXPECT_FALSE(animator.GetBool("inIdleState")) << "a chosen substate leaves the state";
    EXPECT_EQ(animator.GetInteger("currentSubstate"), chosen);
}
// The states a shipped care pet shows over some minutes on its own, and whether every roll left its
// holder straight.
struct Watched {
    std::set<std::string> states;
    bool holderStraightAfterRolls = true;
    bool mirroredRoll = false;
};

Watched Watch(Engine& engine, Animator& pet, float seconds) {
    static const char* names[] = {"PickingNextState", "Idle", "IdleLook", "IdleHop", "Roll", "NeutralNeed", "Idle2", "Sleep"};
    Watched seen;
    const Transform& holder = pet.gameObject().GetParent()->GetTransform();
    bool rolling = false;
    for (float t = 0.0f; t < seconds; t += 1.0f / 30.0f) {
        engine.Step(1.0f / 30.0f);
        const AnimatorStateInfo now = pet.GetCurrentAnimatorStateInfo();
        for (const char* name : names)
            if (now.IsName(name)) seen.states.insert(name);
        const bool inRoll = now.IsName("Roll") || pet.GetNextAnimatorStateInfo().IsName("Roll");
        if (inRoll && holder.localScale.x < 0.0f) seen.mirroredRoll = true;
        if (rolling && !inRoll && !pet.IsInTransition() && !(holder.localScale == Vector3{1, 1, 1})) seen.holderStraightAfterRolls = false;
        rolling = inRoll;
    }
    return seen;
}

TEST_F(PetAnimatorHooksTest, AShippedCarePetShowsItsNeedAndTheIdleVariantsInItsOwnTime) {
    for (const char* model : {"NewAnimPuppyPrefab", "NewAnimGingerCat"}) {
        SCOPED_TRACE(model);
        NewAnimationStatePicker::ResetForTests();  // Idle and Need to choose from
        Animator* pet = ShippedPet(model);
        ASSERT_NE(pet, nullptr);
        const Watched seen = Watch(engine, *pet, 120.0f);
        for (const char* state : {"Idle", "IdleLook", "IdleHop", "Roll", "NeutralNeed"})
            EXPECT_TRUE(seen.states.count(state)) << "never showed " << state;
        EXPECT_FALSE(seen.states.count("Sleep"));
        EXPECT_TRUE(seen.holderStraightAfterRolls);
        EXPECT_TRUE(seen.mirroredRoll) << "some rolls go the other way";
        GameObject::Destroy(pet->gameObject().GetParent());
    }
}

TEST_F(PetAnimatorHooksTest, WithoutANeedOnOfferTheIdleCyclesAndAStateTheHouseAsksForComesAtOnce) {
    NewAnimationStatePicker::availableStates = {PetCareAnimationState::Idle};
    Animator* pet = ShippedPet("NewAnimWhiteCat");
    ASSERT_NE(pet, nullptr);
    const Watched idle = Watch(engine, *pet, 60.0f);
    EXPECT_FALSE(idle.states.count("NeutralNeed"));
    EXPECT_TRUE(idle.states.count("IdleLook") && idle.states.count("IdleHop") && idle.states.count("Roll"));
    // The house snaps to the need: "changeToNewState" and the need's flag alone.
    for (PetCareAnimationState s : {PetCareAnimationState::PickingNextState, PetCareAnimationState::Idle, PetCareAnimationState::IdleTired,
                                    PetCareAnimationState::IdleAsleep, PetCareAnimationState::Return, PetCareAnimationState::Need,
                                    PetCareAnimationState::Interact, PetCareAnimationState::OldAnim})
        pet->SetBool(NewAnimationStatePicker::FlagOf(s), s == PetCareAnimationState::Need);
    pet->SetBool("changeToNewState", true);
    bool needShown = false;
    for (int frame = 0; frame < 30 && !needShown; ++frame) {  // one second
        engine.Step(1.0f / 30.0f);
        needShown = pet->GetCurrentAnimatorStateInfo().IsName("NeutralNeed");
    }
    EXPECT_TRUE(needShown);
    EXPECT_FALSE(pet->GetBool("changeToNewState")) << "the picker took the request";
}
}  // namespace
