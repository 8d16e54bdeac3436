#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "minigames/rhythm/NoteTriggerEventData.h"
#include "minigames/rhythm/RhythmSceneBuilder.h"

class AudioSource;
class BeatscrollAsset;

// The rhythm scene until its screen exists: builds the engine, plays the Easy chart at once on the
// game's music source and returns to the house 2 s after the song's end (at once, 2 s after loading,
// when the chart is refused). Keeps a tally of the judgements for the script checks. Clears the
// rhythm registry when the scene goes.
class RhythmSceneStandIn : public Component {
public:
    static constexpr float StayAfterSongSeconds = 2.0f;
    static constexpr const char* ChartId = "easy";
    static inline Ref<RhythmSceneStandIn> instance;

    RhythmSceneStandIn();
    ~RhythmSceneStandIn() override;

    struct Tally {
        int judged = 0;  // reports, misses included
        int misses = 0;
        bool any = false;
        NoteTriggerEventData last;
        int lastLane = -1;
    };

    const RhythmSceneBuilder::Engine& Built() const { return built; }
    const Tally& Judgements() const { return tally; }
    const BeatscrollAsset* Song() const { return song.get(); }
    AudioSource* Music() const { return music; }
    bool SongEnded() const { return ended; }
    // Note kind -> its template, built from the asset manifest's "Rhythm/<Kind>Note" addresses.
    static std::map<std::string, Prefab, std::less<>> MakeNoteTemplates();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine ReturnToHouse(float seconds);

    RhythmSceneBuilder::Engine built;
    std::map<std::string, Prefab, std::less<>> templates;
    std::unique_ptr<BeatscrollAsset> song;
    AudioSource* music = nullptr;
    bool musicLooped = false;
    bool ended = false;
    Tally tally;
};
