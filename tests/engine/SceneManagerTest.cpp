/*
 * Loads, unloads and searches scenes by stepping an engine frame by frame. A scene is registered
 * as a name with a function that fills it; a request for that name returns an operation, and the
 * tests step frames before they read its progress and result. The registry and the list of loaded
 * scenes are reached through static calls, so the fixture registers its scenes before each test
 * body and the lookups need no scene pointer.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

namespace {
// "Second" is created after this component has been added to "First", so an Awake run straight
// from AddComponent would not find it and the count would stay 0. The count is static because the
// tests hold no pointer to the component.
struct Marker : Component {
    static inline int awakeWithOthers = 0;
    void Awake() override {
        // Every object of the scene exists when Awake runs.
        if (SceneManager::FindByPath("Second")) ++awakeWithOthers;
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count outlives a test, so it starts again from zero here.
        Marker::awakeWithOthers = 0;
        SceneManager::Register("First", [](Scene& s) {
            s.CreateGameObject("First")->AddComponent<Marker>();
            s.CreateGameObject("Second");
        });
        SceneManager::Register("Other", [](Scene& s) { s.CreateGameObject("OtherRoot"); });
    }
    Engine engine;
};
}  // namespace

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenBuilds) {
    // With four load frames the loop below steps four times, which gives the four progress values.
    SceneManager::SetLoadFrames(4);
    auto op = SceneManager::LoadSceneAsync("First");
    int completions = 0;
    // Connected before the first step, so the completion cannot be missed.
    op->completed.Connect([&] { ++completions; });
    std::vector<float> progress;
    while (!op->isDone()) {
        engine.Step(0.016f);
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress.size(), 4u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(Marker::awakeWithOthers, 1);
}

TEST_F(SceneManagerTest, ActivationCanBeHeldAt90Percent) {
    auto op = SceneManager::LoadSceneAsync("First");
    // Cleared before a frame has run; otherwise the ten frames below could activate the scene.
    op->allowSceneActivation = false;
    engine.Run(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    op->allowSceneActivation = true;
    engine.Step(0.016f);
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneManagerTest, SingleReplacesAdditiveAddsPersistentSurvives) {
    SceneManager::LoadScene("First");
    engine.Step(0.016f);
    GameObject* keeper = GameObject::Create("Keeper");
    // Keeper is made while "First" is loaded, so only this call keeps it alive when that scene is
    // unloaded and later replaced.
    SceneManager::DontDestroyOnLoad(keeper);
    auto add = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    engine.RunUntil([&] { return add->isDone(); }, 10);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");  // additive does not take over
    // A Ref turns false once its object is destroyed, where a raw pointer would dangle after the
    // unload.
    Ref<GameObject> first(SceneManager::FindByPath("First"));

    auto unload = SceneManager::UnloadSceneAsync("First");
    engine.Step(0.016f);
    // An unload takes two frames: half done after the first, finished after the second.
    EXPECT_FLOAT_EQ(unload->progress(), 0.5f);
    engine.Step(0.016f);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(first);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Other");

    SceneManager::LoadScene("First");
    engine.Step(0.016f);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_NE(SceneManager::FindByPath("Keeper"), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("OtherRoot"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneFailsClearly) {
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nope");
    auto un = SceneManager::UnloadSceneAsync("Nope");
    // A failed load still becomes done, so a loop waiting on isDone ends; failed tells the two
    // outcomes apart.
    engine.Run(6);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(un->failed());
    EXPECT_TRUE(log.Contains("scene 'Nope' is not registered"));
}

TEST_F(SceneManagerTest, FindByPathMatchesFromRootOrByTail) {
    SceneManager::LoadScene("First");
    engine.Step(0.016f);
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* menu = GameObject::Create("MenuPetCare", canvas);
    GameObject* button = GameObject::Create("GoButton", menu);
    // The button itself stays active, yet passing false below hides it because its parent is
    // inactive. The default search includes inactive objects.
    menu->SetActive(false);
    EXPECT_EQ(SceneManager::FindByPath("Canvas/MenuPetCare/GoButton"), button);
    EXPECT_EQ(SceneManager::FindByPath("MenuPetCare/GoButton"), button);
    EXPECT_EQ(SceneManager::FindByPath("MenuPetCare/GoButton", false), nullptr);
    EXPECT_EQ(SceneManager::FindByPath("PetCare/GoButton"), nullptr);  // whole names only
}
