/*
 * Runs a cut-scene player against one timeline of one second, frame by frame through the engine,
 * and checks when its completion callback fires. The fixture builds a camera, the player and a
 * director in the active scene, then puts the director at index 0 of the player's list. The tests
 * start that index and let engine frames carry the time, so pausing, resuming and stopping are
 * judged by how many frames count. A natural finish and a stop are compared by what they leave in
 * the state, the index and the stored callback.
 */
#include <gtest/gtest.h>

#include "editor/testplay/CinematicPlayer.h"
#include "engine/TimelineAsset.h"
#include "engine/TimelineDirector.h"
#include "engine/SceneManager.h"
#include "tests/editor/EditorSceneFixture.h"

namespace {
class CinematicPlayerTest : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        Scene* scene = SceneManager::GetActiveScene();
        camera = scene->CreateGameObject("CineCam");
        player = scene->CreateGameObject("Cinematics")->AddComponent<CinematicPlayer>();
        player->cineCam = camera;
        director = scene->CreateGameObject("Finish")->AddComponent<TimelineDirector>();
        asset.duration = 1.0;
        director->SetAsset(&asset);
        player->cinematics.push_back(director);
    }
    // The asset dies with the fixture, before the scene's objects.
    void TearDown() override {
        director->SetAsset(nullptr);
        EditorSceneFixture::TearDown();
    }
    // Rounds to the nearest whole frame, so 0.4 s is 24 steps of 1/60 and a product just under a
    // whole number does not lose a frame.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.Step(1.0f / 60);
    }
    TimelineAsset asset;
    GameObject* camera = nullptr;
    CinematicPlayer* player = nullptr;
    TimelineDirector* director = nullptr;
    int finished = 0;
};

TEST_F(CinematicPlayerTest, PlaysItsLengthWithPausesThenFinishesOnce) {
    player->StartCinematic(0, [this] { ++finished; });
    EXPECT_EQ(player->State, CinematicState::IsPlaying);
    EXPECT_TRUE(camera->activeSelf());
    Seconds(0.5f);
    player->PauseCinematic();
    EXPECT_EQ(director->RootSpeed(), 0.0);
    Seconds(2.0f);
    EXPECT_EQ(finished, 0) << "paused time does not count";
    player->ResumeCinematic();
    // Played time is now 0.5 + 0.4 = 0.9 s of the 1.0 s asset. The next 0.2 s crosses the end.
    Seconds(0.4f);
    EXPECT_EQ(finished, 0);
    Seconds(0.2f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(player->State, CinematicState::Idle);
    EXPECT_EQ(player->currentIndex, -1);
    EXPECT_FALSE(camera->activeSelf());
    Seconds(1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(CinematicPlayerTest, AnIndexWithNoDirectorFinishesAtOnceAndStopKeepsTheAction) {
    // The list holds one director, so both 3 and -1 miss it. No frame is stepped before the count
    // is read, so the callbacks run inside the calls.
    player->StartCinematic(3, [this] { ++finished; });
    player->StartCinematic(-1, [this] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(player->currentIndex, -1);

    player->StartCinematic(0, [this] { ++finished; });
    player->StopCinematic();
    EXPECT_EQ(player->State, CinematicState::Idle);
    EXPECT_FALSE(camera->activeSelf());
    // Unlike a natural finish, which sets the index back to -1, a stop leaves the index and the
    // callback in place.
    EXPECT_EQ(player->currentIndex, 0);
    EXPECT_TRUE(static_cast<bool>(player->onComplete));
    Seconds(0.5f);
    EXPECT_EQ(finished, 2) << "a stopped cut-scene's time stands";
}
}  // namespace
