#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Animation.h"
#include "engine/Animator.h"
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

TEST_F(PetPoseTest, ThePoseFollowsTheClipPlayerTheObjectHasNow) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Sleep", 1.0f, true);
    Animator* animator = body->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Play("Sleep");
    clips->Play("slide1");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->Current(), PetPose::Pose::Crouch);
    // The clips switched off, the animator's state; back on, the clips again.
    clips->SetEnabled(false);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->Current(), PetPose::Pose::Flat);
    clips->SetEnabled(true);
    clips->Play("jump1");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->Current(), PetPose::Pose::Stretch);
    // A clip added after the first frames.
    clips->AddClip("basket", 0.6f, WrapMode::Loop);
    clips->Play("basket");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->Current(), PetPose::Pose::Bob);
    // The clip player replaced by another, as a new model brings its own.
    GameObject::Destroy(clips);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->Current(), PetPose::Pose::Flat);
    Animation* fresh = body->AddComponent<Animation>();
    fresh->AddClip("slide3", 0.6f, WrapMode::Loop);
    fresh->Play("slide3");
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(pose->Current(), PetPose::Pose::Crouch);
}

TEST(PetPoseCareStates, TheHousePetsStatesReadAsTheirPosesAndARollTurnsAboutTheMiddle) {
    Engine engine;
    LoadEmptyTestScene(engine);
    auto controller = std::make_shared<AnimatorController>();
    for (const char* state : {"Idle", "NeutralNeed", "IdleLook", "IdleHop", "Roll"}) controller->AddState(state, PetPose::RollSeconds, true);
    GameObject* body = GameObject::Create("Body");
    body->GetTransform().localPosition = {1.0f, 0.0f, 0.0f};
    body->GetTransform().localRotation = Quaternion::Euler(0, 180, 0);  // the game turns the pet to the camera
    Animator* animator = body->AddComponent<Animator>();
    animator->SetController(controller);
    PetPose* pose = body->AddComponent<PetPose>();
    const std::pair<const char*, PetPose::Pose> rows[] = {{"Idle", PetPose::Pose::Breathe}, {"NeutralNeed", PetPose::Pose::Nod},
                                                          {"IdleLook", PetPose::Pose::Look}, {"IdleHop", PetPose::Pose::Hop},
                                                          {"Roll", PetPose::Pose::Roll}};
    for (const auto& [state, expected] : rows) {
        animator->Play(state);
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(pose->Current(), expected) << state;
    }
    // Over a roll the figure's middle stays where it stood but for the lift, and the turn goes all the way round.
    const Transform& t = body->GetTransform();
    auto middle = [&] { return t.localPosition + t.localRotation * Vector3{0.0f, PetPose::BodyCentre * t.localScale.y, 0.0f}; };
    animator->Play("Roll");
    engine.Step(1.0f / 60.0f);
    float mostTurned = 0.0f;
    for (int i = 0; i < 90; ++i) {
        engine.Step(1.0f / 60.0f);
        const Vector3 m = middle();
        EXPECT_NEAR(m.x, 1.0f, 1e-3f);
        EXPECT_NEAR(m.z, 0.0f, 1e-3f);
        EXPECT_GE(m.y, PetPose::BodyCentre - 1e-3f);
        const Vector3 up = (t.localRotation * Quaternion::Euler(0, 180, 0).Inverse()) * Vector3::up();
        mostTurned = std::max(mostTurned, Vector3::Angle(up, Vector3::up()));
    }
    EXPECT_GT(mostTurned, 170.0f) << "upside down half way";
    // Switched off, the object is as the game left it.
    pose->SetEnabled(false);
    EXPECT_NEAR(t.localPosition.x, 1.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition.y, 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(t.localRotation, Quaternion::Euler(0, 180, 0)), 0.0f, 0.05f);
}
