#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "runner/PetPose.h"
#include "tests/EmptyTestScene.h"

namespace {
class PetPoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine);
        body = GameObject::Create("Body");
        clips = body->AddComponent<Animation>();
        for (const char* clip : {"run", "slide1", "jump1", "crash1", "stumble", "Pose2", "Pose3", "Pose4"}) clips->AddClip(clip, 0.6f, WrapMode::Loop);
        pose = body->AddComponent<PetPose>();
        engine.Step(1.0f / 60.0f);
    }
    Engine engine;
    GameObject* body = nullptr;
    Animation* clips = nullptr;
    PetPose* pose = nullptr;
};
}  // namespace

TEST_F(PetPoseTest, EachClipReadsAsItsPoseAndWhatTheGameSetsStays) {
    struct Row {
        const char* clip;
        PetPose::Pose pose;
        float heightFactor;  // the figure's height against its rest height
    };
    const Row rows[] = {
        {"slide1", PetPose::Pose::Crouch, 0.55f},
        {"jump1", PetPose::Pose::Stretch, 1.12f},
        {"crash1", PetPose::Pose::Flat, 0.45f},
        {"stumble", PetPose::Pose::Rest, 1.0f},
        {"Pose2", PetPose::Pose::Rest, 1.0f},
        {"Pose3", PetPose::Pose::Stretch, 1.12f},
        {"Pose4", PetPose::Pose::Crouch, 0.55f},
        {"run", PetPose::Pose::Bob, 1.0f},
    };
    // The game's own scale and lean of the object.
    body->GetTransform().localScale = {2.0f, 2.0f, 2.0f};
    body->GetTransform().localPosition = {0.5f, 0.0f, 0.0f};
    for (const Row& row : rows) {
        clips->Play(row.clip);
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(pose->Current(), row.pose) << row.clip;
        EXPECT_NEAR(body->GetTransform().localScale.y, 2.0f * row.heightFactor, 1e-4f) << row.clip;
        EXPECT_NEAR(body->GetTransform().localPosition.x, 0.5f, 1e-5f) << row.clip;
    }
    // A run bobs above the ground and never below it.
    float highest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        engine.Step(1.0f / 60.0f);
        const float y = body->GetTransform().localPosition.y;
        EXPECT_GE(y, -1e-5f);
        highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 0.03f);
    // Switched off, the object is left as the game had it.
    pose->SetEnabled(false);
    EXPECT_NEAR(body->GetTransform().localScale.y, 2.0f, 1e-4f);
    EXPECT_NEAR(body->GetTransform().localPosition.y, 0.0f, 1e-5f);
}
