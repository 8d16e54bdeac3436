/*
 * Runs tweens frame by frame with a fixed step and checks the values they deliver, when they end,
 * and who can stop them. A tween is registered against an owner object and advances only as the
 * engine runs, so each test starts one, runs a counted number of frames and compares the result
 * with elapsed time over duration. Callbacks capture locals of the test by reference, so a tween
 * must have ended or been stopped before those locals go out of scope and the engine runs again.
 * The easing test needs no engine, as it evaluates the curve directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "tests/EmptyTestScene.h"

namespace {
// Seconds per frame; the frame counts and expected values below are worked out from it.
constexpr float kDt = 0.1f;

class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadEmptyTestScene(engine);
        owner = GameObject::Create("Owner");
    }
    Engine engine;
    GameObject* owner = nullptr;
};
}  // namespace

TEST_F(TweensTest, ValueTweenStartsNextFrameAndCompletesOnceWithItsEnd) {
    std::vector<float> values;
    int completed = 0;
    TweenArgs args;
    args.time = 0.5f;
    args.onComplete = [&] { ++completed; };
    // Each frame adds 0.1 / 0.5 = 0.2, so four frames give 0.2 to 0.8 and the fifth gives 1. The
    // two frames after that must add neither a value nor a second completion.
    Tweens::Value(owner, 0.0f, 1.0f, args, [&](float v) { values.push_back(v); });
    engine.Run(4, kDt);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values[0], 0.2f, 1e-4f);
    EXPECT_EQ(completed, 0);
    engine.Run(3, kDt);
    ASSERT_EQ(values.size(), 5u);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweensTest, ScaledAndUnscaledClocks) {
    Time::SetTimeScale(0.0f);
    float scaled = -1.0f, unscaled = -1.0f;
    TweenArgs args;
    args.time = 0.2f;
    Tweens::Value(owner, 0.0f, 1.0f, args, [&](float v) { scaled = v; });
    // The first tween already has its own settings, so changing args here affects only the second.
    args.ignoreTimeScale = true;
    Tweens::Value(owner, 0.0f, 1.0f, args, [&](float v) { unscaled = v; });
    engine.Run(3, kDt);
    // The callback did run, since the -1 is gone, but with a time scale of 0 the tween stays at
    // its start.
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweensTest, LoopTypes) {
    struct Case {
        LoopType loop;
        int frames;
        float expected;
    };
    // One pass is 1 s = 10 frames; ease linear.
    for (Case c : {Case{LoopType::Loop, 13, 0.3f}, Case{LoopType::PingPong, 13, 0.7f},
                   Case{LoopType::PingPong, 23, 0.3f}, Case{LoopType::None, 13, 1.0f}}) {
        float value = -1.0f;
        TweenArgs args;
        args.loopType = c.loop;
        TweenId id = Tweens::Value(owner, 0.0f, 1.0f, args, [&](float v) { value = v; });
        engine.Run(c.frames, kDt);
        EXPECT_NEAR(value, c.expected, 1e-3f) << static_cast<int>(c.loop) << " after " << c.frames;
        EXPECT_EQ(Tweens::IsRunning(id), c.loop != LoopType::None);
        // A looping tween never ends by itself, and its callback refers to this iteration's value.
        // Left running, it would write to a dead local in the next iteration.
        Tweens::Stop(id);
    }
}

TEST_F(TweensTest, StopByOwnerStopAllAndForgetAll) {
    GameObject* other = GameObject::Create("Other");
    int completions = 0;
    TweenArgs args;
    args.onComplete = [&] { ++completions; };
    Tweens::MoveTo(owner, {10, 0, 0}, args);
    Tweens::ScaleTo(owner, {2, 2, 2}, args);
    Tweens::MoveTo(other, {5, 0, 0}, args);
    engine.Run(2, kDt);
    // Stopping by owner drops both of its tweens where they stand, without calling their
    // completion.
    Tweens::Stop(owner);
    EXPECT_EQ(Tweens::Count(owner), 0);
    EXPECT_EQ(Tweens::Count(other), 1);

    Tweens::ForgetAll();  // the forgotten move goes on; StopAll only reaches the new one
    // A null update callback is accepted; the tween still counts as registered.
    Tweens::Value(owner, 0.0f, 1.0f, args, nullptr);
    EXPECT_EQ(Tweens::RegisteredCount(), 1);
    Tweens::StopAll();
    engine.Run(20, kDt);
    // The single completion comes from the forgotten move, which ran to its end at x = 5.
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(other->GetTransform().localPosition.x, 5.0f, 1e-4f);
    EXPECT_NEAR(owner->GetTransform().localPosition.x, 2.0f, 1e-4f);  // stopped after 0.2 s of 1 s
}

TEST_F(TweensTest, DestroyedOrInactiveOwner) {
    int updates = 0, completions = 0;
    TweenArgs args;
    args.time = 0.3f;
    args.onComplete = [&] { ++completions; };
    Tweens::Value(owner, 0.0f, 1.0f, args, [&](float) { ++updates; });
    owner->SetActive(false);
    engine.Run(5, kDt);
    EXPECT_EQ(updates, 0);  // held while inactive
    owner->SetActive(true);
    // Time spent inactive does not count towards the tween. The five held frames last 0.5 s,
    // longer than its 0.3 s, yet it resumes from the start and has had only 0.2 s when its owner
    // is gone, so it never completes.
    engine.Run(1, kDt);
    GameObject::Destroy(owner);  // gone at the end of the next frame, which still updates it
    engine.Run(5, kDt);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweensTest, PathRotateByAndDelay) {
    owner->GetTransform().localPosition = {0, 0, 0};
    TweenArgs args;
    args.time = 2.0f;
    args.isLocal = true;
    Tweens::MoveAlongPath(owner, {{10, 0, 0}, {10, 10, 0}}, args);  // 20 units from where it stands
    // Distance is spread evenly over the whole path: 1.5 s of 2 s covers 15 of 20 units, which is
    // the full 10 along x and then 5 up y.
    engine.Run(15, kDt);
    Vector3 p = owner->GetTransform().localPosition;
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-3f);

    GameObject* spinner = GameObject::Create("Spinner");
    TweenArgs turn;
    turn.time = 1.0f;
    turn.delay = 0.5f;
    turn.isLocal = true;
    // Amounts are in whole turns, so 0.25 ends at 90 degrees. The delay fills the first 5 frames
    // with no rotation, and the turn itself takes the next 10.
    Tweens::RotateBy(spinner, {0, 0, 0.25f}, turn);
    engine.Run(5, kDt);
    EXPECT_NEAR(spinner->GetTransform().GetLocalEulerAngles().z, 0.0f, 1e-3f);
    engine.Run(10, kDt);
    EXPECT_NEAR(spinner->GetTransform().GetLocalEulerAngles().z, 90.0f, 1e-2f);
}

TEST(EasingTest, OutQuintRisesFastAndSettlesWithoutOvershoot) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::EaseOutQuint, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::EaseOutQuint, 1.0f), 1.0f);
    // 1 - 0.5^5: nearly there at half time, well ahead of the quart.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::EaseOutQuint, 0.5f), 0.96875f);
    // At 0.2 the quint is at 1 - 0.8^5 = 0.67232 and the quart at 1 - 0.8^4 = 0.5904.
    EXPECT_GT(Easing::Evaluate(Ease::EaseOutQuint, 0.2f), Easing::Evaluate(Ease::EaseOutQuart, 0.2f));
    float last = 0.0f;
    for (int i = 1; i <= 100; ++i) {
        const float v = Easing::Evaluate(Ease::EaseOutQuint, static_cast<float>(i) / 100.0f);
        EXPECT_GE(v, last);
        EXPECT_LE(v, 1.0f);
        last = v;
    }
}

TEST_F(TweensTest, ReusedTweensStartCleanAndEndedOnesLetGoOfTheirCallbacks) {
    // A shine that restarts every pass, as the house's buttons do: the ended tween's storage is reused.
    auto held = std::make_shared<int>(0);
    std::vector<float> first, second;
    TweenArgs args;
    args.time = 0.2f;
    args.delay = 0.1f;
    args.loopType = LoopType::None;
    args.onComplete = [held] {};
    // Moving args matters: a copy would leave args.onComplete holding its own reference to held,
    // and the count could not fall back to 1.
    Tweens::Value(owner, 0.0f, 1.0f, std::move(args), [&first, held](float v) { first.push_back(v); });
    engine.Run(6, kDt);
    EXPECT_EQ(held.use_count(), 1);  // the ended tween keeps neither callback alive
    ASSERT_FALSE(first.empty());
    EXPECT_FLOAT_EQ(first.back(), 1.0f);

    TweenArgs plain;  // no delay, no completion: nothing of the last tween's settings is left
    plain.time = 0.2f;
    Tweens::Value(owner, 5.0f, 3.0f, plain, [&second](float v) { second.push_back(v); });
    engine.Step(kDt);
    ASSERT_EQ(second.size(), 1u);
    // One frame is half of the 0.2 s, so the value must lie strictly between the ends. A leftover
    // 0.1 s delay would keep it at 5.
    EXPECT_LT(second.front(), 5.0f);
    EXPECT_GT(second.front(), 3.0f);
    engine.Run(3, kDt);
    EXPECT_FLOAT_EQ(second.back(), 3.0f);
    EXPECT_EQ(first.back(), 1.0f);  // the first callback is never called again
    EXPECT_EQ(Tweens::Count(owner), 0);
}
