#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/TimelineAsset.h"
#include "engine/TimelineTrackMixer.h"

// Plays a timeline asset. Its time comes from a time source: the real clock
// (Time::realtimeSinceStartupAsDouble), or an audio source's playhead once that source plays its
// track's clip, so the time is exact at any frame rate and after a stall. Bound audio sources start
// their track's clip when the time reaches its start. Each frame it plays, the director raises clip
// enter and exit on the tracks' mixers and then calls each mixer once with the time; at the asset's
// duration it stops and raises `stopped`. Main thread only.
class TimelineDirector : public Component {
public:
    using MixerFactory = std::function<std::unique_ptr<TimelineTrackMixer>(TimelineTrack& track)>;

    ~TimelineDirector() override;

    Signal<> stopped;

    TimelineAsset* asset() const { return playableAsset; }
    // A new asset: bindings and the graph are cleared (the mixers destroyed); the time returns to 0.
    void SetAsset(TimelineAsset* value);
    // The source whose playhead is the time while it plays its clip; null for the real clock.
    void SetTimeSource(AudioSource* source);
    AudioSource* TimeSource() const { return timeSource.Get(); }
    // The audio source that plays audio track `index` (null unbinds it).
    void SetAudioBinding(std::size_t index, AudioSource* source);
    AudioSource* AudioBinding(std::size_t index) const;
    // Seconds the timeline runs behind its audio (output latency): notes are due that much later on
    // the audio clock.
    void SetAudioLatency(double seconds) { latency = seconds; }
    void SetMixerFactory(MixerFactory factory) { mixerFactory = std::move(factory); }

    // Destroys the mixers and makes one per clip track of the asset.
    void RebuildGraph();
    void Play();
    // Stops playing (clips inside the time are exited, bound audio stops) and raises `stopped`;
    // nothing when not playing.
    void Stop();
    // Timeline seconds; moves bound audio with it.
    void SetTime(double seconds);
    double time() const { return audioTime - latency; }
    // 0 holds the time where it is; 1 plays.
    void SetRootSpeed(double speed);
    double RootSpeed() const { return rootSpeed; }
    bool isPlaying() const { return playing; }
    std::size_t MixerCount() const { return mixers.size(); }

protected:
    void Update() override;

private:
    struct TrackState {
        TimelineTrack* track = nullptr;
        std::unique_ptr<TimelineTrackMixer> mixer;
        std::vector<std::size_t> byStart;  // clip indices sorted by start
        std::size_t next = 0;              // first in byStart not yet entered
        std::vector<std::size_t> inside;   // clips the time is in, in entering order
    };
    struct Binding {
        Ref<AudioSource> source;
        bool started = false;
    };

    // The clock or the time source moves the audio time on.
    void AdvanceTime();
    void StartDueAudio();
    void EnterAndExitClips(double now);
    void ExitAllClips(double now);
    void ResetClipCursors();

    TimelineAsset* playableAsset = nullptr;
    Ref<AudioSource> timeSource;
    std::vector<Binding> bindings;
    std::vector<TrackState> mixers;
    MixerFactory mixerFactory;
    double audioTime = 0.0;  // seconds on the audio clock: the timeline's time plus the latency
    double latency = 0.0;
    double rootSpeed = 1.0;
    double lastClock = 0.0;
    bool playing = false;
};
