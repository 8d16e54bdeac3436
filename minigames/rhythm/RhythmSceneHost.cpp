/*
 * Sets up the whole rhythm scene in Awake and takes down in OnDestroy what reaches beyond it. The
 * engine comes first, then the note templates, the music source, the charts that use those
 * templates, the score services and last the screen, which needs all of them. Two director signals
 * drive the song state: a start clears the tally and stops the music from looping, an end sets the
 * ended flag and gives the loop setting back. Much of the wiring passes addresses of this object's
 * own members, so they must stay in place while the scene lives.
 */
#include "minigames/rhythm/RhythmSceneHost.h"

#include "engine/AssetManifest.h"
#include "engine/AssetTemplate.h"
#include "engine/Assets.h"
#include "engine/AudioClipLibrary.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/TextResources.h"
#include "frontend/GameAudioController.h"
#include "frontend/ScreenParts.h"
#include "minigames/MenuRhythmGame.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/CounterNote.h"
#include "minigames/rhythm/HoldNote.h"
#include "minigames/rhythm/RhythmChartLoader.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmGameManager.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/RhythmScreenBuilder.h"
#include "minigames/rhythm/RhythmStandardInput.h"
#include "minigames/rhythm/SaveManager.h"
#include "minigames/rhythm/ScoreManager.h"
#include "minigames/rhythm/SwipeNote.h"
#include "minigames/rhythm/TapNote.h"
#include "minigames/rhythm/Toolbox.h"
#include "minigames/rhythm/TrackObject.h"

namespace {
// The manifest's look of the kind, then its note component. A counter note's count goes on a label of
// its own in the count layer, when there is one.
template <typename T>
Prefab NoteTemplate(const std::string& kind, const std::string& address, const Ref<GameObject>* countLayer) {
    // The lambda runs when a note is made, not here. It therefore holds the address of the layer's
    // handle rather than the layer itself, which lets the host fill the handle in later; that
    // handle must outlive the template.
    return Prefab{kind, [address, countLayer](GameObject& object) {
                      // The look is built first because the hold note's parts below are looked up
                      // among the children it makes; an address that isn't in the manifest leaves
                      // a bare object with just its note component.
                      if (auto look = Assets::Manifest().Find(address)) look->Build(object);
                      T* note = object.AddComponent<T>();
                      if constexpr (std::is_same_v<T, HoldNote>) {
                          if (GameObject* start = object.FindChild("Start")) note->m_StartNote = &start->GetTransform();
                          if (GameObject* end = object.FindChild("End")) note->m_EndNote = &end->GetTransform();
                          // The line takes part in two ways: its mesh comes with the look, while
                          // the LineRenderer is added here.
                          if (GameObject* line = object.FindChild("Line")) {
                              note->m_LineShape = line->GetComponent<MeshShape>();
                              note->m_LineRenderer = line->AddComponent<LineRenderer>();
                          }
                      }
                      if constexpr (std::is_same_v<T, CounterNote>) {
                          if (GameObject* layer = countLayer ? countLayer->Get() : nullptr) {
                              Label* count = ScreenParts::MakeLabel("Count", layer, {540.0f, 960.0f}, {160.0f, 90.0f}, "", 64.0f);
                              // The label hangs under the count layer and not under the note, so
                              // it doesn't follow the note's visibility by itself and has to start
                              // in the same state.
                              count->gameObject().SetActive(object.activeInHierarchy());
                              note->m_CounterText = count;
                          }
                      }
                  }};
}
}  // namespace

RhythmSceneHost::RhythmSceneHost() = default;
RhythmSceneHost::~RhythmSceneHost() = default;

// The keys are the kind names under which the chart loader is given the templates. Only the
// counter kind gets the layer.
std::map<std::string, Prefab, std::less<>> RhythmSceneHost::MakeNoteTemplates(const Ref<GameObject>* countLayer) {
    std::map<std::string, Prefab, std::less<>> made;
    made.emplace("tap", NoteTemplate<TapNote>("TapNote", "Rhythm/TapNote", nullptr));
    made.emplace("swipe", NoteTemplate<SwipeNote>("SwipeNote", "Rhythm/SwipeNote", nullptr));
    made.emplace("hold", NoteTemplate<HoldNote>("HoldNote", "Rhythm/HoldNote", nullptr));
    made.emplace("counter", NoteTemplate<CounterNote>("CounterNote", "Rhythm/CounterNote", countLayer));
    return made;
}

// Prefers the song the director holds and falls back to the one selected in the manager; null also
// when neither exists yet.
const BeatscrollAsset* RhythmSceneHost::Song() const {
    const BeatscrollAsset* playing = built.director ? built.director->SongTimelineAsset() : nullptr;
    if (playing) return playing;
    return manager ? manager->SelectedSong() : nullptr;
}

void RhythmSceneHost::Awake() {
    instance = this;
    built = RhythmSceneBuilder::Build(RhythmSceneBuilder::LaneCount, &gameObject());
    built.input->useInputTimestamps = true;
    templates = MakeNoteTemplates(&countLayer);
    // Each report counts as judged, and a miss counts in both numbers: three hits and one miss
    // give judged 4, misses 1. A report without a note sets the last lane to -1.
    built.processor->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) {
        ++tally.judged;
        if (data.miss) ++tally.misses;
        tally.any = true;
        tally.last = data;
        tally.lastLane = data.note ? data.note->GetRhythmClipData().m_TrackID : -1;
    });
    // A looping source would start the song over instead of letting it finish, so looping is off
    // from play to end.
    built.director->onSongPlay.Connect([this] {
        ended = false;
        tally = Tally{};
        if (music) music->loop = false;
    });
    built.director->onSongEnd.Connect([this] {
        ended = true;
        if (music) music->loop = musicLooped;
    });

    // The song's music: the game's music source, or a source of its own without one (tests).
    GameAudioController* audio = GameAudioController::Instance.Get();
    music = audio ? audio->mainSource : nullptr;
    if (!music) music = gameObject().AddComponent<AudioSource>();
    // Read before a song can change the flag, since this is the value put back at the song's end
    // and when the scene goes.
    musicLooped = music->loop;
    built.director->SetAudioSource(music);

    RhythmChartLoader::NoteTemplates kinds;
    // The loader gets the addresses of the map's entries. Map entries don't move, but the
    // templates must not be removed or rebuilt while the songs are in use.
    for (const auto& [kind, prefab] : templates) kinds.emplace(kind, &prefab);
    // A chart that fails to load still adds a null to both lists, so that index 0, 1 and 2 keep
    // meaning easy, medium and hard.
    for (const char* id : ChartIds) {
        songs.push_back(RhythmChartLoader::Load(TextResources::DataDirectory() / "rhythm" / (std::string(id) + ".json"), kinds));
        songList.push_back(songs.back().get());
    }
    // The front end renders a song's music only while it is wanted: from here to the scene's end.
    for (const BeatscrollAsset* song : songList) {
        // Slots without a song or without music have nothing to ask for. The names are kept so
        // that each Want is matched by one Unwant in OnDestroy.
        if (!song || !song->m_AudioClip) continue;
        wantedClips.push_back(song->m_AudioClip->name);
        AudioClipLibrary::Want(wantedClips.back());
    }

    // The score settings must have their pop-ups before the score manager is given them; both are
    // members, as the rows point into the pops.
    RhythmScreenBuilder::AttachPops(settings, pops);
    GameObject* services = GameObject::Create("RhythmServices", &gameObject());
    scores = services->AddComponent<Scoring::ScoreManager>();
    scores->m_RhythmDirector = built.director;
    scores->m_ScoreSettings = &settings;
    manager = services->AddComponent<RhythmGameManager>();
    manager->songs = songList;
    manager->rhythmDirector = built.director;
    highScores = services->AddComponent<Scoring::SaveManager>();
    highScores->m_LoadOnStart = true;
    highScores->m_SaveOnNewHighScore = true;
    highScores->m_RhythmDirector = built.director;
    highScores->m_ScoreManager = scores;
    highScores->m_Songs = &songList;

    // Comes after the manager has its songs, whose names go on the choice buttons, and it sets the
    // gameplay panel tested just below.
    screen = RhythmScreenBuilder::Build(gameObject(), built, *scores, *manager);
    // The counter notes' counts: over the drums, under the rest of the playing screen.
    if (GameObject* gameplay = manager->gameplayPanel) {
        GameObject* layer = ScreenParts::Box("NoteCounts", gameplay);
        layer->GetTransform().SetAsFirstSibling();
        // From here on new counter notes find the layer, because their template reads this handle
        // each time it runs.
        countLayer = layer;
    }
}

void RhythmSceneHost::OnDestroy() {
    // Only the game's shared source is stopped and given its loop flag back; a source added in
    // Awake belongs to this object. The controller is checked again as it may already be gone.
    if (music && GameAudioController::Instance && music == GameAudioController::Instance->mainSource) {
        music->Stop();
        music->loop = musicLooped;
    }
    for (const std::string& clip : wantedClips) AudioClipLibrary::Unwant(clip);
    wantedClips.clear();
    Toolbox::Clear();
    instance.Reset();
}
