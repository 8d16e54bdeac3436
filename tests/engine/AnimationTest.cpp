/*
 * Checks how an Animation component moves clips through time: ending, wrapping, fading, queueing,
 * and being built from a manifest. The fixture puts a 'Pet' with three short clips into an empty
 * scene; the tests start clips on it, advance the engine by fixed steps and read the states back.
 * Play, Stop and CrossFade show their effect within the call, while clip time, fade weights and
 * queued starts move on with engine steps, so the number of steps before a check is part of what
 * is checked. The manifest test leaves the fixture's component alone and uses one built from JSON.
 */
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/AssetManifest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "tests/EmptyTestScene.h"

namespace {
// The clip lengths and fades below are whole multiples of this step, so each can be counted in
// frames: 0.5 s is five, 0.6 s is six.
constexpr float kFrame = 0.1f;

class AnimationTest : public ::testing::Test {
protected:
    // The scene is loaded before the object is created in it. "land" is given no wrap mode, and
    // the cross-fade test relies on it ending by itself after 0.3 s.
    void SetUp() override {
        LoadEmptyTestScene(engine, 0.0f);
        anim = GameObject::Create("Pet")->AddComponent<Animation>();
        anim->AddClip("run", 0.6f, WrapMode::Loop);
        anim->AddClip("jump", 0.5f, WrapMode::Once);
        anim->AddClip("land", 0.3f);
    }
    Engine engine;
    Animation* anim = nullptr;
};
}  // namespace

TEST_F(AnimationTest, ClipsEndAfterTheirLengthOverSpeedUnlessTheyWrap) {
    struct Case {
        const char* name;
        WrapMode mode;
        WrapMode componentMode;
        float speed;
        int framesStillPlaying;  // at 0.1 s; -1: never ends
    };
    // The frame in which a clip ends is its length divided by the speed's size, in steps of 0.1 s:
    // 0.5 / 2 = 0.25 s is still running after two frames and over in the third. Speed -1 takes as
    // long as speed 1.
    const Case cases[] = {
        {"once", WrapMode::Once, WrapMode::Default, 1.0f, 4},       // 0.5 s clip: ends in frame 5
        {"once fast", WrapMode::Once, WrapMode::Default, 2.0f, 2},  // 0.25 s: ends in frame 3
        {"once slow", WrapMode::Once, WrapMode::Default, 0.5f, 9},  // 1 s: ends in frame 10
        {"default is once", WrapMode::Default, WrapMode::Default, 1.0f, 4},
        {"default follows the component", WrapMode::Default, WrapMode::Loop, 1.0f, -1},
        {"loop", WrapMode::Loop, WrapMode::Default, 1.0f, -1},
        {"ping-pong", WrapMode::PingPong, WrapMode::Default, 1.0f, -1},
        {"clamp forever", WrapMode::ClampForever, WrapMode::Default, 1.0f, -1},
        {"held at speed 0", WrapMode::Once, WrapMode::Default, 0.0f, -1},
        {"backwards", WrapMode::Once, WrapMode::Default, -1.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one component, and a row that never ends leaves "jump" playing. Play does
        // not restart a playing clip, so without this Stop the next row would start from the old
        // time.
        anim->Stop();
        anim->wrapMode = c.componentMode;
        AnimationState* jump = anim->GetState("jump");
        jump->wrapMode = c.mode;
        jump->speed = c.speed;
        ASSERT_TRUE(anim->Play("jump"));
        // For a clip that must never end, 50 frames are 5 s, ten times the clip's length at speed
        // 1.
        int last = c.framesStillPlaying < 0 ? 50 : c.framesStillPlaying;
        engine.Run(last, kFrame);
        EXPECT_TRUE(anim->IsPlaying("jump"));
        if (c.framesStillPlaying >= 0) {
            engine.Step(kFrame);
            EXPECT_FALSE(anim->IsPlaying("jump"));
            EXPECT_FALSE(anim->isPlaying());
            EXPECT_FLOAT_EQ(jump->time, 0.0f);  // rewound
        }
    }
    EXPECT_FLOAT_EQ(anim->GetState("jump")->time, 0.0f);
}

TEST_F(AnimationTest, ClampForeverHoldsTheLastFrameAndLoopsKeepCounting) {
    anim->GetState("jump")->wrapMode = WrapMode::ClampForever;
    anim->Play("jump");
    // Twenty frames are 2 s, four times the clip's length, yet the time stays at 0.5 and the clip
    // still counts as playing.
    engine.Run(20, kFrame);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    EXPECT_FLOAT_EQ(anim->GetState("jump")->time, 0.5f);
    anim->Play("run");
    // 15 frames are 1.5 s, and 1.5 / 0.6 = 2.5: the normalized time counts whole passes and is not
    // wrapped back to 0.5.
    engine.Run(15, kFrame);
    EXPECT_NEAR(anim->GetState("run")->normalizedTime(), 2.5f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopsTheOthersAndDoesNotRestartAPlayingClip) {
    anim->Play("run");
    engine.Run(3, kFrame);
    // A restart would put the time back to 0, so the 0.3 s checked next shows that this second
    // call left the clip running.
    anim->Play("run");
    EXPECT_NEAR(anim->GetState("run")->time, 0.3f, 1e-5f);
    anim->Play("jump");
    EXPECT_FALSE(anim->IsPlaying("run"));
    EXPECT_FLOAT_EQ(anim->GetState("run")->time, 0.0f);
    EXPECT_FLOAT_EQ(anim->GetState("jump")->weight, 1.0f);

    // Two frames bring "jump" to 0.2 s, so that the rewind has something to undo. Rewind resets
    // the time but does not stop the clip.
    engine.Run(2, kFrame);
    anim->Rewind("jump");
    EXPECT_FLOAT_EQ(anim->GetState("jump")->time, 0.0f);
    EXPECT_TRUE(anim->IsPlaying("jump"));

    // Play has already stopped "jump", so stopping "run" by name leaves nothing playing.
    anim->Play("run");
    anim->Stop("run");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, CrossFadeBlendsThenStopsTheOldClip) {
    anim->Play("run");
    // Both clips run during the fade. With 0.2 s and steps of 0.1 s the first step is exactly
    // halfway, hence 0.5 for each weight; the second ends the fade and stops "run", which loops
    // and would not end by itself.
    anim->CrossFade("land", 0.2f);
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_TRUE(anim->IsPlaying("land"));
    engine.Step(kFrame);
    EXPECT_NEAR(anim->GetState("run")->weight, 0.5f, 1e-5f);
    EXPECT_NEAR(anim->GetState("land")->weight, 0.5f, 1e-5f);
    EXPECT_TRUE(anim->IsPlaying("run"));  // fading out still counts as playing
    engine.Step(kFrame);
    EXPECT_FALSE(anim->IsPlaying("run"));
    EXPECT_FLOAT_EQ(anim->GetState("land")->weight, 1.0f);
    engine.Step(kFrame);  // 0.3 s clip ends on its own
    EXPECT_FALSE(anim->isPlaying());

    // A zero fade is a play.
    anim->Play("run");
    anim->CrossFade("jump", 0.0f);
    EXPECT_FALSE(anim->IsPlaying("run"));
}

TEST_F(AnimationTest, QueuedClipStartsWhenTheOthersComplete) {
    anim->Play("jump");  // 0.5 s, once
    // The queued fade starts its own length before the playing clip ends: 0.5 - 0.2 = 0.3 s, which
    // is the third frame.
    anim->CrossFadeQueued("run", 0.2f);
    engine.Run(2, kFrame);
    EXPECT_FALSE(anim->IsPlaying("run"));
    engine.Step(kFrame);  // 0.3 s in: 0.2 s left, the fade starts
    EXPECT_TRUE(anim->IsPlaying("run"));
    EXPECT_TRUE(anim->IsPlaying("jump"));
    engine.Run(3, kFrame);
    EXPECT_FALSE(anim->IsPlaying("jump"));
    EXPECT_TRUE(anim->IsPlaying("run"));

    // Queued after a loop: at the end of its cycle. PlayNow: at once. Stop forgets the queue.
    anim->Stop();
    // The Stop above matters here: "run" was partway through a cycle, and it has to start from 0
    // for its 0.6 s cycle to end in the sixth frame.
    anim->Play("run");
    anim->PlayQueued("land");
    engine.Run(5, kFrame);
    EXPECT_FALSE(anim->IsPlaying("land"));
    engine.Step(kFrame);
    EXPECT_TRUE(anim->IsPlaying("land"));
    anim->PlayQueued("jump", QueueMode::PlayNow);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    anim->Play("run");
    anim->PlayQueued("land");
    anim->Stop();
    anim->Play("jump");
    engine.Run(10, kFrame);
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, UnknownClipsAreRefusedWithOneLineEach) {
    LogCapture log;
    EXPECT_FALSE(anim->Play("fly"));
    EXPECT_FALSE(anim->CrossFade("fly"));
    EXPECT_FALSE(anim->IsPlaying("fly"));
    EXPECT_EQ(anim->GetState("fly"), nullptr);
    // The two lines come from Play and CrossFade; the IsPlaying and GetState lookups add none.
    EXPECT_EQ(log.Count("'fly' on 'Pet': no such clip"), 2u);
}

TEST_F(AnimationTest, FollowsGameTimeAndStopsWhileDisabled) {
    anim->Play("jump");
    Time::SetTimeScale(0.0f);
    engine.Run(10, kFrame);
    EXPECT_FLOAT_EQ(anim->GetState("jump")->time, 0.0f);
    Time::SetTimeScale(1.0f);
    // Ten frames are 1 s, twice the clip's length, so "jump" would have ended if a disabled
    // component still advanced it.
    anim->SetEnabled(false);
    engine.Run(10, kFrame);
    EXPECT_TRUE(anim->IsPlaying("jump"));
    anim->SetEnabled(true);
    // Five frames are the clip's whole 0.5 s, enough to end it from a time of 0.
    engine.Run(5, kFrame);
    EXPECT_FALSE(anim->IsPlaying("jump"));
}

TEST_F(AnimationTest, TemplateBuildsALegacyAnimationInAChildThatPlaysItsDefaultClip) {
    // A clip is either an object with a length and a wrap word or a bare number, which is its
    // length. "clamp" in the data becomes ClampForever.
    AssetManifest manifest = AssetManifest::Parse(R"({"assets": {"Pets/Test": {"children": [
        {"name": "Rig", "animation": "legacy", "defaultClip": "run",
         "clips": {"run": {"length": 0.6, "wrap": "loop"}, "jump": 0.5, "hop": {"length": 0.2, "wrap": "clamp"}}}]}}})");
    auto asset = manifest.Find("Pets/Test");
    ASSERT_NE(asset, nullptr);
    GameObject* pet = GameObject::Instantiate(asset->MakePrefab("Pet"));
    Animation* found = pet->GetComponentInChildren<Animation>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gameObject().GetName(), "Rig");
    EXPECT_EQ(found->GetClipCount(), 3u);
    EXPECT_EQ(found->GetState("hop")->wrapMode, WrapMode::ClampForever);
    // No frame has run since Instantiate, so the default clip starts as part of building the
    // object.
    EXPECT_TRUE(found->IsPlaying("run"));
    engine.Run(20, kFrame);
    EXPECT_TRUE(found->IsPlaying("run"));
    found->Play("jump");
    engine.Run(5, kFrame);
    EXPECT_FALSE(found->isPlaying());

    LogCapture log;
    // One mistake per entry: an unknown animation kind, a clip object without a length, and an
    // unknown wrap word. Each costs its whole entry, so the manifest ends up empty.
    AssetManifest bad = AssetManifest::Parse(R"({"assets": {
        "A": {"animation": "fancy"}, "B": {"clips": {"run": {"wrap": "loop"}}},
        "C": {"clips": {"run": {"length": 1, "wrap": "sometimes"}}}}})");
    EXPECT_EQ(bad.Size(), 0u);
    EXPECT_TRUE(log.Contains("member 'animation' must be"));
    EXPECT_TRUE(log.Contains("member 'clips.run.length' must be"));
    EXPECT_TRUE(log.Contains("member 'clips.run.wrap' must be"));
}
