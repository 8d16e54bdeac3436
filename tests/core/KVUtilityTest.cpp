/*
 * Checks the curve formula and the position and scale tweens. The tween tests share a fixture that
 * keeps one panel in a running engine and advances time in fixed steps of a tenth of a second, so
 * elapsed time is simply the number of frames. Each tween call acts on the panel at once, and
 * later frames move it on.
 */
#include "core/KVUtility.h"

#include <gtest/gtest.h>

#include "core/TweenPosition.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {
constexpr float frame = 0.1f;

class KVUtilityTweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::ResetForTests();
        SceneManager::Register("Tweens", [](Scene&) {});
        SceneManager::LoadScene("Tweens");
        engine.Step(frame);
        panel = GameObject::Create("Panel");
    }
    Vector3& Position() { return panel->GetTransform().localPosition; }
    Engine engine;
    GameObject* panel = nullptr;
};
}  // namespace

TEST(KVUtilityTest, CubicBezierEndsAndMidpoint) {
    const Vector3 start{0, 0, 0}, one{0, 3, 0}, two{3, 3, 0}, end{3, 0, 0};
    EXPECT_EQ(KVUtility::CubicBezier(start, one, two, end, 0.0f), start);
    EXPECT_EQ(KVUtility::CubicBezier(start, one, two, end, 1.0f), end);
    // At the midpoint the four points weigh 1/8, 3/8, 3/8 and 1/8, so x = 9/8 + 3/8 = 1.5 and y =
    // 9/8 + 9/8 = 2.25.
    EXPECT_EQ(KVUtility::CubicBezier(start, one, two, end, 0.5f), Vector3(1.5f, 2.25f, 0.0f));
}

TEST_F(KVUtilityTweenTest, HideThenShowKeepsTheRestingPlace) {
    const Vector3 rest{0, 100, 0}, offset{0, 500, 0};
    Position() = rest;
    int hidden = 0;
    // Hide: slides away by the offset and returns to rest once done.
    KVUtility::TweenPositionEaseInOutWithOffset(panel, 0.5f, rest, offset, 0.0f, true, [&] { ++hidden; });
    EXPECT_EQ(Position(), rest);
    // Three frames reach 0.3 s of the 0.5 s slide, so the panel is strictly between both ends; the
    // four frames after that pass the end.
    engine.Run(3, frame);
    EXPECT_GT(Position().y, rest.y);
    EXPECT_LT(Position().y, rest.y + offset.y);
    engine.Run(4, frame);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Position(), rest);

    // Show with a wrong position argument: the earlier tween's resting place wins.
    KVUtility::TweenPositionEaseInOutWithOffset(panel, 0.5f, Vector3{9, 9, 9}, offset, 0.2f, false, nullptr);
    // A show jumps to its offset start during the call itself, before the 0.2 s delay has run.
    EXPECT_EQ(Position(), rest + offset);
    engine.Run(2, frame);  // still in the delay
    EXPECT_EQ(Position(), rest + offset);
    engine.Run(8, frame);
    EXPECT_EQ(Position(), rest);
}

TEST_F(KVUtilityTweenTest, SwitchedOffEarlyEndsByItsResetRule) {
    const Vector3 rest{0, 0, 0}, offset{100, 0, 0};
    struct Case {
        bool resetOnFinish;
        Vector3 expected;
        int callbacks;
    };
    // Both cases are cut off at 0.3 s of 1 s and land at rest, but only the one without the reset
    // still reports completion.
    const Case cases[] = {{true, rest, 0}, {false, rest, 1}};
    for (const Case& c : cases) {
        Position() = rest;
        int finished = 0;
        KVUtility::TweenPositionEaseInOutWithOffset(panel, 1.0f, rest, offset, 0.0f, c.resetOnFinish, [&] { ++finished; });
        engine.Run(3, frame);
        panel->GetComponent<TweenPosition>()->SetEnabled(false);
        EXPECT_EQ(Position(), c.expected) << c.resetOnFinish;
        EXPECT_EQ(finished, c.callbacks) << c.resetOnFinish;
        // Removing the component and running a frame keeps the next case from inheriting this
        // tween's remembered resting place.
        GameObject::Destroy(panel->GetComponent<TweenPosition>());
        engine.Step(frame);
    }
}

TEST_F(KVUtilityTweenTest, ZeroDurationFinishesAtOnce) {
    int finished = 0;
    // With no duration the one-second delay is skipped as well: the callback has run and the end
    // position is set before the call returns.
    KVUtility::TweenPositionEaseInOutWithOffset(panel, 0.0f, Vector3{}, Vector3{0, 50, 0}, 1.0f, false,
                                                [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Position(), Vector3{});
    EXPECT_FALSE(panel->GetComponent<TweenPosition>()->enabled());

    KVUtility::TweenScaleEaseInOut(panel, 0.3f, Vector3{2, 2, 2}, 0.0f);
    EXPECT_EQ(panel->GetTransform().localScale, Vector3::zero());
    engine.Run(5, frame);
    EXPECT_EQ(panel->GetTransform().localScale, Vector3(2, 2, 2));
}
