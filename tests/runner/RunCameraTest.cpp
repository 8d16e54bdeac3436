/*
 * Checks the two halves of the run camera by their numbers: GameCamera moves a look-at target
 * according to the pet's pose, and csSmoothFollow makes the camera trail that target or glide to a
 * set pose. Move calls the first directly with a fixed step, while Frame sets the game's delta
 * time and steps the engine so that the second runs as a component. Heights, angles and distances
 * are eased from their last values, so the steps within a test build on each other and their order
 * matters.
 */
#include <gtest/gtest.h>

#include "core/TempData.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "runner/GameCamera.h"
#include "runner/csSmoothFollow.h"
#include "tests/EmptyTestScene.h"

namespace {
constexpr float kStep = 1.0f / 60.0f;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class RunCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        LoadEmptyTestScene(engine);
        GameObject* camObject = GameObject::Create("Main Camera");
        camera = camObject->AddComponent<Camera>();
        follow = camObject->AddComponent<csSmoothFollow>();
        pet = GameObject::Create("Pet");
        // GameCamera takes the camera when it is constructed, so the optional stays empty until
        // the scene and the component exist.
        rig.emplace(camera);
        rig->CreateNewCameraTarget(pet->GetTransform());
    }
    void TearDown() override { TempData::ResetForTests(); }
    // One movement step with the pet at height y, facing north.
    void Move(float y, bool onGround, Vector3 at = {0, 0, 0}) {
        // The height comes from y alone; the y of at is ignored.
        rig->UpdatePosition({at.x, y, at.z}, Quaternion::identity(), onGround, 0.0f, kStep, PlayerState::Running,
                            follow, false, false, 0.0f);
    }
    // One frame of game time dt as the master clock would give it.
    void Frame(float dt) {
        // Set before the step, so that components reading the game clock during it see this
        // frame's time.
        TempData::deltaTime = dt;
        engine.Step(dt);
    }
    // Declared first and so destroyed last, after the rig that refers to objects living in its
    // scene.
    Engine engine;
    Camera* camera = nullptr;
    csSmoothFollow* follow = nullptr;
    GameObject* pet = nullptr;
    std::optional<GameCamera> rig;
};
}  // namespace

TEST_F(RunCameraTest, TargetIsMadeAboveThePetAndCleanedUp) {
    pet->GetTransform().localPosition = {1.5f, 0.02f, -5.8f};
    // Drops the target made in SetUp, when the pet stood at the origin, so the next one is placed
    // from the new position: 0.25 above the pet and 0.1 ahead.
    rig->Cleanup();
    rig->CreateNewCameraTarget(pet->GetTransform());
    ASSERT_TRUE(rig->cameraTarget);
    EXPECT_EQ(rig->cameraTarget->GetName(), "Camera Lookat");
    ExpectNear(rig->cameraTran->GetPosition(), {1.5f, 0.27f, -5.7f});
    GameObject* old = rig->cameraTarget.Get();
    // Watches the object itself. The rig forgets its target at once, whereas the object is checked
    // only after an engine step.
    Ref<GameObject> watch = old;
    rig->Cleanup();
    EXPECT_FALSE(rig->cameraTarget);
    engine.Step(kStep);
    EXPECT_FALSE(watch);
    rig->Cleanup();  // nothing to clean
    Move(0.0f, true);  // and no target to move
}

TEST_F(RunCameraTest, HeightEasesSlowlyOnTheGroundIgnoresJumpsAndDropsFaster) {
    // Each row is one step: pet height and ground flag in, the target's smoothed height out.
    struct Row {
        const char* what;
        float y;
        bool onGround;
        bool takeOff;
        float expected;
    };
    // Each row starts from the height the row before left. From 0.06 the second step covers 0.06
    // of the remaining 0.94 and reaches 0.1164; the two airborne rows still aim at the ground
    // height of 1, not at 1.8 or 2.5. Only the drop below that ground aims at the pet itself.
    const Row rows[] = {
        {"onto a 1-unit step: 0.06 of the way", 1.0f, true, false, 0.06f},
        {"again", 1.0f, true, false, 0.06f + 0.94f * 0.06f},
        {"take-off keeps the ground's height", 1.8f, false, true, 0.1164f + (1.0f - 0.1164f) * 0.06f},
        {"in the air above the ground: still the ground", 2.5f, false, false, 0.16942f + (1.0f - 0.16942f) * 0.06f},
        {"below the last ground: 0.1 of the way down", -2.0f, false, false,
         0.2192548f + (-2.0f - 0.2192548f) * 0.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Set before each step because UpdatePosition clears it, which the last check in the loop
        // confirms.
        rig->jumpUp = r.takeOff;
        Move(r.y, r.onGround);
        EXPECT_NEAR(rig->currentCameraHeight, r.expected, 1e-4f);
        EXPECT_NEAR(rig->cameraTran->GetPosition().y, r.expected + 1.0f, 1e-4f);
        EXPECT_FALSE(rig->jumpUp);
    }
    // The remembered ground is still the step at 1, since no later row touched ground, while
    // playerHeight is the raw height of the last row.
    EXPECT_FLOAT_EQ(rig->prevGround, 1.0f);
    EXPECT_FLOAT_EQ(rig->playerHeight, -2.0f);
}

TEST_F(RunCameraTest, SuperBoostPushesTheTargetAheadInThePetsFrame) {
    struct Case {
        float boostTime, push;
    };
    // The push starts after 1.5, grows by 1.6 for each unit of boost time and stops at 0.8: at
    // 1.75 it is 0.25 × 1.6 = 0.4.
    const Case cases[] = {{0.0f, 0.0f}, {1.5f, 0.0f}, {1.75f, 0.4f}, {2.0f, 0.8f}, {2.5f, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boostTime);
        TempData::superBoostTime = c.boostTime;
        Move(0.0f, true, {3, 0, 7});
        // Without a boost the target already leads the pet by 0.4, hence 7.4 for a pet at z 7.
        ExpectNear(rig->cameraTran->GetPosition(), {3.0f, 1.0f, 7.4f + c.push});
        ExpectNear(rig->boostMod, {0, 0, c.push});
    }
    // Facing east the push and the lead point along +x.
    TempData::superBoostTime = 2.5f;
    // Called directly because Move always faces north and passes Running. The lead of 0.4 and the
    // full push of 0.8 add up to 1.2 along +x.
    rig->UpdatePosition({0, 0, 0}, Quaternion::Euler(0, 90, 0), true, 0, kStep, PlayerState::SuperBoost, follow,
                        false, false, 0);
    ExpectNear(rig->cameraTran->GetPosition(), {1.2f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(follow->height, 0.89f);
}

TEST_F(RunCameraTest, FieldOfViewEasesToTheRunningValue) {
    rig->currentFOV = 60.0f;
    Move(0.0f, true);
    // The view closes the gap to 45 at a rate of one per second, so the first step takes 15 × 1/60
    // = 0.25 off 60.
    EXPECT_NEAR(rig->currentFOV, 60.0f - 15.0f * kStep, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, rig->currentFOV);
    // Each step leaves 59/60 of the gap, so it nears 45 without landing on it exactly; 2000 steps
    // bring it well within the tolerance.
    for (int i = 0; i < 2000; ++i) Move(0.0f, true);
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3f);
}

TEST_F(RunCameraTest, FollowSitsBehindAndAboveTheTargetAndTurnsWithItsDamping) {
    follow->target = rig->cameraTarget;
    follow->targetDistance = 2.0f;
    follow->height = 1.0f;
    Frame(0.0f);  // Start takes the scene's starting pose
    EXPECT_FLOAT_EQ(follow->distance, 2.0f);
    EXPECT_FLOAT_EQ(follow->desiredHeight, 1.0f);
    Transform& target = rig->cameraTarget->GetTransform();
    target.localPosition = {0, 1, 10};
    Frame(kStep);
    Transform& cam = camera->gameObject().GetTransform();
    // The target is at (0, 1, 10), so a height of 1 and a distance of 2 put the camera at (0, 2,
    // 8), looking along (0, -1, 2).
    ExpectNear(cam.GetPosition(), {0, 2, 8});
    ExpectNear(cam.Forward(), (Vector3{0, -1, 2}).Normalized());

    // The target turns to face east: the heading follows by rotationDamping × dt, clamped to 0..1.
    struct Case {
        float damping, dt, heading;
    };
    // Of a 90 degree turn, 3 × 0.1 covers 0.3, or 27 degrees. 20 × 0.1 is clamped to the full
    // turn, and a negative damping to none.
    const Case cases[] = {{3.0f, 0.1f, 27.0f}, {20.0f, 0.1f, 90.0f}, {0.0f, 0.1f, 0.0f}, {-5.0f, 0.1f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damping);
        // The heading eases from the camera's present rotation, so each row has to begin facing
        // north again.
        cam.localRotation = Quaternion::identity();
        target.localRotation = Quaternion::Euler(0, 90, 0);
        follow->rotationDamping = c.damping;
        Frame(c.dt);
        EXPECT_NEAR(follow->currentRotationAngle, c.heading, 1e-3f);
        Vector3 heading = Quaternion::Euler(0, c.heading, 0) * Vector3::forward();
        ExpectNear(cam.GetPosition(), Vector3{0, 2, 10} - heading * 2.0f, 1e-3f);
    }
    // Height and distance ease toward their targets the same way.
    follow->height = 3.0f;
    follow->heightDamping = 2.0f;
    follow->targetDistance = 4.0f;
    follow->distanceDamping = -1.0f;
    Frame(0.1f);
    // The height covers 2 × 0.1 of the way from 1 to 3, giving 1.4. The negative distance damping
    // clamps to zero, so the distance stays 2 although 4 is asked for.
    EXPECT_NEAR(follow->desiredHeight, 1.4f, 1e-4f);
    EXPECT_FLOAT_EQ(follow->distance, 2.0f);
}

TEST_F(RunCameraTest, GlideLastsOneSecondAsACutsceneThenFollowsInTheSameFrame) {
    Transform& cam = camera->gameObject().GetTransform();
    // No follow target is set yet, so the glide alone moves the camera and its positions can be
    // checked exactly.
    follow->SetLerp({10, 5, 0}, {0, 90, 0});
    EXPECT_TRUE(TempData::inCutscene);
    Frame(0.5f);
    ExpectNear(cam.GetPosition(), {5, 2.5f, 0});
    // Restarting mid-glide starts again from where the camera is.
    follow->SetLerp({5, 2.5f, 10}, {0, 0, 0});
    Frame(0.25f);
    // A quarter of the way along the new path: the restart also set the glide's clock back to
    // zero, so the earlier half second doesn't count.
    ExpectNear(cam.GetPosition(), {5, 2.5f, 2.5f});
    EXPECT_TRUE(follow->lerping);
    Frame(0.25f);
    Frame(0.25f);
    // Three quarters of a second into the second glide, it still counts as a cutscene.
    EXPECT_TRUE(TempData::inCutscene);
    Frame(0.25f);  // one second: the glide ends and, with no target, the camera stays where it ended
    EXPECT_FALSE(follow->lerping);
    EXPECT_FALSE(TempData::inCutscene);
    ExpectNear(cam.GetPosition(), {5, 2.5f, 10});

    follow->target = rig->cameraTarget;
    rig->cameraTarget->GetTransform().localPosition = {0, 0, 0};
    follow->SetLerp({1, 1, 1}, {0, 0, 0});
    // One frame as long as the whole glide, so its end and the first follow fall in the same step.
    // The glide alone would leave the camera at a height of 1.
    Frame(1.0f);
    EXPECT_FALSE(follow->lerping);
    // The follow ran after the glide in the same frame.
    EXPECT_NEAR(cam.GetPosition().y, follow->desiredHeight, 1e-4f);
}
