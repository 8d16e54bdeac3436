/*
 * Checks when ScoreEventReceiver raises its chain and score events as a ScoreManager scores hits
 * and misses. The rig counts each event. Thresholds are set before Begin, which steps one frame
 * and only then gives the manager its song.
 */
#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "minigames/rhythm/ScoreEventReceiver.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/Toolbox.h"

namespace {

// A score manager and a receiver beside the rig's director, over a song of `notes` taps.
struct ReceiverRig {
    RhythmRig rig;
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    Scoring::ScoreManager* scores = nullptr;
    ScoreEventReceiver* receiver = nullptr;
    int super = 0, bad = 0, good = 0;

    explicit ReceiverRig(int notes) {
        for (int i = 0; i < notes; ++i) rig.AddClip(0, "tap", 2.0 + i, 0.2);
        scores = GameObject::Create("Score")->AddComponent<Scoring::ScoreManager>();
        scores->m_ScoreSettings = &settings;
        receiver = GameObject::Create("Effects")->AddComponent<ScoreEventReceiver>();
        receiver->m_OnSuperChain.Connect([this] { ++super; });
        receiver->m_OnSuperBadScore.Connect([this] { ++bad; });
        receiver->m_OnSuperScore.Connect([this] { ++good; });
    }
    // Starts the receiver and the song.
    void Begin() {
        rig.engine.Step(rig.dt);
        scores->SetSong(&rig.song);
    }
    // Scores without a real note: an accuracy offset of 0 is a perfect hit, unless it is marked as
    // a miss.
    void Hit(int n, bool miss = false) {
        for (int i = 0; i < n; ++i) scores->AddNoteAccuracyScore(nullptr, 0.0f, miss);
    }
    ~ReceiverRig() { Toolbox::Clear(); }
};

TEST(ScoreEventReceiver, TheSuperChainIsRaisedOnceAndAgainOnlyAfterABreak) {
    ReceiverRig r(40);
    r.receiver->m_SuperChainThreshold = 10;
    r.Begin();
    r.Hit(9);
    EXPECT_EQ(r.super, 0);
    // Hits 10 and 11: the tenth raises the event and the eleventh must not repeat it.
    r.Hit(2);
    EXPECT_EQ(r.super, 1);
    r.Hit(1, true);
    EXPECT_FALSE(r.receiver->SuperChain());
    // The chain starts from zero after the miss, so nine hits are again one short.
    r.Hit(9);
    EXPECT_EQ(r.super, 1);
    r.Hit(1);
    EXPECT_EQ(r.super, 2);
    EXPECT_EQ(r.bad, 0);
    EXPECT_EQ(r.good, 0);
}

TEST(ScoreEventReceiver, ScoreThresholdsByShareAreReachedOnce) {
    ReceiverRig r(10);
    r.receiver->m_SuperScorePercentageThreshold = 50.0f;
    r.receiver->m_SuperBadScorePercentageThreshold = 0.0f;
    r.Begin();
    // With ten notes each perfect hit is worth 10 % of the full score and a miss nothing, so the
    // share is 0 % and meets the lower threshold.
    r.Hit(1, true);
    EXPECT_EQ(r.bad, 1);
    r.Hit(4);
    EXPECT_EQ(r.good, 0);
    // The fifth hit brings the share from 40 % to exactly 50 %: reaching the threshold is enough.
    r.Hit(1);
    EXPECT_EQ(r.good, 1);
    r.Hit(3);
    EXPECT_EQ(r.good, 1);
    EXPECT_EQ(r.bad, 1);
}

}  // namespace
