/*
 * Checks the registry that maps a component type and an ID to one live component. DspTime enters
 * itself under ID 0 when it is added, so creating one is enough to cause a clash. The tests cover
 * a taken key, a missing key and a key whose component has been destroyed, and read the log to
 * tell a warned result from a silent one.
 */
#include <gtest/gtest.h>

#include "../../EmptyTestScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/Toolbox.h"

namespace {
TEST(Toolbox, ASecondSetUnderTheSameKeyWarnsAndKeepsTheFirst) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    auto* first = GameObject::Create("A")->AddComponent<DspTime>();
    // Opened after the first component registers, so the warning can only come from the second
    // one.
    LogCapture log;
    auto* second = GameObject::Create("B")->AddComponent<DspTime>();
    EXPECT_TRUE(log.Contains("[Toolbox] Global component of type <DspTime> ID \"0\" already exist!"));
    EXPECT_EQ(Toolbox::Get<DspTime>(), first);
    // Another id is another key.
    EXPECT_TRUE(Toolbox::Set(second, 7));
    EXPECT_EQ(Toolbox::Get<DspTime>(7), second);
}

TEST(Toolbox, AMissingEntryWarnsAndReadsNone) {
    LogCapture log;
    // Another ID than the default, with nothing registered under it: the result is null together
    // with a warning, not an exception.
    EXPECT_EQ(Toolbox::Get<RhythmDirector>(3), nullptr);
    EXPECT_TRUE(log.Contains("[Toolbox] Global component of type <RhythmDirector> ID \"3\" doesn't exist! Typo?"));
}

TEST(Toolbox, AServiceOfAGoneSceneIsReplacedOnTheNextVisit) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GameObject* firstVisit = GameObject::Create("Director");
    // Destroyed without unregistering itself (its OnDestroy is what normally does it): the dead
    // entry must not block the next one.
    Toolbox::Set(static_cast<DspTime*>(firstVisit->AddComponent<DspTime>()), 1);
    GameObject::Destroy(firstVisit);
    // The destruction is given a frame to take effect before the entry is looked at.
    engine.Step(0.1f);
    EXPECT_EQ(Toolbox::Peek<DspTime>(1), nullptr);
    LogCapture log;
    // Adding it also registers it under ID 0, so the log check below covers that key as well as ID
    // 1.
    auto* next = GameObject::Create("Again")->AddComponent<DspTime>();
    EXPECT_TRUE(Toolbox::Set(next, 1));
    EXPECT_FALSE(log.Contains("already exist"));
    EXPECT_EQ(Toolbox::Get<DspTime>(1), next);
}
}  // namespace
