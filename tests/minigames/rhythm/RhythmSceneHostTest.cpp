/*
 * Plays the rhythm scene the way a player meets it: the scene is loaded by name, difficulty
 * buttons are found by path and pressed, and frames are stepped while phases, labels, services and
 * saved scores are checked. The fixture registers the scene and an empty one called "Elsewhere",
 * which tests load to make the first one go away. A typical run goes from Load to Press, RunFor
 * and EndSong, then through the results back to the choice. Scene registry, save data, advert
 * state and time scale are static and outlive a test, so tests set or restore what they depend on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <optional>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Animator.h"
#include "engine/AudioClipLibrary.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/RawImage.h"
#include "engine/RenderTexture.h"
#include "engine/SceneManager.h"
#include "engine/ScriptHooks.h"
#include "engine/Slider.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "minigames/MenuRhythmGame.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/RhythmSceneHost.h"
#include "minigames/rhythm/RhythmScriptHooks.h"
#include "minigames/rhythm/SaveManager.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/Toolbox.h"
#include "platform/KVAdMobManager.h"
#include "tests/support/TestFolder.h"

namespace {
using Phase = MenuRhythmGame::Phase;

class RhythmSceneHostTest : public ::testing::Test {
protected:
    // The data path is pointed at the test's own folder before any scene loads, so high scores
    // land there. The registry is cleared first, so only the two scenes registered here can be
    // found.
    void SetUp() override {
        ASSERT_TRUE(AudioClipLibrary::LoadManifest((TextResources::DataDirectory() / "audio" / "clips.json").string()));
        Device::SetPersistentDataPath(folder.path());
        SceneManager::ClearRegistry();
        SceneManager::Register("RhythmScene",
                               [](Scene& scene) { scene.CreateGameObject("RhythmScene")->AddComponent<RhythmSceneHost>(); });
        SceneManager::Register("Elsewhere", [](Scene&) {});
        // No advert is due: the results wait their one second.
        TempData::timeSinceLastInterstitisal = 0.0f;
    }
    // A test that stops while the song is paused would otherwise leave the scale at 0 and freeze
    // game time for the tests after it.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // Runs three frames after the request, so the host has been created and its screen built
    // before a test reads them. The reference holds only until another scene is loaded.
    RhythmSceneHost& Load() {
        SceneManager::LoadScene("RhythmScene");
        engine.Run(3);
        RhythmSceneHost* host = RhythmSceneHost::instance.Get();
        EXPECT_NE(host, nullptr);
        return *host;
    }
    // The difficulty is the name of the button's object under MainPanel. A failed ASSERT here
    // leaves only this helper, and the calling test carries on.
    void Press(const char* difficulty) {
        GameObject* button = SceneManager::FindByPath(std::string("RhythmScene/RhythmCanvas/MainPanel/") + difficulty);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetComponent<Button>()->Press());
    }
    // Steps whole frames until their summed time reaches the asked seconds, so the last frame can
    // run past it: 0.5 s is about 30 frames.
    void RunFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += dt) engine.Step(dt);
    }

    Engine engine;
    TestFolder folder;
    float dt = 1.0f / 60.0f;
};

TEST_F(RhythmSceneHostTest, EachVisitRegistersItsOwnServicesAndWaitsForTheChoice) {
    // The second visit is the real check: services left over from the first would clash with the
    // new ones or be found in their place.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        // Created before the load, so warnings logged while the services register are caught too.
        LogCapture log;
        RhythmSceneHost& host = Load();
        EXPECT_EQ(Toolbox::Get<RhythmDirector>(), host.Built().director);
        EXPECT_NE(Toolbox::Get<DspTime>(), nullptr);
        EXPECT_NE(Toolbox::Get<Scoring::ScoreManager>(), nullptr);
        ASSERT_EQ(host.Songs().size(), 3u);
        for (const BeatscrollAsset* song : host.Songs()) EXPECT_NE(song, nullptr);
        // The songs' music is wanted (rendered by the window) only while the scene lives.
        for (const char* clip : {"rhythmEasy", "rhythmMedium", "rhythmHard"}) EXPECT_TRUE(AudioClipLibrary::Wanted(clip)) << clip;
        EXPECT_FALSE(host.Built().director->IsPlaying());
        EXPECT_EQ(host.Screen()->CurrentPhase(), Phase::Choice);
        EXPECT_FALSE(log.Contains("already exist"));
        SceneManager::LoadScene("Elsewhere");
        engine.Run(3);
        EXPECT_EQ(RhythmSceneHost::instance.Get(), nullptr);
        EXPECT_EQ(Toolbox::Count(), 0u);
        for (const char* clip : {"rhythmEasy", "rhythmMedium", "rhythmHard"}) EXPECT_FALSE(AudioClipLibrary::Wanted(clip)) << clip;
    }
}

TEST_F(RhythmSceneHostTest, TheSongsAreChartedFromTheirMusicsDrums) {
    RhythmSceneHost& host = Load();
    // Easy: 20 drum strokes in its eight bars, the closing cymbal, and a swipe, a hold and a counter.
    EXPECT_EQ(host.Songs()[0]->RhythmClipCount(), 24u);
    EXPECT_EQ(host.Songs()[1]->RhythmClipCount(), 61u);
    EXPECT_EQ(host.Songs()[2]->RhythmClipCount(), 133u);
    // Each song ends with its music.
    EXPECT_NEAR(host.Songs()[0]->duration, 26.4, 1e-3);
    EXPECT_EQ(host.Songs()[1]->m_AudioClip->file, "rhythm/medium.mid");
}

TEST_F(RhythmSceneHostTest, PressingADifficultyCountsThePlayEvenWhenTheSongIsLeftEarly) {
    // Compared as a difference, because the play count is shared save data and need not start at
    // zero.
    const int before = SaveData::TotalRhythmPlays();
    RhythmSceneHost& host = Load();
    Press("Medium");
    engine.Run(2);
    EXPECT_EQ(SaveData::TotalRhythmPlays(), before + 1);
    EXPECT_EQ(host.Screen()->CurrentPhase(), Phase::Playing);
    EXPECT_EQ(host.Song(), host.Songs()[1]);
    EXPECT_TRUE(host.Built().director->IsPlaying());
    // Leaving in the middle of the song must neither take the counted play back nor add a second
    // one.
    SceneManager::LoadScene("Elsewhere");
    engine.Run(3);
    EXPECT_EQ(SaveData::TotalRhythmPlays(), before + 1);
}

TEST_F(RhythmSceneHostTest, EndingThePausedSongRestoresTheTimeScaleAndShowsTheResults) {
    RhythmSceneHost& host = Load();
    Press("Easy");
    RunFor(1.0f);
    RhythmGameManager& manager = *host.GameManager();
    manager.Pause();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Ended without resuming first, so EndSong itself has to undo the pause.
    manager.EndSong();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_FALSE(manager.IsPlaying());
    EXPECT_EQ(host.Screen()->CurrentPhase(), Phase::Results);
}

TEST_F(RhythmSceneHostTest, TheResultsCountUpForASecondAndEndOnTheStarsAndContinue) {
    // Cleared first, so the true read further down can only come from this run's two stars.
    SaveData::SetHasBeaten1StarRhythm(false);
    RhythmSceneHost& host = Load();
    MenuRhythmGame& screen = *host.Screen();
    // The choice shows each song's best: none played yet.
    for (Label* best : screen.bestTexts) EXPECT_EQ(best->text, "Best: 0");
    Press("Easy");
    RunFor(0.5f);
    // 85 % of the three-star score: two stars.
    host.Scores()->AddScore(0.85f * static_cast<float>(screen.maximumScores[0]));
    host.GameManager()->EndSong();
    EXPECT_EQ(screen.scoreText->text, "0");
    // About 63 frames, just past the one second wait. The stars are already decided, but the
    // count-up is still ahead, so the continue button has to stay hidden.
    RunFor(1.05f);  // the second without an advert
    EXPECT_EQ(screen.starRanking, 2);
    EXPECT_TRUE(SaveData::HasBeaten1StarRhythm());
    EXPECT_EQ(screen.wellDoneText->text, "Well done!");
    EXPECT_FALSE(screen.continueBtn->gameObject().activeSelf());
    RunFor(1.05f);
    EXPECT_EQ(screen.CurrentPhase(), Phase::Done);
    EXPECT_TRUE(screen.continueBtn->gameObject().activeSelf());
    // The count-up stops on the score itself, though its last frame passes the second.
    EXPECT_NEAR(screen.fillBar->value(), 0.85f, 1e-4f);
    // The Easy song's three-star score is 2000, so 0.85 of it is 1700, shown with a thousands
    // separator.
    EXPECT_EQ(screen.scoreText->text, "1,700");
    // Indices count from zero: with two stars, entry 1 is the last one lit and entry 2 stays dark.
    EXPECT_TRUE(screen.starParticles[1]->activeSelf());
    EXPECT_FALSE(screen.starParticles[2]->activeSelf());
    // The new best went to the high-score file, written on a worker.
    Scoring::SaveManager::WaitForBackgroundWrites();
    EXPECT_TRUE(std::filesystem::exists(folder / "Save.save"));
    ASSERT_TRUE(screen.continueBtn->Press());
    EXPECT_EQ(screen.CurrentPhase(), Phase::Choice);
    EXPECT_TRUE(screen.mainPanel->activeSelf());
    EXPECT_FALSE(screen.eolPanel->activeSelf());
    // Back at the choice, the Easy song's button shows the new best.
    EXPECT_EQ(screen.bestTexts[0]->text, "Best: 1,700");
    EXPECT_EQ(screen.bestTexts[1]->text, "Best: 0");
}

// The pet camera draws into the results' picture only while the results show; the pet idles at the
// choice and cheers or sulks by the stars.
TEST_F(RhythmSceneHostTest, TheResultsShowThePetDrawnByItsCameraHappyOrSad) {
    // A share of 0.85 earns two stars and the happy ending, a share of 0 earns no score and the
    // sad one.
    const struct {
        float share;
        const char* state;
        const char* title;
    } cases[] = {{0.85f, "RhythmGameHappy", "Well done!"}, {0.0f, "RhythmGameSad", "Continue?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Each case loads the scene anew, because the one before ended in "Elsewhere". The screen,
        // camera and picture belong to this visit alone.
        RhythmSceneHost& host = Load();
        MenuRhythmGame& screen = *host.Screen();
        EXPECT_TRUE(screen.petAnimator->GetCurrentAnimatorStateInfo().IsName("Idle2"));
        Camera* camera = screen.renderTextureCamera->GetComponent<Camera>();
        GameObject* picture = SceneManager::FindByPath("RhythmScene/RhythmCanvas/EolPanel/PetPicture");
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(camera->targetTexture, nullptr);
        EXPECT_EQ(picture->GetComponent<RawImage>()->texture, camera->targetTexture);
        // A reference and not a copy, so each later read of the render count sees the current
        // number.
        const RenderTexture& drawn = *camera->targetTexture;

        Press("Easy");
        RunFor(0.5f);
        EXPECT_EQ(drawn.renders, 0);
        host.Scores()->AddScore(c.share * static_cast<float>(screen.maximumScores[0]));
        host.GameManager()->EndSong();
        // One second of waiting and one of counting up, with a tenth to spare. At 60 frames a
        // second that is about 126 frames, which leaves a small margin over the 120 pictures
        // expected below.
        RunFor(2.1f);
        ASSERT_EQ(screen.CurrentPhase(), Phase::Done);
        EXPECT_TRUE(picture->activeInHierarchy());
        EXPECT_TRUE(screen.petAnimator->GetCurrentAnimatorStateInfo().IsName(c.state));
        EXPECT_EQ(screen.wellDoneText->text, c.title);
        // A picture every frame of the results.
        EXPECT_GE(drawn.renders, 120);

        ASSERT_TRUE(screen.continueBtn->Press());
        // Taken after the press, so one more picture drawn during the following half second would
        // show as a difference.
        const int shown = drawn.renders;
        RunFor(0.5f);
        EXPECT_EQ(drawn.renders, shown);
        SceneManager::LoadScene("Elsewhere");
        engine.Run(3);
    }
}

TEST_F(RhythmSceneHostTest, TheResultsGiveUpWaitingForAnAdvertThatNeverCloses) {
    RhythmSceneHost& host = Load();
    MenuRhythmGame& screen = *host.Screen();
    Press("Easy");
    RunFor(0.5f);
    // So long since the last advert makes a new one due, and the flag below keeps it open for the
    // whole wait.
    TempData::timeSinceLastInterstitisal = 1e6f;
    KVAdMobManager::Interstitial::IsOpen = true;
    host.GameManager()->EndSong();
    // 100 s falls inside the 120 s limit, so nothing may have been counted yet. The further 23.5 s
    // bring the total to 123.5 s, past the 122 s that the wait and the count-up can take at most.
    RunFor(100.0f);
    EXPECT_EQ(screen.CurrentPhase(), Phase::Results);
    EXPECT_EQ(screen.scoreText->text, "0");
    // Up to a second for a ready advert, 120 s while it is open, then the second's count-up.
    RunFor(23.5f);
    EXPECT_EQ(screen.CurrentPhase(), Phase::Done);
    // The flag is static, and left set it would hold up the results in later tests.
    KVAdMobManager::Interstitial::IsOpen = false;
}
}  // namespace

// The largest legal best score has no 64-bit integer: the script's printer writes its digits, bounded
// before any cast.
TEST_F(RhythmSceneHostTest, TheBestScorePrinterTakesTheLargestLegalScore) {
    ScriptHooks::ResetForTests();
    RhythmScriptHooks::Register();
    RhythmSceneHost& host = Load();
    ASSERT_FALSE(host.Songs().empty());
    ASSERT_NE(host.Songs()[0], nullptr);
    const ScriptHooks::Expectation* expect = ScriptHooks::FindExpectation("rhythm");
    ASSERT_NE(expect, nullptr);
    // The largest float is 2^128 - 2^104, far beyond 64 bits, and the text below is its exact
    // decimal value. A result of std::nullopt means that the expectation is met.
    host.Songs()[0]->m_HighScore.m_FullScore = std::numeric_limits<float>::max();
    EXPECT_EQ((*expect)({"best", "Easy", "340282346638528859811704183484516925440"}), std::nullopt);
    // A small negative score has to print as "0", without a minus sign.
    host.Songs()[0]->m_HighScore.m_FullScore = -0.5f;
    EXPECT_EQ((*expect)({"best", "Easy", "0"}), std::nullopt);
    // The fraction is dropped and not rounded: 2400.75 prints as 2400, not 2401.
    host.Songs()[0]->m_HighScore.m_FullScore = 2400.75f;
    EXPECT_EQ((*expect)({"best", "Easy", "2400"}), std::nullopt);
    ScriptHooks::ResetForTests();
}
