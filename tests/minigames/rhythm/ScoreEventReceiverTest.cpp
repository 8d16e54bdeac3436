#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "minigames/rhythm/ScoreEventReceiver.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/Toolbox.h"

namespace {

TEST(ScoreEventReceiver, TheSuperChainIsRaisedOnceAndAgainOnlyAfterABreak) {
    RhythmRig rig;
    for (int i = 0; i < 40; ++i) rig.AddClip(0, "tap", 2.0 + i, 0.2);
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    auto* scores = GameObject::Create("Score")->AddComponent<Scoring::ScoreManager>();
    scores->m_ScoreSettings = &settings;
    auto* receiver = GameObject::Create("Effects")->AddComponent<ScoreEventReceiver>();
    receiver->m_SuperChainThreshold = 10;
    int super = 0, bad = 0, good = 0;
    receiver->m_OnSuperChain.Connect([&] { ++super; });
    receiver->m_OnSuperBadScore.Connect([&] { ++bad; });
    receiver->m_OnSuperScore.Connect([&] { ++good; });
    rig.engine.Step(rig.dt);
    scores->SetSong(&rig.song);
    for (int i = 0; i < 9; ++i) scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_EQ(super, 0);
    scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_EQ(super, 1);
    scores->AddNoteAccuracyScore(nullptr, 0.0f, true);
    EXPECT_FALSE(receiver->SuperChain());
    for (int i = 0; i < 9; ++i) scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_EQ(super, 1);
    scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_EQ(super, 2);
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(good, 0);
    Toolbox::Clear();
}

TEST(ScoreEventReceiver, ScoreThresholdsByPointsOrShareAreReachedOnce) {
    RhythmRig rig;
    for (int i = 0; i < 10; ++i) rig.AddClip(0, "tap", 2.0 + i, 0.2);
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    auto* scores = GameObject::Create("Score")->AddComponent<Scoring::ScoreManager>();
    scores->m_ScoreSettings = &settings;
    auto* receiver = GameObject::Create("Effects")->AddComponent<ScoreEventReceiver>();
    receiver->m_SuperScorePercentageThreshold = 50.0f;
    receiver->m_SuperBadScorePercentageThreshold = 0.0f;
    int bad = 0, good = 0;
    receiver->m_OnSuperBadScore.Connect([&] { ++bad; });
    receiver->m_OnSuperScore.Connect([&] { ++good; });
    rig.engine.Step(rig.dt);
    scores->SetSong(&rig.song);
    scores->AddNoteAccuracyScore(nullptr, 0.0f, true);
    EXPECT_EQ(bad, 1);
    for (int i = 0; i < 6; ++i) scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_EQ(good, 1);
    EXPECT_EQ(bad, 1);
    Toolbox::Clear();
}

}  // namespace
