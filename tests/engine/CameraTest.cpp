/*
 * Checks the camera's conversions between world, screen and viewport, the choice of the live
 * virtual camera, the blend towards it, and the counting and drawing of renders. The fixture fixes
 * the screen at 1080 by 1920 and makes one tagged camera at the origin. Virtual cameras compete by
 * priority in the engine's camera list. A blender on the real camera follows the winner as the
 * engine steps, so blend results are read only after a step.
 */
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "engine/VirtualCameraBlender.h"
#include "tests/EmptyTestScene.h"

namespace {
class CameraTest : public ::testing::Test {
protected:
    // The screen size belongs to Device, not to the fixture's engine, so it is set for each test;
    // the expected pixels and aspects below are worked out from it.
    void SetUp() override {
        Device::SetScreenSize(1080, 1920);
        LoadEmptyTestScene(engine);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
    }
    // Leaves the priority at its default; a test that needs a certain order sets it itself. The
    // game object's component is borrowed, not owned by the caller.
    VirtualCamera* MakeVirtual(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform().localPosition = at;
        return go->AddComponent<VirtualCamera>();
    }
    Engine engine;
    Camera* camera = nullptr;
};

// Compares each axis on its own, so a failure shows which one is off. For screen and viewport
// points z is the depth, so that is checked too.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST_F(CameraTest, ConversionsRoundTripFromAnyPose) {
    struct Pose {
        Vector3 position;
        Vector3 euler;
        float fov;
    };
    const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}, 60}, {{2, 0.86f, -6.2f}, {10, 280, 0}, 45},
                          {{-3, 5, 12}, {35, 120, 15}, 30}};
    // Given in the camera's own space, so z is the depth expected back whatever the pose. The last
    // point lies behind the camera and must still survive the round trip.
    const Vector3 points[] = {{0, 0, 5}, {1, -2, 3}, {-4, 3, 20}, {7, 1, -1}};
    for (const Pose& pose : poses) {
        camera->gameObject().GetTransform().localPosition = pose.position;
        camera->gameObject().GetTransform().SetLocalEulerAngles(pose.euler);
        camera->fieldOfView = pose.fov;
        for (Vector3 p : points) {
            Vector3 world = camera->gameObject().GetTransform().TransformPoint(p);
            Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, p.z, 1e-3f);
            ExpectNear(camera->ScreenToWorldPoint(screen), world);
            ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(world)), world);
            ExpectNear(camera->ScreenToViewportPoint(screen), camera->WorldToViewportPoint(world), 1e-4f);
            // A ray runs forwards from the camera, so it cannot point at something behind it.
            if (p.z > 0) {
                Ray ray = camera->ScreenPointToRay(screen);
                // Measured from the ray's own origin, which lies on the near plane and not at the
                // camera's position.
                Vector3 toPoint = world - ray.origin;
                EXPECT_NEAR(Vector3::Angle(ray.direction, toPoint), 0.0f, 0.05f);
                EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
            }
        }
    }
}

TEST_F(CameraTest, ScreenEdgesFollowTheFieldOfViewAndTheScreenAspect) {
    camera->fieldOfView = 90.0f;  // tan(45°) = 1: at depth d the view spans ±d vertically
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 1920.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 4}), {540, 960, 4});
    ExpectNear(camera->WorldToViewportPoint({0, 4, 4}), {0.5f, 1.0f, 4});
    // The half width is the half height times the aspect: 4 × 0.5625 = 2.25, so x = -2.25 is the
    // left edge.
    ExpectNear(camera->WorldToViewportPoint({-4 * 1080.0f / 1920.0f, 0, 4}), {0.0f, 0.5f, 4});
    Ray centre = camera->ScreenPointToRay({540, 960, 0});
    ExpectNear(centre.origin, {0, 0, camera->nearClipPlane});
    ExpectNear(centre.direction, {0, 0, 1});
    camera->SetAspect(2.0f);
    // The aspect set by hand replaces the screen's: at depth 4 the half width is now 4 × 2 = 8.
    ExpectNear(camera->WorldToViewportPoint({8, 0, 4}), {1.0f, 0.5f, 4});
    // A point in the camera's own plane stays finite.
    Vector3 flat = camera->WorldToViewportPoint({1, 0, 0});
    // The depth is 0 here, so a plain perspective divide would give infinity.
    EXPECT_TRUE(std::isfinite(flat.x));

    // Before a mask is set, layer 24 is drawn.
    EXPECT_TRUE(camera->Draws(24));
    camera->cullingMask = (1 << 5) | (1 << 24);
    // One bit for each layer: 32 for layer 5 plus 16777216 for layer 24. Layer 0 has no bit in it
    // and is not drawn.
    EXPECT_EQ(camera->cullingMask, 16777248);
    EXPECT_TRUE(camera->Draws(5));
    EXPECT_FALSE(camera->Draws(0));
}

TEST_F(CameraTest, OrthographicViewSpansItsSizeAtEveryDepth) {
    camera->orthographic = true;
    camera->orthographicSize = 4.0f;
    camera->SetAspect(2.0f);
    for (float depth : {1.0f, 10.0f, 100.0f}) {
        // The size is half the view's height, so y = 4 is the top edge, and with aspect 2 the half
        // width is 8. Depth passes through without scaling x or y.
        ExpectNear(camera->WorldToViewportPoint({0, 4, depth}), {0.5f, 1.0f, depth});
        ExpectNear(camera->WorldToViewportPoint({-8, 0, depth}), {0.0f, 0.5f, depth});
        ExpectNear(camera->ViewportToWorldPoint({1.0f, 0.0f, depth}), {8, -4, depth});
    }
    // Rays run parallel, along the view, from where the point lies on the near plane.
    Ray corner = camera->ViewportPointToRay({1.0f, 1.0f, 0});
    ExpectNear(corner.origin, {8, 4, camera->nearClipPlane});
    ExpectNear(corner.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject::Create("Other")->AddComponent<Camera>();
    camera->SetEnabled(false);
    // The other camera is enabled but has no tag, so it does not stand in for the main one.
    EXPECT_EQ(Camera::main(), nullptr);
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(CameraTest, HighestLivePriorityWinsAndTiesGoToTheLastRaised) {
    VirtualCamera* run = MakeVirtual("Run", {1, 0, 0});
    VirtualCamera* menu = MakeVirtual("Menu", {2, 0, 0});
    // Its priority stays at the default until near the end. The table relies on that default lying
    // above -1 and below 11.
    VirtualCamera* house = MakeVirtual("House", {3, 0, 0});
    struct Step {
        const char* what;
        int run, menu;  // priorities set in this order (run first)
        bool houseLive;
        VirtualCamera* winner;
    };
    const Step steps[] = {
        {"main camera", 11, -1, true, run},
        {"lite camera", -1, 11, true, menu},
        {"pet-care camera: the house's own wins", -1, -1, true, house},
        {"pet-care camera, no house camera: the last raised of the tie", -1, -1, false, menu},
        {"equal high priorities: the last raised", 11, 11, true, menu},
    };
    // The rows work on the same three cameras, so each starts from the state the row before it
    // left.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        house->gameObject().SetActive(s.houseLive);
        run->SetPriority(s.run);
        menu->SetPriority(s.menu);
        EXPECT_EQ(engine.Cameras().Live(), s.winner);
    }
    menu->gameObject().SetActive(false);
    // Run and Menu were both left at 11 by the last row; with Menu inactive, Run is the highest
    // that is still live.
    EXPECT_EQ(engine.Cameras().Live(), run);
    run->SetEnabled(false);
    // Menu is inactive and Run disabled, so House wins even with its low default priority.
    EXPECT_EQ(engine.Cameras().Live(), house);
    house->SetPriority(11);
    run->SetEnabled(true);  // enabling raises it: it wins the tie
    EXPECT_EQ(engine.Cameras().Live(), run);
    house->gameObject().SetActive(false);
    run->gameObject().SetActive(false);
    // With no live virtual camera there is no winner, and callers must expect null.
    EXPECT_EQ(engine.Cameras().Live(), nullptr);
}

TEST_F(CameraTest, BlenderCutsToTheFirstWinnerThenBlendsToTheNext) {
    auto* blender = camera->gameObject().AddComponent<VirtualCameraBlender>();
    blender->blendTime = 1.0f;
    VirtualCamera* run = MakeVirtual("Run", {0, 0, 10});
    run->fieldOfView = 45.0f;
    run->SetPriority(11);
    // There is no earlier winner to blend from, so a single step puts the camera at its place and
    // field of view, although the blend time is a full second.
    engine.Step(0.1f);
    EXPECT_EQ(blender->ActiveVirtualCamera(), run);
    ExpectNear(camera->gameObject().GetTransform().GetPosition(), {0, 0, 10});
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45.0f);

    VirtualCamera* menu = MakeVirtual("Menu", {10, 0, 10});
    menu->fieldOfView = 65.0f;
    // 20 beats Run's 11 outright, so the order of raising does not matter here.
    menu->SetPriority(20);
    engine.Step(0.1f);  // the blend starts where the camera is
    EXPECT_TRUE(blender->IsBlending());
    ExpectNear(camera->gameObject().GetTransform().GetPosition(), {0, 0, 10});
    engine.Run(5, 0.1f);  // halfway through the smooth step
    ExpectNear(camera->gameObject().GetTransform().GetPosition(), {5, 0, 10});
    // The step above began the blend at 0 and five more make 0.5 of its one second. The smooth
    // step gives 0.5 × 0.5 × (3 - 2 × 0.5) = 0.5, so the view is 45 + 0.5 × 20 = 55 and x is 5.
    EXPECT_NEAR(camera->fieldOfView, 55.0f, 1e-3f);
    engine.Run(5, 0.1f);
    EXPECT_FALSE(blender->IsBlending());
    ExpectNear(camera->gameObject().GetTransform().GetPosition(), {10, 0, 10});
    // After the blend the camera keeps following its virtual camera as it moves.
    menu->gameObject().GetTransform().localPosition = {10, 2, 10};
    engine.Step(0.1f);
    ExpectNear(camera->gameObject().GetTransform().GetPosition(), {10, 2, 10});
}

TEST_F(CameraTest, ARenderIntoATextureIsCountedAndNothingWithoutOne) {
    Camera& cam = *camera;
    cam.Render();
    // Without a target texture the call does nothing, not even raise the camera's count.
    EXPECT_EQ(cam.renderCount, 0);
    auto first = std::make_shared<RenderTexture>(4, 4);
    auto second = std::make_shared<RenderTexture>(4, 4);
    cam.targetTexture = first;
    cam.Render();
    cam.targetTexture = second;
    cam.Render();
    cam.Render();
    EXPECT_EQ(first->renders, 1);
    EXPECT_EQ(second->renders, 2);
    // Each texture counts its own renders, while the camera's count runs on across them: 1 + 2 =
    // 3.
    EXPECT_EQ(cam.renderCount, 3);
}

TEST_F(CameraTest, AnInstalledRendererDrawsEachRenderAtTheCallWithTheCountAlreadyRaised) {
    Camera& cam = *camera;
    std::vector<std::pair<Vector3, int>> drawn;
    // The renderer is set for all cameras and holds a reference to the local list, so it has to be
    // removed before this test returns; a later render would otherwise write to a list that is
    // gone.
    Camera::SetRenderer([&](Camera& c) {
        drawn.emplace_back(c.gameObject().GetTransform().GetPosition(), c.targetTexture ? c.targetTexture->renders : -1);
    });
    // No texture is set yet, so the renderer is not called and the list stays empty.
    cam.Render();
    cam.targetTexture = std::make_shared<RenderTexture>(8, 4);
    cam.gameObject().GetTransform().localPosition = {1, 2, 3};
    cam.Render();
    cam.gameObject().GetTransform().localPosition = {4, 5, 6};
    cam.Render();
    Camera::SetRenderer(nullptr);
    cam.Render();
    ASSERT_EQ(drawn.size(), 2u);
    ExpectNear(drawn[0].first, {1, 2, 3});
    // The renderer read 1 during the first render, so the texture's count goes up before the call
    // and not after it. The position is also the one held at that call, not the later one.
    EXPECT_EQ(drawn[0].second, 1);
    ExpectNear(drawn[1].first, {4, 5, 6});
    EXPECT_EQ(drawn[1].second, 2);
    // The last render had no renderer installed: it drew nothing but was still counted.
    EXPECT_EQ(cam.targetTexture->renders, 3);
}
