/*
 * Exercises the scene changes and screen wipes of the loading screen by stepping the engine frame
 * by frame. The fixture builds a persistent scene with the screen, its panels and the pool, and
 * registers two small game scenes to switch between. LoadNewScene begins a change and RunChange
 * steps until the panel closes; the tests then look at the loaded scenes, unload events, bar
 * values and log lines. The screen keeps its state in statics, so the fixture resets it before and
 * after a test. The wipe tests start the routines directly and sample the logo scale and cover
 * fill.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/GameLoadingScreen.h"
#include "core/TempData.h"
#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "runner/PoolingManager.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;

// Stands in for the run controller, which copies the frame time into the run-time state first.
struct FrameClock : Component {
    void Update() override { TempData::deltaTime = Time::deltaTime(); }
};

class GameLoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        GameLoadingScreen::ResetForTests();
        SceneManager::Register("Persist", [](Scene& s) {
            GameObject* root = s.CreateGameObject("GameLoadingScreen");
            auto* screen = root->AddComponent<GameLoadingScreen>();
            screen->panel = GameObject::Create("LoadingPanel", root);
            screen->panel->SetActive(false);
            screen->loadingBarFill = GameObject::Create("LoadingBar", screen->panel.Get())->AddComponent<Image>();
            // The cover starts inactive, and the logo below is its child, so both are hidden until
            // a wipe turns the cover on.
            GameObject* wipe = GameObject::Create("FauxLoadingPanel", root);
            wipe->SetActive(false);
            screen->fauxLoadingPanel = wipe->AddComponent<Image>();
            screen->logo = GameObject::Create("Logo", wipe)->AddComponent<Image>();
            root->AddComponent<FrameClock>();
            s.CreateGameObject("PoolingManager")->AddComponent<PoolingManager>();
        });
        // The object carries the scene's name so that a test can find it by path and tell one
        // build of the scene from the next.
        SceneManager::Register("Main", [](Scene& s) { s.CreateGameObject("Main"); });
        SceneManager::Register("FruitCutting", [](Scene& s) { s.CreateGameObject("FruitCutting"); });
        SceneManager::LoadScene("Persist");
        engine.Step(Frame);
        unloaded = SceneManager::sceneUnloaded().Connect([this](const std::string& name) { unloads.push_back(name); });
    }
    void TearDown() override {
        GameLoadingScreen::ResetForTests();
        // PooledInstance sets a manifest and a load latency in static state, which would otherwise
        // carry over into later tests.
        Assets::ResetForTests();
    }

    GameLoadingScreen& Screen() { return *GameLoadingScreen::instance; }
    // Steps until the change has finished; the bar value of every frame in between.
    std::vector<float> RunChange(int maxFrames = 60) {
        std::vector<float> bar;
        // The frame cap keeps a change that never finishes from hanging the test. The value is
        // read after the step, so the last entry belongs to the frame that closed the panel; with
        // no change running the result is empty.
        for (int i = 0; i < maxFrames && GameLoadingScreen::IsPanelActive(); ++i) {
            engine.Step(Frame);
            bar.push_back(Screen().LoadingBarValue());
        }
        return bar;
    }
    std::vector<std::string> GameScenes() {
        std::vector<std::string> names;
        for (Scene* s : SceneManager::GetLoadedScenes()) {
            // Persist holds the loading screen itself and stays loaded across changes, so it is
            // left out of the comparison.
            if (s->name() != "Persist") names.push_back(s->name());
        }
        return names;
    }
    GameObject* PooledInstance() {
        Assets::SetManifest(AssetManifest::Parse(R"({"assets": {"Pet/Pug": {"shape": "capsule"}}})"));
        // Without latency the callback runs before Create returns. That matters because it writes
        // to a local variable whose value is returned straight away.
        Assets::SetLoadLatencyFrames(0);
        GameObject* pet = nullptr;
        PoolingManager::Create("Pet/Pug", Vector3::zero(), Quaternion::identity(), [&](GameObject& go) { pet = &go; });
        return pet;
    }

    Engine engine;
    std::vector<std::string> unloads;
    SignalConnection unloaded = 0;
};
}  // namespace

TEST_F(GameLoadingScreenTest, FirstLoadNeitherUnloadsNorEmptiesThePoolLaterLoadsDoBoth) {
    // Held as a Ref because it turns false once the object is destroyed, which a raw pointer could
    // not show.
    Ref<GameObject> pet = PooledInstance();
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    EXPECT_TRUE(GameLoadingScreen::IsPanelActive());
    // The target is recorded at the request itself, before a frame has been stepped.
    EXPECT_EQ(GameLoadingScreen::loadedScene, SceneEnums::Main);
    RunChange();
    EXPECT_FALSE(GameLoadingScreen::IsPanelActive());
    EXPECT_TRUE(pet);
    EXPECT_TRUE(unloads.empty());
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Main");

    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    engine.Step(Frame);
    EXPECT_FALSE(pet);  // the pool is emptied before the unload starts
    RunChange();
    EXPECT_EQ(unloads, std::vector<std::string>{"Main"});
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"FruitCutting"});
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "FruitCutting");
}

TEST_F(GameLoadingScreenTest, MainIsRebuiltOnEveryReturn) {
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    RunChange();
    // Both loads use the same scene name, so the rebuild shows in the object: the first Ref must
    // go dead and a new object must be found at the same path.
    Ref<GameObject> first = SceneManager::FindByPath("Main");
    ASSERT_TRUE(first);
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    RunChange();
    Ref<GameObject> second = SceneManager::FindByPath("Main");
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
}

TEST_F(GameLoadingScreenTest, BarStartsEmptyAtEachChangeHalvesDuringUnloadAndNeverFalls) {
    // Spreading a load over four frames gives the bar values in between to check.
    SceneManager::SetLoadFrames(4);
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    std::vector<float> first = RunChange();
    ASSERT_FALSE(first.empty());
    EXPECT_FLOAT_EQ(first.back(), 1.0f);

    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    // Read before any step: the full bar left by the first change must already be back at zero.
    EXPECT_FLOAT_EQ(Screen().LoadingBarValue(), 0.0f);
    std::vector<float> bar;
    for (int i = 0; i < 60 && GameLoadingScreen::IsPanelActive(); ++i) {
        // The flag is sampled on both sides of the step, so the half limit applies to frames that
        // begin and end in the unload. The frame that passes from unloading to loading may go
        // beyond 0.5.
        const bool unloading = GameLoadingScreen::isUnloading;
        engine.Step(Frame);
        if (unloading && GameLoadingScreen::isUnloading) {
            EXPECT_LE(Screen().LoadingBarValue(), 0.5f);
        }
        bar.push_back(Screen().LoadingBarValue());
    }
    for (std::size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(bar.back(), 1.0f);
}

TEST_F(GameLoadingScreenTest, RequestDuringAChangeIsIgnoredWithALogLine) {
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    RunChange();
    // Capturing starts after the first change, so the count below covers just the two overlapping
    // rounds.
    LogCapture log;
    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    engine.Step(Frame);
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);  // during the unload
    EXPECT_TRUE(log.Contains("GameLoadingScreen:: Main ignored"));
    RunChange();
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);  // during the load
    RunChange();
    EXPECT_EQ(log.Count("ignored"), 2u);
    // FruitCutting here would mean that the second refused request had replaced the change already
    // under way.
    EXPECT_EQ(GameLoadingScreen::loadedScene, SceneEnums::Main);
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
}

TEST_F(GameLoadingScreenTest, FailedLoadLogsAndLoadsMainAgain) {
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    RunChange();
    LogCapture log;
    GameLoadingScreen::LoadNewScene(SceneEnums::Editor);  // no such scene is registered
    // Waits on the two state flags rather than on the panel, so that the panel being closed can be
    // checked separately afterwards.
    for (int i = 0; i < 60 && (GameLoadingScreen::isLoading || GameLoadingScreen::isUnloading); ++i) engine.Step(Frame);
    EXPECT_TRUE(log.Contains("GameLoadingScreen:: loading Editor failed"));
    // The recorded scene moves back from Editor to Main, in step with what is really loaded.
    EXPECT_EQ(GameLoadingScreen::loadedScene, SceneEnums::Main);
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"Main"});
    EXPECT_FALSE(GameLoadingScreen::IsPanelActive());

    // The next change starts clean: nothing left over to unload.
    unloads.clear();
    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    RunChange();
    EXPECT_EQ(unloads, std::vector<std::string>{"Main"});
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"FruitCutting"});
}

// The house failing to load has nothing better to fall back to: one log line, no retry loop, the
// panel closed and the next change still possible.
TEST_F(GameLoadingScreenTest, MainFailingToLoadIsLoggedOnceAndNotRetried) {
    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    RunChange();
    ASSERT_EQ(GameScenes(), std::vector<std::string>{"FruitCutting"});
    // Clearing drops the Main builder, which makes its load fail. FruitCutting is registered again
    // so that the closing change can succeed; the Persist scene is already built and needs no
    // builder.
    SceneManager::ClearRegistry();
    SceneManager::Register("FruitCutting", [](Scene& s) { s.CreateGameObject("FruitCutting"); });
    LogCapture log;
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
    // Runs a fixed 240 frames, four seconds, instead of stopping when the change ends, so that a
    // repeated attempt would have time to log a second failure.
    for (int i = 0; i < 240; ++i) engine.Step(Frame);
    int failures = 0;
    for (const LogEntry& e : log.Entries()) failures += e.message.find("loading Main failed") != std::string::npos;
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(GameLoadingScreen::isLoading);
    EXPECT_FALSE(GameLoadingScreen::isUnloading);
    EXPECT_FALSE(GameLoadingScreen::IsPanelActive());

    GameLoadingScreen::LoadNewScene(SceneEnums::FruitCutting);
    RunChange();
    EXPECT_EQ(GameScenes(), std::vector<std::string>{"FruitCutting"});
}

TEST_F(GameLoadingScreenTest, WipeInWithResetCoversAtOnceWithoutItGrowsWithTheLogo) {
    // Both modes run on the same screen, so the second pass begins with the logo at full scale and
    // the cover full. The small scale checked right after the start shows that the wipe sets the
    // logo back by itself, and the fill then shows whether the cover went back with it.
    for (bool reset : {true, false}) {
        GameLoadingScreen& screen = Screen();
        RoutineHandle wipe = screen.StartRoutine(screen.ScreenWipeIn(0.5f, reset));
        EXPECT_TRUE(screen.fauxLoadingPanel->gameObject().activeSelf());
        // The first step runs in the starting frame.
        EXPECT_FLOAT_EQ(screen.fauxLoadingPanel->fillAmount(), reset ? 1.0f : screen.logo->transform().localScale.x) << reset;
        EXPECT_LT(screen.logo->transform().localScale.x, 0.1f);
        int frames = 0;
        // Starts below any scale the logo takes, so the first comparison passes.
        float previousScale = -1.0f;
        while (engine.Routines().IsRunning(wipe) && frames < 100) {
            engine.Step(Frame);
            ++frames;
            const float scale = screen.logo->transform().localScale.x;
            EXPECT_GE(scale, previousScale);
            previousScale = scale;
            if (reset) {
                EXPECT_FLOAT_EQ(screen.fauxLoadingPanel->fillAmount(), 1.0f);
            } else {
                EXPECT_NEAR(screen.fauxLoadingPanel->fillAmount(), scale, 1e-5f);
            }
        }
        // 0.5 s at 60 frames a second, the starting frame taking two steps.
        EXPECT_NEAR(frames, 30, 1) << reset;
        EXPECT_FLOAT_EQ(screen.logo->transform().localScale.x, 1.0f);
        EXPECT_FLOAT_EQ(screen.fauxLoadingPanel->fillAmount(), 1.0f);
        EXPECT_TRUE(screen.fauxLoadingPanel->gameObject().activeSelf());
    }
}

TEST_F(GameLoadingScreenTest, WipeOutSwellsTheLogoForHalfTheTimeThenOpensTheCover) {
    GameLoadingScreen& screen = Screen();
    // A finished wipe in leaves the cover active and full with the logo at scale 1, the state from
    // which the wipe out begins.
    RoutineHandle in = screen.StartRoutine(screen.ScreenWipeIn(0.5f, true));
    while (engine.Routines().IsRunning(in)) engine.Step(Frame);
    RoutineHandle out = screen.StartRoutine(screen.ScreenWipeOut(1.0f));
    std::vector<float> scale, fill;
    while (engine.Routines().IsRunning(out) && scale.size() < 200) {
        engine.Step(Frame);
        scale.push_back(screen.logo->transform().localScale.x);
        fill.push_back(screen.fauxLoadingPanel->fillAmount());
    }
    // One second at 60 frames a second gives about 60 samples. This has to be an ASSERT, because
    // the fixed indices below would read past the end of a shorter list.
    ASSERT_NEAR(static_cast<double>(scale.size()), 60.0, 2.0);
    // First half: the logo swells to 1.2 while the cover stays closed.
    for (std::size_t i = 0; i + 1 < 28; ++i) {
        EXPECT_FLOAT_EQ(fill[i], 1.0f) << i;
        EXPECT_LE(scale[i], scale[i + 1]) << i;
    }
    // Index 28 is the 29th sample, just before the turn near frame 30, so the scale may still be
    // slightly under its peak; the tolerance allows for that.
    EXPECT_NEAR(scale[28], 1.2f, 0.05f);
    // Second half: the logo shrinks and the cover opens.
    for (std::size_t i = 31; i + 1 < scale.size(); ++i) {
        EXPECT_GE(scale[i], scale[i + 1]) << i;
        EXPECT_GE(fill[i], fill[i + 1]) << i;
    }
    EXPECT_FLOAT_EQ(fill.back(), 0.0f);
    EXPECT_FALSE(screen.fauxLoadingPanel->gameObject().activeSelf());
}
