/*
 * Checks how points, chain, rank and high score follow from judged notes. A ScoreRig builds a song
 * with a given number of taps, puts a ScoreManager beside the rig's director and records its chain
 * and high-score events as strings. The first four tests feed scores by hand after SetSong, which
 * must come first because the maximum is taken from the song's notes. The last one plays the song,
 * so that the processor's reports and the director's end drive the manager instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RhythmRig.h"
#include "engine/Label.h"
#include "minigames/rhythm/NoteAccuracy.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/Toolbox.h"

using Scoring::ScoreManager;
using Scoring::ScoreSettings;

namespace {

// A score manager beside the rig's director, with the standard tables and a song of `notes` taps.
struct ScoreRig {
    RhythmRig rig;
    ScoreSettings settings = ScoreSettings::Standard();
    ScoreManager* scores = nullptr;
    std::vector<std::string> events;

    explicit ScoreRig(int notes) {
        // Taps go round the four lanes half a second apart: note 0 covers 2.0 to 2.2 s in lane 0,
        // note 1 covers 2.5 to 2.7 s in lane 1.
        for (int i = 0; i < notes; ++i) rig.AddClip(i % 4, "tap", 2.0 + 0.5 * i, 0.2);
        scores = GameObject::Create("Score")->AddComponent<ScoreManager>();
        scores->m_ScoreSettings = &settings;
        rig.engine.Step(rig.dt);
        scores->OnBreakChain.Connect([this] { events.push_back("break"); });
        scores->OnContinueChain.Connect([this](int chain) { events.push_back("chain " + std::to_string(chain)); });
        scores->OnNewHighScore.Connect([this](BeatscrollAsset*) { events.push_back("high"); });
    }
    // The Toolbox is shared static state that outlives a test. This body runs before the members
    // are destroyed, so the entries go while the engine still exists.
    ~ScoreRig() { Toolbox::Clear(); }
};

TEST(ScoreManager, StartsASongWithTheMaximumFromTheNoteCountAndCountsChainPercentagesWhole) {
    ScoreRig s(40);
    s.scores->SetSong(&s.rig.song);
    EXPECT_FLOAT_EQ(s.scores->GetMaxPossibleScore(), 4000.0f);
    // 13 of 40 notes is 32.5 %, which must be cut to 32 rather than rounded up.
    for (int i = 0; i < 13; ++i) s.scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_FLOAT_EQ(s.scores->GetChainPercentage(), 32.0f);
    for (int i = 0; i < 7; ++i) s.scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    EXPECT_FLOAT_EQ(s.scores->GetChainPercentage(), 50.0f);
    // The true marks a miss, so the accuracy of 0, otherwise a Perfect, is not looked up. The
    // chain drops to 0 while the best chain of 20 and its 2000 points stay.
    s.scores->AddNoteAccuracyScore(nullptr, 0.0f, true);
    EXPECT_EQ(s.scores->GetChain(), 0);
    EXPECT_FLOAT_EQ(s.scores->GetMaxChainPercentage(), 50.0f);
    EXPECT_FLOAT_EQ(s.scores->GetScore(), 2000.0f);
    EXPECT_EQ(s.events.back(), "break");
    EXPECT_EQ(s.scores->GetHistogram().size(), 21u);
    EXPECT_EQ(s.scores->GetHistogram().back(), 3);
}

TEST(ScoreManager, TheMultiplierLeavesNegativeRowsAloneAndTheLimitsClamp) {
    ScoreRig s(40);
    // Added before the tables are first used. Its threshold of 200 catches the 150 below, which
    // lies beyond Bad's 100.
    s.settings.m_AccuracyTable.push_back({"Ouch", false, true, 200.0f, -20.0f, "", nullptr});
    s.rig.song.m_PreventMaxScoreOvershoot = true;
    s.scores->SetSong(&s.rig.song);
    s.scores->SetMultiplier(2.0f);
    s.scores->AddScore(100.0f);
    EXPECT_FLOAT_EQ(s.scores->GetScore(), 200.0f);
    EXPECT_EQ(s.scores->AddNoteAccuracyScore(nullptr, 150.0f, false)->name, "Ouch");
    // The penalty is not doubled: 200 - 20 gives 180, where a doubled one would leave 160.
    EXPECT_FLOAT_EQ(s.scores->GetScore(), 180.0f);
    s.scores->SetMultiplier(1.0f);
    s.scores->AddScore(3810.0f);
    EXPECT_FLOAT_EQ(s.scores->GetScore(), 3990.0f);
    // 3990 + 100 would overshoot, so the score stops at the maximum of 40 notes times 100.
    s.scores->AddScore(100.0f);
    EXPECT_FLOAT_EQ(s.scores->GetScore(), 4000.0f);
}

TEST(ScoreManager, AZeroMaximumReadsZeroPercent) {
    ScoreRig s(0);
    s.scores->SetSong(&s.rig.song);
    // Points can exist without notes. The percentage must then read 0 instead of dividing by a
    // zero maximum, which gives the lowest rank.
    s.scores->AddScore(50.0f);
    EXPECT_FLOAT_EQ(s.scores->GetScorePercentage(), 0.0f);
    EXPECT_FLOAT_EQ(s.scores->GetChainPercentage(), 0.0f);
    EXPECT_EQ(s.scores->GetRank()->name, "C");
    EXPECT_EQ(s.scores->GetScoreData().Rank().name, "C");
}

TEST(ScoreManager, OnlyAStrictlyBetterResultBecomesTheHighScore) {
    ScoreRig s(4);
    s.scores->SetSong(&s.rig.song);
    for (int i = 0; i < 4; ++i) s.scores->AddNoteAccuracyScore(nullptr, 0.0f, false);
    s.scores->OnSongEnd(&s.rig.song);
    // The second end brings the same 400 points, and an equal result must not raise the event
    // again.
    s.scores->OnSongEnd(&s.rig.song);
    EXPECT_EQ(std::count(s.events.begin(), s.events.end(), "high"), 1);
    EXPECT_FLOAT_EQ(s.rig.song.m_HighScore.FullScore(), 400.0f);
    EXPECT_TRUE(s.rig.song.m_HighScore.FullChain());
    EXPECT_EQ(s.rig.song.m_HighScore.Rank().name, "A");
    EXPECT_EQ(s.rig.song.m_HighScore.NoteAccuracyIDCounts(), (std::vector<int>{4, 0, 0, 0}));
}

TEST(ScoreManager, JudgesTheProcessorsReportsAndEndsWithTheDirector) {
    ScoreRig s(2);
    Label* chain = GameObject::Create("Chain")->AddComponent<Label>();
    s.scores->m_ChainTmp = chain;
    s.rig.Play();
    s.rig.RunTo(2.1);
    // 2.1 s is the middle of the first tap, hence row 0 and the full 100 points. The second tap
    // gets no input and ends as row 3, the miss.
    s.rig.Send(0, 0, 2.1);
    s.rig.engine.Step(s.rig.dt);
    EXPECT_EQ(chain->text, "1");
    s.rig.RunTo(20.0);
    EXPECT_EQ(s.scores->GetHistogram(), (std::vector<int>{0, 3}));
    EXPECT_FLOAT_EQ(s.rig.song.m_HighScore.FullScore(), 100.0f);
    EXPECT_EQ(s.rig.song.m_HighScore.MaxChain(), 1);
}

}  // namespace
