/*
 * Checks the rhythm game's small display and effect components, each on a bare engine with an
 * empty scene. Pooled objects are taken from the pool, aged with engine steps and then looked up
 * in the pool to see whether they are still out. The display tests build their sliders, images and
 * labels by hand and read back what was written to them. The last test raises a note's events and
 * counts what its receiver passes on.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Slider.h"
#include "minigames/rhythm/AccuracyCountUI.h"
#include "minigames/rhythm/AccuracyPopUp.h"
#include "minigames/rhythm/HighScoreUI.h"
#include "minigames/rhythm/NoteEventReceiver.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/PooledObjectSpawner.h"
#include "minigames/rhythm/RankSlider.h"
#include "minigames/rhythm/ScoreData.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/TapNote.h"
#include "tests/EmptyTestScene.h"

namespace {
TEST(RhythmEffects, APopUpGoesBackToThePoolAfterItsLifetimeOfGameTime) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    // The function builds the object for the pool; the offset is set there, so it stays with the
    // instance when that is reused.
    const Prefab pop{"Pop", [](GameObject& go) { go.AddComponent<AccuracyPopUp>()->m_SpawnPosOffset = {0.0f, 1.0f, 0.0f}; }};
    GameObject* shown = PoolManager::Instantiate(pop, Vector3{2.0f, 0.0f, 0.0f}, Quaternion::identity());
    ASSERT_NE(shown, nullptr);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(shown->GetTransform().GetPosition().y, 1.0f);  // moved once, a frame after it was shown
    // The pop-up has been out for 0.4 s here and must still be in use; the next step brings it to
    // 0.65 s, by when it must be back.
    engine.Step(0.3f);
    EXPECT_TRUE(PoolManager::HasObject(shown));
    engine.Step(0.25f);
    EXPECT_FALSE(PoolManager::HasObject(shown));
    // Taken again, it runs again from its new place.
    GameObject* again = PoolManager::Instantiate(pop, Vector3{0.0f, 5.0f, 0.0f}, Quaternion::identity());
    EXPECT_EQ(again, shown);
    engine.Step(0.1f);
    // 5 + 1: the offset is added to the new place once, with nothing left over from the first
    // showing.
    EXPECT_FLOAT_EQ(again->GetTransform().GetPosition().y, 6.0f);
}

TEST(RhythmEffects, TheSpawnerReturnsItsCopiesWhenScheduled) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    const Prefab spark{"Spark", [](GameObject&) {}};
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    auto* spawner = parent->AddComponent<PooledObjectSpawner>();
    // The spawner holds the prefab by address, so the prefab must outlive it.
    spawner->m_Prefab = &spark;
    spawner->m_Parent = &parent->GetTransform();
    spawner->m_ScheduledDestroy = 0.5f;
    GameObject* copy = spawner->Spawn();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->GetTransform().GetPosition().x, 3.0f);
    // 0.4 s is short of the scheduled 0.5 s, and the next step passes it at 0.6 s.
    engine.Step(0.4f);
    EXPECT_TRUE(PoolManager::HasObject(copy));
    engine.Step(0.2f);
    EXPECT_FALSE(PoolManager::HasObject(copy));
}

TEST(RhythmEffects, TheRankSliderAndHighScorePanelShowTheirNumbers) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GameObject* go = GameObject::Create("Displays");
    auto* rank = go->AddComponent<RankSlider>();
    rank->m_Slider = go->AddComponent<Slider>();
    // Raised before the rank is set, so that 85 lies inside the slider's range.
    rank->m_Slider->maxValue = 100.0f;
    rank->m_RankImage = GameObject::Create("Icon", go)->AddComponent<Image>();
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    rank->SetRank(85.0f, settings.GetRank(85.0f));
    EXPECT_FLOAT_EQ(rank->m_Slider->value(), 85.0f);
    EXPECT_EQ(rank->m_RankImage->sprite, "A");
    // Without a rank the icon is hidden, so the A from the call before does not stay on screen.
    rank->SetRank(0.0f, nullptr);
    EXPECT_FALSE(rank->m_RankImage->enabled());

    auto* best = go->AddComponent<HighScoreUI>();
    best->m_ScoreSettings = &settings;
    best->m_ScoreTmp = GameObject::Create("Score", go)->AddComponent<Label>();
    best->m_MaxChainTmp = GameObject::Create("Chain", go)->AddComponent<Label>();
    // One display per accuracy, in the order of the counts: the display at index i shows the count
    // at index i.
    for (int i = 0; i < 4; ++i) {
        auto* count = GameObject::Create("Count" + std::to_string(i), go)->AddComponent<AccuracyCountUI>();
        count->m_CountTmp = count->gameObject().AddComponent<Label>();
        count->m_AccuracyImage = count->gameObject().AddComponent<Image>();
        best->m_AccuracyUi.push_back(count);
    }
    Scoring::ScoreData data;
    data.m_FullScore = 12345.678f;
    data.m_MaxChain = 7;
    data.m_NoteAccuracyIDCounts = {5, 2, 0, 1};
    best->SetScoreData(data);
    // The score is shown with a thousands separator and rounded to two decimals: 12345.678 becomes
    // 12,345.68.
    EXPECT_EQ(best->m_ScoreTmp->text, "12,345.68");
    EXPECT_EQ(best->m_MaxChainTmp->text, "7");
    EXPECT_EQ(best->m_AccuracyUi[1]->m_CountTmp->text, "2");
    // The icon comes from the score settings by index, not from the score data, which holds only
    // numbers.
    EXPECT_EQ(best->m_AccuracyUi[3]->m_AccuracyImage->sprite, "Miss");
}

TEST(RhythmEffects, ANoteReceiverRelaysItsOwnNote) {
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GameObject* go = GameObject::Create("Note");
    auto* note = go->AddComponent<TapNote>();
    auto* receiver = go->AddComponent<NoteEventReceiver>();
    int hits = 0, misses = 0, shown = 0;
    receiver->m_OnNoteTriggered.Connect([&] { ++hits; });
    receiver->m_OnNoteTriggeredMiss.Connect([&] { ++misses; });
    receiver->m_OnNoteActivate.Connect([&] { ++shown; });
    // Nothing here links the receiver to the note; the step lets it find the note on its own
    // object before the events are raised.
    engine.Step(1.0f / 60.0f);
    NoteTriggerEventData report;
    report.note = note;
    note->OnNoteTriggerEvent.Raise(report);
    // The same event carries hits and misses, and the flag alone decides which one is relayed;
    // each counter must end at 1, so neither report may reach both.
    report.miss = true;
    note->OnNoteTriggerEvent.Raise(report);
    note->OnActivate.Raise(note);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(misses, 1);
    EXPECT_EQ(shown, 1);
}
}  // namespace
