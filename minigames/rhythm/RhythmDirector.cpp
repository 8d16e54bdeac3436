/*
 * Plays a song through the timeline: PlaySong hands over the asset, works out tempo and note
 * speed, binds the audio tracks and starts it, while the factory set in Awake supplies the mixers
 * of rhythm tracks. Awake must have run first, as it finds the timeline; without one, PlaySong and
 * the pause calls do nothing. EndSong is reached both by a direct call and through the timeline's
 * stopped signal. Pausing halts the timeline and the bound sources, and resuming moves the song's
 * start on the audio clock by the time lost.
 */
#include "minigames/rhythm/RhythmDirector.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TimelineDirector.h"
#include "engine/Transform.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/RhythmMixerBehaviour.h"
#include "minigames/rhythm/RhythmTrack.h"
#include "minigames/rhythm/Toolbox.h"
#include "minigames/rhythm/TrackObject.h"

void RhythmDirector::Awake() {
    Toolbox::Set(this, 0);
    timeline = gameObject().GetOrAddComponent<TimelineDirector>();
    timeline->SetMixerFactory([this](TimelineTrack& track) { return CreateTrackMixer(track); });
    timeline->stopped.Connect([this] { HandleSongEnded(); });
    if (!audioSources.empty()) timeline->SetTimeSource(audioSources[0]);
}

void RhythmDirector::Start() {
    if (!playOnStart || !timeline) return;
    if (auto* song = dynamic_cast<BeatscrollAsset*>(timeline->asset())) PlaySong(song);
}

void RhythmDirector::OnDestroy() {
    Toolbox::Remove(this, 0);
    // The factory's lambda holds this object, so it is cleared before the object goes.
    if (timeline) timeline->SetMixerFactory({});
}

BeatscrollAsset* RhythmDirector::SongTimelineAsset() const {
    if (songTimelineAsset) return songTimelineAsset;
    return timeline ? dynamic_cast<BeatscrollAsset*>(timeline->asset()) : nullptr;
}

double RhythmDirector::TimelineTime() const { return timeline ? timeline->time() : 0.0; }

void RhythmDirector::SetAudioSource(AudioSource* source) {
    if (audioSources.empty()) audioSources.push_back(nullptr);
    audioSources[0] = source;
    if (timeline) timeline->SetTimeSource(source);
}

void RhythmDirector::SetBpm(float newBpm) {
    // Written as a negated test so that NaN is refused too.
    if (!(newBpm > 0.0f)) {
        Log::Warning("RhythmDirector: a tempo of " + std::to_string(newBpm) + " is refused");
        return;
    }
    const BeatscrollAsset* song = SongTimelineAsset();
    // The song's own speed is taken, and stored in noteSpeed, unless the song sets
    // OverrideNoteSpeed or there is no song. With scaling on, a speed of 2 at 120 bpm becomes 240.
    const float speed = (!song || song->OverrideNoteSpeed()) ? noteSpeed : song->NoteSpeed();
    bpm = newBpm;
    noteSpeed = speed;
    realNoteSpeed = scaleNoteSpeedToBpm ? speed * bpm : speed;
}

void RhythmDirector::RefreshBpm() {
    if (const BeatscrollAsset* song = SongTimelineAsset()) SetBpm(song->Bpm());
}

void RhythmDirector::SetupTrackBindings() {
    const BeatscrollAsset* song = SongTimelineAsset();
    if (!song) return;
    for (std::size_t i = 0; i < song->audioTracks.size(); ++i) SetUpAudioTrackBinding(i);
}

void RhythmDirector::SetUpAudioTrackBinding(std::size_t audioTrack) {
    // The count doubles as the index of the next unused source: with three tracks and two sources,
    // the third track gets no binding.
    if (!timeline || static_cast<std::size_t>(audioTracksCount) >= audioSources.size()) return;
    timeline->SetAudioBinding(audioTrack, audioSources[static_cast<std::size_t>(audioTracksCount)]);
    ++audioTracksCount;
}

std::unique_ptr<TimelineTrackMixer> RhythmDirector::CreateTrackMixer(TimelineTrack& track) {
    auto* rhythm = dynamic_cast<RhythmTrack*>(&track);
    if (!rhythm) return nullptr;
    return std::make_unique<RhythmMixerBehaviour>(*rhythm, *this, windowedMixers);
}

void RhythmDirector::PlaySong(BeatscrollAsset* song) {
    if (!timeline || !song) return;
    // Listeners hear onSongEnd for the running song before onSongPlay for the new one.
    if (isPlaying) EndSong();
    // Must be set before RefreshBpm, which reads tempo and speed from this asset.
    songTimelineAsset = song;
    timeline->SetAsset(song);
    RefreshBpm();
    audioTracksCount = 0;
    SetupTrackBindings();
    timeline->SetAudioLatency(AudioDelay());
    timeline->RebuildGraph();
    timeline->SetTime(0.0);
    timeline->SetRootSpeed(1.0);
    timeline->Play();
    // The audio-clock notes count from the same instant as the timeline, delay included.
    dspSongStartTime = DspTime::AdaptiveTime() + AudioDelay();
    paused = false;
    isPlaying = true;
    onSongPlay.Raise();
}

void RhythmDirector::EndSong() {
    if (!isPlaying || ending) return;
    // If Stop raises the stopped signal, HandleSongEnded leads back here; the flag makes that
    // inner call return, so onSongEnd is raised once.
    ending = true;
    if (timeline) timeline->Stop();
    audioTracksCount = 0;
    // The song asset is left as it is: the audio delay is applied as an offset at play, never stored.
    if (timeline) timeline->RebuildGraph();
    // The state is settled before onSongEnd is raised, so a listener may start another song
    // without this call overwriting its flags.
    isPlaying = false;
    paused = false;
    ending = false;
    onSongEnd.Raise();
}

void RhythmDirector::HandleSongEnded() { EndSong(); }

void RhythmDirector::Pause() {
    if (!timeline || paused) return;
    pausedAtDsp = DspTime::AdaptiveTime();
    timeline->SetRootSpeed(0.0);
    // The song's sources hold where they are, so the song and the notes stand still together.
    for (int i = 0; i < audioTracksCount; ++i)
        if (AudioSource* source = timeline->AudioBinding(static_cast<std::size_t>(i))) source->Pause();
    paused = true;
}

// Paused at 10.0 and resumed at 14.5 on the audio clock, the song's start moves 4.5 later, so the
// time elapsed since it is unchanged.
void RhythmDirector::UnPause() {
    if (!timeline || !paused) return;
    // The timeline and the song's sources stood still: both go on from where they stopped.
    timeline->SetRootSpeed(1.0);
    for (int i = 0; i < audioTracksCount; ++i)
        if (AudioSource* source = timeline->AudioBinding(static_cast<std::size_t>(i))) source->UnPause();
    // The audio-clock notes skip the paused span as the timeline does.
    dspSongStartTime += DspTime::AdaptiveTime() - pausedAtDsp;
    paused = false;
}

Vector2 RhythmDirector::SpawnTimeRange() const {
    float reach = 0.0f;
    for (const TrackObject* lane : trackObjects)
        if (lane && lane->m_StartPoint && lane->m_EndPoint)
            reach = std::max(reach, Vector3::Distance(lane->m_StartPoint->GetPosition(), lane->m_EndPoint->GetPosition()));
    // With no lane that has both end points, or no positive speed, the set range stands and
    // nothing is divided by zero.
    if (reach <= 0.0f || !(realNoteSpeed > 0.0f)) return spawnTimeRange;
    // A longest lane of 12 units at speed 2 takes 6 seconds, so a lead of 9 is cut to 6.
    return {std::min(spawnTimeRange.x, reach / realNoteSpeed), spawnTimeRange.y};
}

int RhythmDirector::LaneIndex(const TrackObject* lane) const {
    const auto found = std::find(trackObjects.begin(), trackObjects.end(), lane);
    // A null lane gives -1 even if the list holds a null entry.
    return lane && found != trackObjects.end() ? static_cast<int>(found - trackObjects.begin()) : -1;
}
