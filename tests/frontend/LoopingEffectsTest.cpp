/*
 * Steps the small looping components through chosen frame lengths and compares scale, rotation,
 * position, sprite or pixels with values worked out by hand. Some effects follow the clock in
 * TempData::time, which a test can set directly, while others count frames or run a timed sequence
 * from the moment they are enabled. Objects whose settings must be in place before that moment are
 * therefore created inactive and switched on last.
 */
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/Texture2D.h"
#include "frontend/BillboardPlane.h"
#include "frontend/BlackAndWhite.h"
#include "frontend/ExclamationShaker.h"
#include "frontend/ImageLooper.h"
#include "frontend/MoveLooper.h"
#include "frontend/ScaleBounce.h"
#include "frontend/ScaleBreathe.h"
#include "frontend/Spinner.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
// Twenty of these steps make one second, the unit behind the frame counts below.
constexpr float kStep = 0.05f;

class LoopingEffectsTest : public FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        // The pet's transform and the set-up flag are static, so a value left by one test would
        // steer the next one's billboards.
        BillboardPlane::ResetForTests();
    }
    void TearDown() override { BillboardPlane::ResetForTests(); }
    // An inactive object, so that fields can be set before the component wakes.
    GameObject* Inactive(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    float ScaleX(GameObject* go) const { return go->GetTransform().localScale.x; }
};
}  // namespace

TEST_F(LoopingEffectsTest, ScaleBounceShapeAndRestartAfterDisable) {
    constexpr float dt = 0.0625f;  // exact in binary, so the bounce's sums land on its limits
    GameObject* go = Inactive("Badge");
    auto* bounce = go->AddComponent<ScaleBounce>();
    // In frames of 0.0625 s the delay takes 2, the rise and the fall 4 each and the settling 2.
    // The fall covers 0.4 in 4 frames, so it moves by 0.1 a frame, twice the rise's pace.
    bounce->bounceTime = 0.25f;
    bounce->delay = 0.125f;
    go->SetActive(true);
    std::vector<float> scales;
    for (int i = 0; i < 14; ++i) {
        Frames(1, dt);
        scales.push_back(ScaleX(go));
    }
    // The delay ends in the second frame; rise by 0.05 a frame to 1.2, fall to 0.8, settle to 1 in
    // half the bounce time, then the real-time pause.
    const std::vector<float> expected = {1, 1.05f, 1.1f, 1.15f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f, 0.9f, 1.0f, 1.0f, 1.0f, 1.0f};
    ASSERT_EQ(scales.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(scales[i], expected[i], 1e-4f) << i;

    // After the second's pause the next bounce rises; disable it two frames into its fall.
    ASSERT_TRUE(engine.RunUntil([&] { return ScaleX(go) > 1.19f; }, 40, dt));
    Frames(2, dt);
    float midFall = ScaleX(go);
    EXPECT_NEAR(midFall, 1.0f, 1e-4f);
    go->SetActive(false);
    Frames(5, dt);
    // Disabling freezes the scale where it is; it does not put the resting size back.
    EXPECT_FLOAT_EQ(ScaleX(go), midFall);
    go->SetActive(true);
    Frames(1, dt);  // the delay again
    EXPECT_FLOAT_EQ(ScaleX(go), midFall);
    Frames(1, dt);
    EXPECT_NEAR(ScaleX(go), 1.05f, 1e-4f);  // a new bounce from the rise
}

TEST_F(LoopingEffectsTest, ScaleBreatheKeepsAnEqualAxisStill) {
    GameObject* go = GameObject::Create("Button");
    auto* breathe = go->AddComponent<ScaleBreathe>();
    breathe->largeScale = {1.2f, 1.0f, 1.2f};
    for (float t : {0.1f, 0.2f, 0.3f, 0.4f}) {
        // Set one step early, because the frame itself advances the clock by kStep and the
        // component then sees exactly t.
        TempData::time = t - kStep;
        Frames(1, kStep);
        // The scale climbs for 0.2 s and comes back in the next 0.2 s: t = 0.3 gives 1.1. The y
        // axis has the same small and large scale, and a NaN from that empty range would fail the
        // check below too.
        float expected = t <= 0.2f ? 1.0f + t : 1.0f + 0.4f - t;
        EXPECT_NEAR(go->GetTransform().localScale.x, expected, 1e-4f) << t;
        EXPECT_FLOAT_EQ(go->GetTransform().localScale.y, 1.0f);
    }
}

TEST_F(LoopingEffectsTest, ExclamationShakesForTwoSecondsAndRestsForTwo) {
    // Size 0 is the control: the same timing runs, but no frame may count as tilted.
    for (float size : {15.0f, 0.0f}) {
        GameObject* go = Inactive("Exclamation");
        auto* shaker = go->AddComponent<ExclamationShaker>();
        shaker->rotationSize = size;
        shaker->rotationSpeed = 10.0f;
        go->SetActive(true);
        // DeltaAngle turns an angle such as 359 into -1, so a lean to either side counts. The
        // small threshold keeps rounding from passing as a tilt.
        auto tilted = [&] { return std::fabs(Mathf::DeltaAngle(0.0f, go->GetTransform().GetLocalEulerAngles().z)) > 0.01f; };
        int shaking = 0, resting = 0, again = 0;
        for (int i = 0; i < 40; ++i) {  // 0 .. 2 s
            Frames(1, kStep);
            shaking += tilted() ? 1 : 0;
        }
        // Stops at 38 frames, 3.9 s in all, to stay clear of the next shake at 4 s. The shaking
        // counts are only lower bounds, since a swing also passes through upright.
        for (int i = 0; i < 38; ++i) {  // the rest
            Frames(1, kStep);
            resting += tilted() ? 1 : 0;
        }
        for (int i = 0; i < 20; ++i) {
            Frames(1, kStep);
            again += tilted() ? 1 : 0;
        }
        EXPECT_EQ(resting, 0) << size;
        EXPECT_EQ(shaking > 20, size > 0.0f) << size;
        EXPECT_EQ(again > 10, size > 0.0f) << size;
        GameObject::Destroy(go);
        Frames(1, kStep);
    }
}

TEST_F(LoopingEffectsTest, ImageLooperShowsEachSpriteForARealSecond) {
    GameObject* go = Inactive("Flipbook");
    auto* image = go->AddComponent<Image>();
    auto* looper = go->AddComponent<ImageLooper>();
    looper->sprites = {"a", "b", "c"};
    go->SetActive(true);
    std::string seen;
    // Ten steps are half a second, and each later sample is a full second on. Eight samples
    // therefore go through the three sprites twice and start a third round.
    Frames(10, kStep);  // sample in the middle of each second
    for (int i = 0; i < 8; ++i) {
        seen += image->sprite;
        Frames(20, kStep);
    }
    EXPECT_EQ(seen, "abcabcab");
}

TEST_F(LoopingEffectsTest, SpinnerWrapsAt35999) {
    GameObject* go = GameObject::Create("Spinner");
    go->AddComponent<Spinner>()->spinSpeed = 100.0f;
    TempData::time = 3.59995f - kStep;  // 359.995 degrees
    Frames(1, kStep);
    float z = go->GetTransform().GetLocalEulerAngles().z;
    // The sign tells the wrap point: 359.995 less 359.99 leaves +0.005, whereas a wrap at 360
    // would read as -0.005 and miss the tolerance.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, z), 0.005f, 1e-3f);
}

TEST_F(LoopingEffectsTest, BillboardTurnsOnlyOnceSetUpThenEveryTenthFrame) {
    GameObject* pet = GameObject::Create("Pet");
    pet->GetTransform().localPosition = {10, 0, 0};
    GameObject* plane = GameObject::Create("Plane");
    auto* billboard = plane->AddComponent<BillboardPlane>();
    BillboardPlane::petTransform = pet;
    Frames(30);
    // The pet already stands to the side, so an unturned plane shows that the flag holds the
    // rotation back.
    EXPECT_EQ(plane->GetTransform().localRotation, Quaternion::identity());
    BillboardPlane::setUp = true;
    Frames(1);  // the count is long past 10: it turns at once
    EXPECT_NEAR((plane->GetTransform().Forward() - Vector3::right()).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(billboard->currentFrameTimer, 0);
    pet->GetTransform().localPosition = {0, 0, 10};
    // The turn above reset the count to 0, so nine frames keep the old heading although the pet
    // has moved, and the tenth turns the plane.
    Frames(9);
    EXPECT_NEAR((plane->GetTransform().Forward() - Vector3::right()).Magnitude(), 0.0f, 1e-4f);
    Frames(1);
    EXPECT_NEAR((plane->GetTransform().Forward() - Vector3::forward()).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(LoopingEffectsTest, MoveLooperStartsWhereItStandsAndRepeats) {
    GameObject* go = Inactive("Cloud");
    go->GetTransform().localPosition = {0, 0, 0};
    auto* looper = go->AddComponent<MoveLooper>();
    looper->points = {{10, 0, 0}};
    looper->time = 1.0f;
    go->SetActive(true);
    Frames(1, 0.25f);  // starts
    Frames(2, 0.25f);
    // The start position acts as the first point, so the path is 10 units in 1 s and half a second
    // covers 5. Four more quarter-second frames are one whole period and lead back to the same
    // place.
    EXPECT_NEAR(go->GetTransform().localPosition.x, 5.0f, 1e-3f);
    Frames(4, 0.25f);  // one pass and a half
    EXPECT_NEAR(go->GetTransform().localPosition.x, 5.0f, 1e-3f);
}

TEST_F(LoopingEffectsTest, BlackAndWhiteCopiesOrTurnsGrey) {
    Texture2D image(2, 1, Color(1, 0, 0, 0.5f));
    GameObject* camera = GameObject::Create("Camera");
    auto* effect = camera->AddComponent<BlackAndWhite>();
    Texture2D out;
    // Without a material the image is copied. The second call reuses the same output, so it has to
    // overwrite the red pixels.
    effect->OnRenderImage(image, out);
    EXPECT_EQ(out.GetPixel(0, 0), image.GetPixel(0, 0));
    Material grey;
    effect->BlackWhiteMaterial = &grey;
    effect->OnRenderImage(image, out);
    Pixel p = out.GetPixel(1, 0);
    // Pure red weighs 0.299 in the grey value: 0.299 x 255 = 76.2, stored as 76. Alpha stays as it
    // was.
    EXPECT_EQ(p.r, 76);
    EXPECT_EQ(p.g, 76);
    EXPECT_EQ(p.b, 76);
    EXPECT_EQ(p.a, image.GetPixel(1, 0).a);
}
