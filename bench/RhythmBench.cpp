#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "engine/TimelineDirector.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/RhythmSceneBuilder.h"
#include "minigames/rhythm/RhythmSceneHost.h"
#include "minigames/rhythm/RhythmStandardInput.h"
#include "minigames/rhythm/RhythmTrack.h"
#include "minigames/rhythm/TapNote.h"
#include "engine/Label.h"
#include "minigames/rhythm/RhythmScreenBuilder.h"
#include "minigames/rhythm/ScoreEventReceiver.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/ScoreSettings.h"
#include "minigames/rhythm/TrackInputEventReceiver.h"
#include "minigames/rhythm/TrackNoteEventReceiver.h"
#include "minigames/rhythm/TrackObject.h"
#include "tests/support/TestDataDir.h"

namespace {
// The rhythm engine in an empty scene with a song of tap clips: `clips` on 4 lanes, `spacing`
// seconds apart, each `length` long.
struct RhythmBenchRig {
    Engine engine;
    RhythmSceneBuilder::Engine built;
    std::map<std::string, Prefab, std::less<>> templates;
    BeatscrollAsset song;
    std::vector<NoteTriggerEventData> reports;
    std::vector<double> reportedStarts;  // the clip of each report (a pooled note is reused later)

    RhythmBenchRig(int clips, double spacing, double length, bool windowed) {
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        SceneManager::ClearRegistry();
        SceneManager::Register("Bench", [](Scene&) {});
        SceneManager::LoadScene("Bench");
        engine.Step(1.0f / 60);
        built = RhythmSceneBuilder::Build();
        built.director->windowedMixers = windowed;
        templates = RhythmSceneHost::MakeNoteTemplates();
        auto definition = std::make_unique<NoteDefinition>();
        definition->name = "tap";
        definition->m_NotePrefab = &templates.at("tap");
        for (int lane = 0; lane < 4; ++lane) {
            auto track = std::make_unique<RhythmTrack>();
            track->m_ID = lane;
            song.tracks.push_back(std::move(track));
        }
        for (int i = 0; i < clips; ++i) {
            auto clip = std::make_shared<RhythmClip>();
            clip->m_NoteDefinition = definition.get();
            song.tracks[static_cast<std::size_t>(i % 4)]->clips.push_back(TimelineClip{1.0 + spacing * i, length, clip});
        }
        song.noteDefinitions.push_back(std::move(definition));
        song.duration = song.ContentEnd() + 1.0;
        reports.reserve(static_cast<std::size_t>(clips) + 16);
        reportedStarts.reserve(static_cast<std::size_t>(clips) + 16);
        built.processor->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) {
            reports.push_back(data);
            reportedStarts.push_back(data.note ? data.note->GetRhythmClipData().m_ClipStart : -1.0);
        });
        engine.Step(1.0f / 60);
        built.director->PlaySong(&song);
    }
    // The drum screen's scoring on top: the standard table with its pooled pop-ups, the score and
    // chain labels, and a note, an input and a score receiver on every lane.
    void AddScoring() {
        RhythmScreenBuilder::AttachPops(settings, pops);
        GameObject* services = GameObject::Create("Scoring");
        scores = services->AddComponent<Scoring::ScoreManager>();
        scores->m_RhythmDirector = built.director;
        scores->m_ScoreSettings = &settings;
        scores->m_ScoreTmp = GameObject::Create("Score", services)->AddComponent<Label>();
        scores->m_ChainTmp = GameObject::Create("Chain", services)->AddComponent<Label>();
        auto* chain = services->AddComponent<ScoreEventReceiver>();
        chain->m_SuperChainThreshold = 10;
        chain->m_ScoreManager = scores;
        chain->m_RhythmDirector = built.director;
        chain->m_OnBreakChain.Connect([this] { ++effects; });
        for (TrackObject* lane : built.lanes) {
            auto* notes = lane->gameObject().AddComponent<TrackNoteEventReceiver>();
            notes->m_TrackObject = lane;
            notes->m_OnNoteTriggeredMiss.Connect([this] { ++effects; });
            auto* inputs = lane->gameObject().AddComponent<TrackInputEventReceiver>();
            inputs->m_TrackObject = lane;
            inputs->m_InputPressed.Connect([this] { ++effects; });
        }
        engine.Step(1.0f / 60);
        scores->SetSong(&song);
    }

    RhythmScreenBuilder::PopTemplates pops = RhythmScreenBuilder::MakePopTemplates();
    Scoring::ScoreSettings settings = Scoring::ScoreSettings::Standard();
    Scoring::ScoreManager* scores = nullptr;
    std::uint64_t effects = 0;

    ~RhythmBenchRig() {
        Assets::ResetForTests();
        Input::ResetForTests();
    }
};

// One frame of a playing song with N clips, 10 a second over 4 lanes: the note window's cost per frame,
// the live notes it keeps and the heap allocations a frame makes. Arg 1: 0 runs every clip of each
// track each frame, 1 the sorted window. Arg 2: 1 adds the drum screen's scoring, pop-ups and
// receivers (every note is missed). At the song's end the time is moved back to its middle.
void BM_RhythmFrame(benchmark::State& state) {
    const int clips = static_cast<int>(state.range(0));
    RhythmBenchRig rig(clips, 0.1, 0.3, state.range(1) != 0);
    if (state.range(2) != 0) rig.AddScoring();
    TimelineDirector& timeline = *rig.built.director->GetTimelineDirector();
    const double middle = rig.song.duration * 0.5;
    // The pools grow to their peak, which comes just after a jump back to the middle, while the notes
    // of the song's end are still on their way out: the warm-up plays the song's last seconds once and
    // jumps back (a few hundred frames whatever the song's length).
    timeline.SetTime(std::max(middle, rig.song.duration - 6.0));
    while (timeline.time() <= rig.song.duration - 2.0) rig.engine.Step(1.0f / 60);
    timeline.SetTime(middle);
    if (rig.scores) rig.scores->SetSong(&rig.song);
    for (int i = 0; i < 60 * 15; ++i) rig.engine.Step(1.0f / 60);
    std::size_t peak = 0;
    std::uint64_t allocations = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        if (timeline.time() > rig.song.duration - 2.0) {
            state.PauseTiming();
            timeline.SetTime(middle);
            // The score starts again as on a replay, so the judged notes stay within the song's reserve.
            if (rig.scores) rig.scores->SetSong(&rig.song);
            rig.engine.Step(1.0f / 60);
            state.ResumeTiming();
        }
        AllocationCounter::Scope scope;
        rig.engine.Step(1.0f / 60);
        allocations += scope.Allocations();
        ++frames;
        peak = std::max(peak, PoolManager::Instance()->LiveCount());
        if (rig.reports.size() > rig.reports.capacity() / 2) {
            rig.reports.clear();
            rig.reportedStarts.clear();
        }
    }
    state.counters["peak live notes"] = static_cast<double>(peak);
    state.counters["allocs per frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_RhythmFrame)
    ->ArgsProduct({{500, 5000, 50000}, {0, 1}, {0}})
    ->Args({5000, 1, 1})
    ->ArgNames({"clips", "windowed", "scored"})
    ->Unit(benchmark::kMicrosecond);

// One tap through the processor to the lane's note and its report; the notes are armed again outside
// the timing in batches.
void BM_JudgeInput(benchmark::State& state) {
    constexpr int kBatch = 512;
    RhythmBenchRig rig(1, 0.1, 1000.0, true);
    rig.engine.Step(1.0f / 60);
    RhythmProcessor& processor = *rig.built.processor;
    RhythmClip& clip = *std::static_pointer_cast<RhythmClip>(rig.song.tracks[0]->clips[0].asset);
    std::vector<Note*> notes;
    for (int i = 0; i < kBatch; ++i) notes.push_back(processor.CreateNewNote(*clip.m_NoteDefinition, clip));
    TrackObject& lane = *rig.built.lanes[0];
    InputEventData tap(0, 0);
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            lane.ClearNotes();
            for (Note* note : notes) {
                note->gameObject().SetActive(true);
                note->Initialize(clip.m_RhythmClipData);
                note->ActivateNote();
            }
            rig.reports.clear();
            left = kBatch;
            state.ResumeTiming();
        }
        processor.TriggerInput(tap);
        --left;
    }
    if (rig.reports.empty()) state.SkipWithError("no tap was judged");
}
BENCHMARK(BM_JudgeInput)->Unit(benchmark::kNanosecond);

// A player hitting 600 taps at their due times, each off by up to ±5 ms (uniform), at a frame rate:
// how far the judged difference is from the player's true one (ms), judged at the frame's time or at
// the input's own instant. Arg 1: 1 judges at the input's instant.
void BM_TimingAccuracy(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    const bool stamped = state.range(1) != 0;
    const float dt = 1.0f / static_cast<float>(fps);
    std::vector<double> errors;
    for (auto _ : state) {
        Random::Seed(46);
        constexpr int kTaps = 600;
        RhythmBenchRig rig(kTaps, 0.37, 0.5, true);
        rig.built.input->useInputTimestamps = stamped;
        const RhythmDirector& director = *rig.built.director;
        struct Hit {
            double due, at;
            KeyCode key;
            bool sent;
        };
        std::vector<Hit> hits;
        for (int i = 0; i < kTaps; ++i) {
            const double due = 1.0 + 0.37 * i + 0.25;
            const double jitter = static_cast<double>(Random::Range(-0.005f, 0.005f));
            hits.push_back(Hit{due, due + jitter, rig.built.input->trackInput[static_cast<std::size_t>(i % 4)].key, false});
        }
        std::size_t next = 0;
        std::vector<std::pair<double, KeyCode>> releases;
        while (director.IsPlaying()) {
            const double now = director.TimelineTime();
            const double real = Time::realtimeSinceStartupAsDouble();
            for (auto& release : releases) Input::QueueKey(release.second, false, real);
            releases.clear();
            // Taps landing before the next frame, queued with their own instant.
            while (next < hits.size() && hits[next].at <= now + static_cast<double>(dt)) {
                Input::QueueKey(hits[next].key, true, real + std::max(0.0, hits[next].at - now));
                releases.emplace_back(0.0, hits[next].key);
                ++next;
            }
            rig.engine.Step(dt);
        }
        for (std::size_t r = 0; r < rig.reports.size(); ++r) {
            const NoteTriggerEventData& report = rig.reports[r];
            if (report.miss || !report.note) continue;
            const double start = rig.reportedStarts[r];
            const int index = static_cast<int>(std::lround((start - 1.0) / 0.37));
            const Hit& hit = hits[static_cast<std::size_t>(index)];
            errors.push_back(std::abs(report.dspTimeDifference - (hit.at - hit.due)) * 1000.0);
        }
        if (rig.reports.size() != static_cast<std::size_t>(kTaps)) state.SkipWithError("not every tap was judged");
    }
    std::sort(errors.begin(), errors.end());
    double sum = 0.0;
    for (double e : errors) sum += e;
    state.counters["mean ms"] = errors.empty() ? 0.0 : sum / static_cast<double>(errors.size());
    state.counters["p95 ms"] = errors.empty() ? 0.0 : errors[errors.size() * 95 / 100];
    state.counters["max ms"] = errors.empty() ? 0.0 : errors.back();
}
BENCHMARK(BM_TimingAccuracy)
    ->ArgsProduct({{30, 60, 144}, {0, 1}})
    ->ArgNames({"fps", "stamped"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}  // namespace
