/*
 * Checks the sound controller by calling it and then reading its audio sources. Effects take a
 * free source from a fixed pool, rising coins have a source of their own, and music runs on a main
 * source that can cross-fade with a second one. The sound and music switches are saved and also
 * change sources that are already set up. Static calls go through Instance, so SetUp makes sure
 * that it points at this test's controller. Clip positions move only when frames are stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/Characters.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Tweens.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
class GameAudioControllerTest : public FrontendSceneFixture {
protected:
    void SetUp() override {
        FrontendSceneFixture::SetUp();
        audio = MakeAudio();
        ASSERT_EQ(GameAudioController::Instance.Get(), audio);
    }
    // Clip names on the pool sources that are playing, in pool order.
    std::vector<std::string> Playing() const {
        std::vector<std::string> out;
        for (AudioSource* s : audio->audioSourcePool) {
            if (s->isPlaying()) out.push_back(s->clip()->name);
        }
        return out;
    }
    // Sources that cannot be taken for a new sound. A paused one is not playing, but its mark
    // keeps it reserved until it is resumed.
    int Busy() const {
        int n = 0;
        for (int i = 0; i < GameAudioController::MaxAudioSources; ++i) {
            n += (audio->audioSourcePool[i]->isPlaying() || audio->audioPaused[i]) ? 1 : 0;
        }
        return n;
    }
    // The first pool source that holds the clip, or null. A stopped source can still hold its last
    // clip, so a result does not mean that the sound is playing.
    AudioSource* SourceOf(const AudioClip* clip) const {
        for (AudioSource* s : audio->audioSourcePool) {
            if (s->clip() == clip) return s;
        }
        return nullptr;
    }
    GameAudioController* audio = nullptr;
};
}  // namespace

TEST_F(GameAudioControllerTest, EleventhEffectIsDroppedWithNothingElseChanged) {
    audio->PlaySoundLooping(audio->magnet, 0.0f);
    audio->PlaySound(audio->showerFlow, 0.0f);
    audio->PauseResumeAudio(true);  // two marked sources
    // Two paused sources and eight countdowns fill all ten. The same clip eight times takes eight
    // sources.
    for (int i = 0; i < 8; ++i) audio->PlaySound(audio->saveMeCountdown, 0.0f);
    EXPECT_EQ(Busy(), 10);
    std::string before = audio->Describe();
    audio->PlaySound(audio->equip, 0.0f);
    audio->PlaySoundLooping(audio->shield, 0.0f);
    EXPECT_EQ(audio->Describe(), before);
    EXPECT_EQ(SourceOf(audio->equip), nullptr);
}

TEST_F(GameAudioControllerTest, SoundSwitchOffDropsOneShotsAndHoldsLoopsUntilSwitchedOn) {
    audio->PlaySoundLooping(audio->magnet, 0.0f);
    audio->ToggleMuteSFX(true);
    EXPECT_TRUE(SaveData::GetBool(GameAudioController::SoundMutedString, false));
    EXPECT_TRUE(Playing().empty());  // the running loop stops with its loop flag kept
    audio->PlaySound(audio->equip, 0.0f);
    EXPECT_EQ(SourceOf(audio->equip), nullptr);
    // A loop asked for while sound is off still gets a source with its clip, silent and stopped,
    // so that switching sound on can start it. The one-shot above gets none, as it would come too
    // late by then.
    GameAudioController::PlayPetCareSound(PetCareSound::Shower);
    AudioSource* shower = SourceOf(audio->showerFlow);
    ASSERT_NE(shower, nullptr);
    EXPECT_FALSE(shower->isPlaying());
    EXPECT_FLOAT_EQ(shower->volume, 0.0f);

    audio->ToggleMuteSFX(false);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"magnet", "showerFlow"}));
    EXPECT_FLOAT_EQ(shower->volume, 1.0f);
    EXPECT_FALSE(SaveData::GetBool(GameAudioController::SoundMutedString, true));
}

TEST_F(GameAudioControllerTest, SwitchesAreReadFromTheSaveStoreAtCreation) {
    SaveData::SetBool(GameAudioController::MusicMutedString, true);
    SaveData::SetBool(GameAudioController::SoundMutedString, true);
    // Clears the static switches and Instance, so that the values seen below come from the saved
    // ones the second controller reads.
    GameAudioController::ResetForTests();
    GameAudioController* second = MakeAudio();
    EXPECT_TRUE(GameAudioController::musicMuted);
    EXPECT_TRUE(GameAudioController::sfxMuted);
    EXPECT_TRUE(second->mainSource->mute);
    EXPECT_FLOAT_EQ(second->pitchAudioSource->volume, 0.0f);
}

TEST_F(GameAudioControllerTest, VolumeArgumentZeroKeepsTheSourceVolume) {
    GameAudioController::PlayPetCareSound(PetCareSound::Bubbles);
    AudioSource* pool0 = audio->audioSourcePool[0];
    EXPECT_FLOAT_EQ(pool0->volume, 0.15f);
    audio->StopAll();
    // Passes no volume of its own, so it plays at whatever volume its source was left with.
    // StopAll leaves that alone, while StopSound sets it back to 1.
    GameAudioController::PlayEquip();
    EXPECT_EQ(pool0->clip(), audio->equip);
    EXPECT_FLOAT_EQ(pool0->volume, 0.15f);  // freed by StopAll: keeps 0.15

    GameAudioController::PlayPetCareSound(PetCareSound::Bubbles);
    AudioSource* bubbles = SourceOf(audio->bubbleNoise);
    audio->StopSound(audio->bubbleNoise);
    EXPECT_FLOAT_EQ(bubbles->volume, 1.0f);  // freed by StopSound: back to 1

    audio->ToggleMuteSFX(true);
    GameAudioController::PlayPetCareSound(PetCareSound::Bubbles);  // set up silently, volume stays 0
    // While sound is off StopSound must not restore the volume, or the next sound on this source
    // would be heard.
    audio->StopSound(audio->bubbleNoise);
    EXPECT_FLOAT_EQ(SourceOf(audio->bubbleNoise)->volume, 0.0f);
    audio->ToggleMuteSFX(false);
    EXPECT_FLOAT_EQ(pool0->volume, 1.0f);
}

TEST_F(GameAudioControllerTest, PauseMarksResumeEachPausedSoundOnce) {
    audio->PlaySound(audio->menuForward, 0.0f);     // short: ends before the pause
    audio->PlaySoundLooping(audio->magnet, 0.0f);
    audio->PlaySound(audio->saveMeCountdown, 0.0f);  // 5 s
    Frames(60);
    EXPECT_EQ(Playing(), (std::vector<std::string>{"magnet", "saveMeCountdown"}));
    float countdownAt = SourceOf(audio->saveMeCountdown)->time();

    audio->PauseResumeAudio(true);
    // The second pause finds nothing playing and must keep the marks of the first; otherwise
    // nothing would be left to resume.
    audio->PauseResumeAudio(true);
    EXPECT_TRUE(Playing().empty());
    GameAudioController::PlayStandardUIClick();  // the pause menu's buttons are heard
    EXPECT_EQ(Playing(), (std::vector<std::string>{"standardUIClick"}));
    Frames(120);

    audio->PauseResumeAudio(false);
    std::vector<std::string> resumed = Playing();
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "magnet"), 1);
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "saveMeCountdown"), 1);
    EXPECT_EQ(std::count(resumed.begin(), resumed.end(), "menuForward"), 0);
    // The countdown goes on from where it was paused: the 120 frames in between did not move it.
    EXPECT_FLOAT_EQ(SourceOf(audio->saveMeCountdown)->time(), countdownAt);
    for (bool mark : audio->audioPaused) EXPECT_FALSE(mark);
}

TEST_F(GameAudioControllerTest, RisingCoinPitchAndItsReset) {
    TempData::time = 5.0f;  // more than a second after the controller's start
    std::vector<float> counts, pitches;
    for (int coin = 0; coin < 22; ++coin) {
        audio->PlayCoin(true);
        // The count starts at 0.5, grows by 0.5 a coin and stops at 10: the 20th coin reaches 10
        // and the 22nd is still there.
        counts.push_back(audio->pitchCount);
        // From the second coin on the pitch is 2^((count - 1) / 12). Count 1.5 gives 2^(0.5/12),
        // about 1.03, and count 10 gives 2^(9/12), about 1.68. The first coin, at count 0.5, plays
        // at 1 and not below it.
        pitches.push_back(audio->pitchAudioSource->pitch);
        // 0.2 s is within the one-second limit, so the run goes on. The engine is not stepped
        // here, so earlier coins have not finished and overlap.
        TempData::time += 0.2f;
    }
    EXPECT_FLOAT_EQ(counts[0], 0.5f);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    EXPECT_FLOAT_EQ(counts[1], 1.0f);
    EXPECT_NEAR(pitches[1], 1.0f, 1e-5f);
    EXPECT_NEAR(pitches[2], std::pow(2.0f, 0.5f / 12.0f), 1e-5f);
    EXPECT_FLOAT_EQ(counts[19], 10.0f);
    EXPECT_NEAR(pitches[19], 1.68f, 0.005f);
    EXPECT_FLOAT_EQ(counts[21], 10.0f);
    EXPECT_GE(audio->pitchAudioSource->OneShots().size(), 2u);  // coins overlap on the coin source

    TempData::time += 1.01f;  // a gap of more than a second starts from the bottom
    audio->PlayCoin(true);
    EXPECT_FLOAT_EQ(audio->pitchCount, 0.5f);
    EXPECT_FLOAT_EQ(audio->pitchAudioSource->pitch, 1.0f);

    audio->PlayCoin(false);  // the plain coin goes to the pool at pitch 1
    EXPECT_NE(SourceOf(audio->moneyChings[0]), nullptr);
}

TEST_F(GameAudioControllerTest, MusicTracksAndTheMusicSwitch) {
    audio->PlayMainMusic();
    Frames(30);
    // Asking again for the main music leaves it running, while the rhythm menu's music below
    // starts from the beginning each time.
    audio->PlayMainMusic();
    EXPECT_GT(audio->mainSource->time(), 0.4f);  // kept running
    audio->PlayRhythmMenuMusic();
    Frames(30);
    audio->PlayRhythmMenuMusic();
    EXPECT_FLOAT_EQ(audio->mainSource->time(), 0.0f);  // started again

    TempDataStandIn::currentSubThemeIsCupContest = true;
    audio->PlayMainMusic();
    EXPECT_EQ(audio->mainSource->clip(), audio->gallowinMusic);
    SaveData::SetIsChristmasEvent(true);
    audio->PlayAmbientStreet();
    EXPECT_EQ(audio->mainSource->clip(), audio->christmasMusic);

    audio->ToggleMuteMusic(true);
    EXPECT_TRUE(audio->mainSource->mute);
    audio->ResumeMusic();
    EXPECT_TRUE(audio->mainSource->mute);  // the player's switch wins
    // Moves the clock on by half a second, so that a position of 0 after switching on means a
    // restart.
    Frames(30);
    audio->ToggleMuteMusic(false);
    EXPECT_FALSE(audio->mainSource->mute);
    EXPECT_FLOAT_EQ(audio->mainSource->time(), 0.0f);  // restarted
    EXPECT_FALSE(audio->wildWestSource->isPlaying());  // volume 0 since creation
    EXPECT_FALSE(SaveData::GetBool(GameAudioController::MusicMutedString, true));
}

TEST_F(GameAudioControllerTest, CrossFadeAndItsGuards) {
    audio->PlayMainMusic();
    audio->FadeToWildWest();
    EXPECT_TRUE(audio->wildWestSource->isPlaying());
    EXPECT_EQ(Tweens::Count(&audio->gameObject()), 1);
    // Both calls are guarded by whether their target source is already playing, so the count of
    // running tweens stays at 1.
    audio->FadeToWildWest();  // already playing: no second fade
    audio->FadeToMainMusic();  // main still plays: nothing
    EXPECT_EQ(Tweens::Count(&audio->gameObject()), 1);
    // The fade takes one second and both volumes move together, so halfway through each is at 0.5.
    // When it ends, the source that faded out is stopped.
    Frames(30);
    EXPECT_NEAR(audio->wildWestSource->volume, 0.5f, 0.02f);
    EXPECT_NEAR(audio->mainSource->volume, 0.5f, 0.02f);
    Frames(31);
    EXPECT_FLOAT_EQ(audio->wildWestSource->volume, 1.0f);
    EXPECT_FLOAT_EQ(audio->mainSource->volume, 0.0f);
    EXPECT_FALSE(audio->mainSource->isPlaying());

    audio->FadeToMainMusic();
    Frames(61);
    EXPECT_TRUE(audio->mainSource->isPlaying());
    EXPECT_FLOAT_EQ(audio->mainSource->volume, 1.0f);
    EXPECT_FALSE(audio->wildWestSource->isPlaying());
}

TEST_F(GameAudioControllerTest, InstanceIsAWeakHandle) {
    // A second controller does not take over Instance while the first one lives, nor does it
    // inherit it when the first is destroyed. Static calls then do nothing, and the second one's
    // sources stay silent.
    GameAudioController* second = MakeAudio();
    EXPECT_EQ(GameAudioController::Instance.Get(), audio);  // the live one stays
    GameObject::Destroy(&audio->gameObject());
    Frames(1);
    EXPECT_FALSE(GameAudioController::Instance);
    GameAudioController::PlayMenuForward();  // no controller: nothing, no crash
    GameAudioController::PlayPetCareSound(PetCareSound::Shower);
    EXPECT_EQ(DescribeAudio(), "audio: no sound service\n");
    for (AudioSource* s : second->audioSourcePool) EXPECT_FALSE(s->isPlaying());
}
