#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "runner/AnimationSpeed.h"
#include "runner/AnimationSpeedController.h"
#include "tests/EmptyTestScene.h"

namespace {
class AnimationSpeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData::ResetForTests();
        TempData::ResetForTests();
        SaveData::SetCompletedTutorial(true);
        LoadEmptyTestScene(engine);
        GameObject* go = GameObject::Create("Swinging sign");
        anim = go->AddComponent<Animation>();
        anim->AddClip("swing", 1.0f, WrapMode::Loop);
        anim->AddClip("fall", 2.0f).speed = 0.5f;
        speed = go->AddComponent<AnimationSpeed>();
        controller = GameObject::Create("Controller")->AddComponent<AnimationSpeedController>();
        engine.Step(1.0f / 60);  // Start registers the component
    }
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
    float Speed(const char* clip) const { return anim->GetState(clip)->speed; }
    void Frame(GameState state) {
        TempData::gameState = state;
        engine.Step(1.0f / 60);
    }
    Engine engine;
    Animation* anim = nullptr;
    AnimationSpeed* speed = nullptr;
    AnimationSpeedController* controller = nullptr;
};
}  // namespace

TEST_F(AnimationSpeedTest, RegistersFromStartUntilDestroyedWithOneRecordPerClip) {
    ASSERT_EQ(AnimationSpeedController::AnimationPauseList.size(), 1u);
    EXPECT_EQ(AnimationSpeedController::AnimationPauseList[0], speed);
    ASSERT_EQ(speed->animationStates.size(), 2u);
    EXPECT_EQ(speed->animationStates[1].state, anim->GetState("fall"));
    GameObject::Destroy(&speed->gameObject());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(AnimationSpeedController::AnimationPauseList.empty());
}

TEST_F(AnimationSpeedTest, PauseFreezesAndResumeRestoresOneActionPerFrame) {
    // Each row is one frame: the game state and update-time multiplier going in, the clip speeds after.
    struct Row {
        const char* what;
        GameState state;
        float multiplier;
        float swing, fall;
    };
    const Row rows[] = {
        {"playing, nothing changes", GameState::Playing, 1.0f, 1.0f, 0.5f},
        {"pause freezes every clip", GameState::Pause, 1.0f, 0.0f, 0.0f},
        {"still paused: nothing more", GameState::Pause, 1.0f, 0.0f, 0.0f},
        {"a multiplier change during the pause waits", GameState::Pause, 0.5f, 0.0f, 0.0f},
        {"resume restores the kept speeds, and only that", GameState::Playing, 0.5f, 1.0f, 0.5f},
        {"next frame: the multiplier", GameState::Playing, 0.5f, 0.5f, 0.5f},
        {"back to full speed", GameState::Playing, 1.0f, 1.0f, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempData::updateTimeMultiplier = r.multiplier;
        Frame(r.state);
        EXPECT_FLOAT_EQ(Speed("swing"), r.swing);
        EXPECT_FLOAT_EQ(Speed("fall"), r.fall);
    }
    // A stopped clip (speed 0) is left alone by the multiplier.
    anim->GetState("fall")->speed = 0.0f;
    TempData::updateTimeMultiplier = 0.8f;
    Frame(GameState::Playing);
    EXPECT_FLOAT_EQ(Speed("swing"), 0.8f);
    EXPECT_FLOAT_EQ(Speed("fall"), 0.0f);
}

TEST_F(AnimationSpeedTest, TutorialSpeedScalesTheKeptSpeedUntilTheTutorialIsDone) {
    SaveData::SetCompletedTutorial(false);
    Frame(GameState::Playing);  // full tutorial speed: the clips' speeds are kept
    EXPECT_FLOAT_EQ(speed->animationStates[1].prevSpeed, 0.5f);
    TempData::tutorialSpeed = 0.25f;
    Frame(GameState::Playing);
    EXPECT_FLOAT_EQ(Speed("swing"), 0.25f);
    EXPECT_FLOAT_EQ(Speed("fall"), 0.125f);
    // Pausing at tutorial speed keeps the speed stored before, so resuming restores it.
    Frame(GameState::Pause);
    EXPECT_FLOAT_EQ(Speed("fall"), 0.0f);
    Frame(GameState::Playing);
    EXPECT_FLOAT_EQ(Speed("fall"), 0.5f);
    TempData::tutorialSpeed = 1.0f;
    Frame(GameState::Playing);
    EXPECT_FLOAT_EQ(Speed("fall"), 0.5f);
    SaveData::SetCompletedTutorial(true);
    anim->GetState("fall")->speed = 3.0f;
    Frame(GameState::Playing);
    EXPECT_FLOAT_EQ(Speed("fall"), 3.0f);  // once the tutorial is done nothing touches it
}
