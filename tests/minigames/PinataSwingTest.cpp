/*
 * Checks the pinata's sway, first as a pure function of time and then as a component turning a
 * real object. The component test needs a running engine and a loaded scene before it creates the
 * object.
 */
#include "minigames/PinataSwing.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {
TEST(PinataSwingTest, SwaysEasedBetweenBothSidesHalfASecondEachWay) {
    struct Case {
        float seconds;
        float degrees;
    };
    const Case cases[] = {{0.0f, -4.0f}, {0.25f, 0.0f}, {0.5f, 4.0f}, {0.75f, 0.0f}, {1.0f, -4.0f}, {1.5f, 4.0f}};
    for (const Case& c : cases) EXPECT_NEAR(PinataSwing::AngleAt(c.seconds, 4.0f, 2.0f), c.degrees, 1e-4f) << c.seconds;
    // Eased: a tenth of the way in time is well under a tenth of the way in angle.
    EXPECT_LT(PinataSwing::AngleAt(0.05f, 4.0f, 2.0f), -4.0f + 0.8f * 0.5f);
}

TEST(PinataSwingTest, KeepsTheRestPoseOnTheOtherAxes) {
    Engine engine;
    SceneManager::Register("Swing", [](Scene&) {});
    SceneManager::LoadScene("Swing");
    engine.Step(1.0f / 60.0f);
    GameObject* pinata = GameObject::Create("Pinata");
    // The tilt is set before the component is added, so that x 10 and y 20 are the rest pose it
    // has to keep.
    pinata->GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 0.0f});
    pinata->AddComponent<PinataSwing>();
    engine.Run(15, 1.0f / 60.0f);
    const Vector3 euler = pinata->GetTransform().GetLocalEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 0.01f);
    EXPECT_NEAR(euler.y, 20.0f, 0.01f);
    // A negative angle can read back as its positive turn, so 356 becomes -4 before the
    // comparison.
    const float z = euler.z > 180.0f ? euler.z - 360.0f : euler.z;
    // Uses the engine's own time because the step taken before the object existed counts too.
    EXPECT_NEAR(z, PinataSwing::AngleAt(Time::time(), 4.0f, 2.0f), 0.01f);
}
}  // namespace
