#pragma once
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Vector2.h"

class AudioSource;
class BeatscrollAsset;
class RhythmProcessor;
class TimelineDirector;
class TimelineTrack;
class TimelineTrackMixer;
class TrackObject;

// Plays one song at a time on the timeline director of its object: sets the tempo and note speed,
// binds the song's audio tracks to its audio sources, announces the song's start and end, and holds
// the lanes. The timeline's time is the music source's playhead; the audio delay
// (latencyCompensation) is one constant offset between that clock and the notes' time. Seconds.
// Main thread only.
class RhythmDirector : public Component {
public:
    static constexpr std::string_view ToolboxName = "RhythmDirector";

    Signal<> onSongPlay, onSongEnd;

    RhythmProcessor* rhythmProcessor = nullptr;
    Vector2 spawnTimeRange{9.0f, 3.0f};  // x before a clip's start, y after its end
    bool scaleNoteSpeedToBpm = false;
    bool playOnStart = false;
    float bpm = 120.0f;
    float noteSpeed = 2.0f;
    float latencyCompensation = 0.0f;  // seconds the heard music lags its clock
    // Each frame runs only the clips near the time (sorted by start) rather than every clip.
    bool windowedMixers = true;
    std::vector<AudioSource*> audioSources{nullptr};
    std::vector<TrackObject*> trackObjects;  // element i is the lane of rhythm tracks with ID i

    TimelineDirector* GetTimelineDirector() const { return timeline; }
    RhythmProcessor* GetRhythmProcessor() const { return rhythmProcessor; }
    // spawnTimeRange, its lead cut to the time a note takes down the longest lane: a note spawns on
    // the board, never beyond its far end.
    Vector2 SpawnTimeRange() const;
    bool IsPlaying() const { return isPlaying; }
    bool IsPaused() const { return paused; }
    float Bpm() const { return bpm; }
    float NoteSpeed() const { return realNoteSpeed; }
    double AudioDelay() const { return static_cast<double>(latencyCompensation); }
    double DspSongStartTime() const { return dspSongStartTime; }
    const std::vector<TrackObject*>& TrackObjects() const { return trackObjects; }
    // The lane's index in trackObjects, -1 when it is not one of them.
    int LaneIndex(const TrackObject* lane) const;
    BeatscrollAsset* SongTimelineAsset() const;
    double Crochet() const { return 60.0 / static_cast<double>(bpm); }
    double HalfCrochet() const { return 30.0 / static_cast<double>(bpm); }
    double QuarterCrochet() const { return 15.0 / static_cast<double>(bpm); }
    // The timeline's time: the notes' time.
    double TimelineTime() const;
    int AudioTracksCount() const { return audioTracksCount; }

    void PlaySong(BeatscrollAsset* song);
    // Ends the current song; nothing while none plays.
    void EndSong();
    void Pause();
    void UnPause();
    void RefreshBpm();
    // A tempo of 0 or below is refused (charts refuse it at load).
    void SetBpm(float newBpm);
    virtual void SetupTrackBindings();
    void SetUpAudioTrackBinding(std::size_t audioTrack);
    // The game's music source plays the song (and times it).
    void SetAudioSource(AudioSource* source);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<TimelineTrackMixer> CreateTrackMixer(TimelineTrack& track);
    void HandleSongEnded();

    TimelineDirector* timeline = nullptr;
    BeatscrollAsset* songTimelineAsset = nullptr;
    bool isPlaying = false;
    bool ending = false;
    bool paused = false;
    float realNoteSpeed = 2.0f;
    double pausedAtDsp = 0.0;
    double dspSongStartTime = 0.0;
    int audioTracksCount = 0;
};
