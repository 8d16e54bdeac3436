#include <gtest/gtest.h>

#include "../../EmptyTestScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/Toolbox.h"

namespace {
TEST(DspTime, FillsTheFramesBetweenBufferStepsAndSnapsBackAtTheNextStep) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    double buffer = 10.0;  // the audio clock, stepping by buffers
    GameObject* object = GameObject::Create("Clock");
    // The object is inactive while the component is added, so the clock is in place before the
    // component first becomes active and reads it.
    object->SetActive(false);
    auto* dsp = object->AddComponent<DspTime>();
    dsp->clock = [&buffer] { return buffer; };
    object->SetActive(true);
    EXPECT_EQ(DspTime::AdaptiveTime(), 10.0);
    const double expected[] = {10.25, 10.5, 10.75};
    for (double want : expected) {
        engine.Step(0.25f);
        EXPECT_DOUBLE_EQ(DspTime::AdaptiveTime(), want);
        EXPECT_DOUBLE_EQ(DspTime::Time(), 10.0);
    }
    // The smoothed time stood at 10.75, so this step moves it back to 10.6: the buffer's value
    // wins over the frames added since.
    buffer = 10.6;
    engine.Step(0.25f);
    EXPECT_DOUBLE_EQ(DspTime::AdaptiveTime(), 10.6);
    EXPECT_DOUBLE_EQ(DspTime::Time(), 10.6);
}

TEST(DspTime, WithoutARegisteredClockReadsTheAudioClock) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    engine.Step(0.5f);
    EXPECT_EQ(DspTime::AdaptiveTime(), DspTime::AudioClock());
    EXPECT_EQ(DspTime::Time(), DspTime::AudioClock());
}

TEST(DspTime, ARemovedClockLeavesTheRegistry) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GameObject* object = GameObject::Create("Clock");
    auto* dsp = object->AddComponent<DspTime>();
    EXPECT_EQ(Toolbox::Peek<DspTime>(), dsp);
    GameObject::Destroy(object);
    // The registry is checked after a step, so the destruction has a frame to complete.
    engine.Step(0.1f);
    EXPECT_EQ(Toolbox::Peek<DspTime>(), nullptr);
    EXPECT_EQ(Toolbox::Count(), 0u);
}
}  // namespace
