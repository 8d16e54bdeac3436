/*
 * Plays a single chart from start to finish without any menu. Awake builds the engine and connects
 * the signals, so that the tally and the end handler are ready before Start chooses the music
 * source, loads the chart and plays it. The song's end and a failed load both lead to the same
 * delayed routine, which loads the main scene. OnDestroy gives back the shared music source and
 * clears the registry.
 */
#include "minigames/rhythm/RhythmSceneStandIn.h"

#include "core/GameLoadingScreen.h"
#include "engine/AssetManifest.h"
#include "engine/AssetTemplate.h"
#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextResources.h"
#include "frontend/GameAudioController.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/CounterNote.h"
#include "minigames/rhythm/HoldNote.h"
#include "minigames/rhythm/RhythmChartLoader.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/RhythmStandardInput.h"
#include "minigames/rhythm/SwipeNote.h"
#include "minigames/rhythm/TapNote.h"
#include "minigames/rhythm/Toolbox.h"
#include "minigames/rhythm/TrackObject.h"

namespace {
// The manifest's look of the kind, then its note component.
template <typename T>
Prefab NoteTemplate(const std::string& kind, const std::string& address) {
    // Runs for each note made. The address is captured by value because the caller's string is
    // gone by then.
    return Prefab{kind, [address](GameObject& object) {
                      if (auto look = Assets::Manifest().Find(address)) look->Build(object);
                      T* note = object.AddComponent<T>();
                      if constexpr (std::is_same_v<T, HoldNote>) {
                          // The look has to be built already, as the hold note's two ends are
                          // children of it; a missing child leaves that pointer as it was.
                          if (GameObject* start = object.FindChild("Start")) note->m_StartNote = &start->GetTransform();
                          if (GameObject* end = object.FindChild("End")) note->m_EndNote = &end->GetTransform();
                      }
                  }};
}
}  // namespace

RhythmSceneStandIn::RhythmSceneStandIn() = default;
RhythmSceneStandIn::~RhythmSceneStandIn() = default;

std::map<std::string, Prefab, std::less<>> RhythmSceneStandIn::MakeNoteTemplates() {
    std::map<std::string, Prefab, std::less<>> made;
    made.emplace("tap", NoteTemplate<TapNote>("TapNote", "Rhythm/TapNote"));
    made.emplace("swipe", NoteTemplate<SwipeNote>("SwipeNote", "Rhythm/SwipeNote"));
    made.emplace("hold", NoteTemplate<HoldNote>("HoldNote", "Rhythm/HoldNote"));
    made.emplace("counter", NoteTemplate<CounterNote>("CounterNote", "Rhythm/CounterNote"));
    return made;
}

void RhythmSceneStandIn::Awake() {
    instance = this;
    built = RhythmSceneBuilder::Build(RhythmSceneBuilder::LaneCount, &gameObject());
    built.input->useInputTimestamps = true;
    templates = MakeNoteTemplates();
    // A miss raises both counters, so the hits are judged minus misses; -1 stands for a report
    // without a note.
    built.processor->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) {
        ++tally.judged;
        if (data.miss) ++tally.misses;
        tally.any = true;
        tally.last = data;
        tally.lastLane = data.note ? data.note->GetRhythmClipData().m_TrackID : -1;
    });
    // The flag is set at once, while the scene stays up for the length of the wait.
    built.director->onSongEnd.Connect([this] {
        ended = true;
        StartRoutine(ReturnToHouse(StayAfterSongSeconds));
    });
}

void RhythmSceneStandIn::Start() {
    GameAudioController* audio = GameAudioController::Instance.Get();
    music = audio ? audio->mainSource : nullptr;
    if (!music) music = gameObject().AddComponent<AudioSource>();
    // The flag is saved before it is changed, for OnDestroy to put back. Whatever the shared
    // source was playing is stopped, and looping goes off so that the song can come to an end.
    musicLooped = music->loop;
    music->Stop();
    music->loop = false;
    built.director->SetAudioSource(music);

    RhythmChartLoader::NoteTemplates kinds;
    // The loader receives pointers into the templates map, which is therefore filled in Awake and
    // left alone afterwards.
    for (const auto& [kind, prefab] : templates) kinds.emplace(kind, &prefab);
    song = RhythmChartLoader::Load(TextResources::DataDirectory() / "rhythm" / (std::string(ChartId) + ".json"), kinds);
    // Without a chart no song ever starts, so no end signal would come to leave the scene; the
    // wait is started here instead and the ended flag stays false.
    if (!song) {
        StartRoutine(ReturnToHouse(StayAfterSongSeconds));
        return;
    }
    built.director->PlaySong(song.get());
}

void RhythmSceneStandIn::OnDestroy() {
    // A source added in Start goes with this object and needs no restoring; only the shared one
    // does.
    if (music && GameAudioController::Instance && music == GameAudioController::Instance->mainSource) {
        music->Stop();
        music->loop = musicLooped;
    }
    Toolbox::Clear();
    instance.Reset();
}

// A coroutine: the caller goes on at once, and the scene change follows after the wait.
Routine RhythmSceneStandIn::ReturnToHouse(float seconds) {
    co_await Seconds(seconds);
    GameLoadingScreen::LoadNewScene(SceneEnums::Main);
}
