/*
 * Moves one audio-clock position forward and drives bound audio sources and track mixers from it.
 * Update fixes the order: advance the time, start due audio, exit and enter clips, let the mixers
 * process the frame, then stop at the duration. Audio is compared with audioTime, while clips and
 * mixers use time(), which is audioTime less the latency. Each track keeps a cursor over its clips
 * sorted by start plus a list of those now inside, so a normal frame looks only at clips near the
 * current time. The asset is held by raw pointer and must outlive its use here.
 */
#include "engine/TimelineDirector.h"

#include <algorithm>

#include "engine/Time.h"

TimelineDirector::~TimelineDirector() = default;

void TimelineDirector::SetAsset(TimelineAsset* value) {
    // Must come before the clearing below: Stop still needs the old mixers to exit their clips and
    // the old bindings to silence their sources.
    if (playing) Stop();
    mixers.clear();
    bindings.clear();
    playableAsset = value;
    // time() subtracts the latency, so this value puts the timeline at exactly 0.
    audioTime = latency;
}

void TimelineDirector::SetTimeSource(AudioSource* source) { timeSource = source; }

void TimelineDirector::SetAudioBinding(std::size_t index, AudioSource* source) {
    if (bindings.size() <= index) bindings.resize(index + 1);
    // A new binding counts as not started, so StartDueAudio can start it even in the middle of its
    // clip.
    bindings[index] = Binding{source, false};
}

AudioSource* TimelineDirector::AudioBinding(std::size_t index) const {
    return index < bindings.size() ? bindings[index].source.Get() : nullptr;
}

// Clips are indexed here once, so a track whose clip list or start times change needs another
// rebuild. Old mixers are destroyed without a ClipPause. With no factory, or one that returns
// null, the track keeps an empty mixer and the calls to it are skipped.
void TimelineDirector::RebuildGraph() {
    mixers.clear();
    if (!playableAsset) return;
    mixers.reserve(playableAsset->tracks.size());
    for (const auto& track : playableAsset->tracks) {
        TrackState state;
        state.track = track.get();
        if (mixerFactory) state.mixer = mixerFactory(*track);
        state.byStart.resize(track->clips.size());
        for (std::size_t i = 0; i < state.byStart.size(); ++i) state.byStart[i] = i;
        // Sorts indices and not clips, because mixers are told a clip's stored index. The stable
        // sort lets clips with equal starts enter in stored order.
        std::stable_sort(state.byStart.begin(), state.byStart.end(), [&](std::size_t a, std::size_t b) {
            return track->clips[a].start < track->clips[b].start;
        });
        state.inside.reserve(track->clips.size());
        mixers.push_back(std::move(state));
    }
    ResetClipCursors();
}

void TimelineDirector::Play() {
    if (!playableAsset) return;
    if (mixers.empty() && !playableAsset->tracks.empty()) RebuildGraph();
    playing = true;
    // Drops the real time that passed while stopped. Stop leaves audioTime alone, so playing goes
    // on from where it was.
    lastClock = Time::realtimeSinceStartupAsDouble();
    StartDueAudio();
}

void TimelineDirector::Stop() {
    if (!playing) return;
    // Cleared first, so a mixer or listener that calls Stop again from a callback returns at once.
    playing = false;
    ExitAllClips(time());
    for (Binding& binding : bindings) {
        // Only sources this director started are stopped; a bound source that was still waiting
        // for its clip is left alone.
        if (AudioSource* source = binding.source.Get(); source && binding.started) source->Stop();
        binding.started = false;
    }
    stopped.Raise();
}

// Clips are not entered or exited here; the next Update does that by comparing the new time with
// its cursors.
void TimelineDirector::SetTime(double seconds) {
    audioTime = seconds + latency;
    // Without this, the real time since the last update would be added on top of the new position.
    lastClock = Time::realtimeSinceStartupAsDouble();
    if (!playableAsset) return;
    for (std::size_t i = 0; i < bindings.size() && i < playableAsset->audioTracks.size(); ++i) {
        Binding& binding = bindings[i];
        AudioSource* source = binding.source.Get();
        if (!source || !binding.started) continue;
        const double into = audioTime - playableAsset->audioTracks[i].clipStart;
        if (into < 0.0) {
            source->Stop();
            // The time is now before the clip, so clearing the flag lets the clip start again when
            // its start is reached.
            binding.started = false;
        } else {
            source->SetTime(static_cast<float>(into));
        }
    }
    if (playing) StartDueAudio();
}

void TimelineDirector::SetRootSpeed(double speed) {
    // Time already run at the old speed counts at that speed.
    AdvanceTime();
    rootSpeed = speed;
}

void TimelineDirector::Update() {
    if (!playing || !playableAsset) return;
    AdvanceTime();
    StartDueAudio();
    const double now = time();
    EnterAndExitClips(now);
    for (TrackState& state : mixers)
        if (state.mixer) state.mixer->ProcessFrame(now);
    // Checked last, so the mixers still process the frame that reaches the end before their clips
    // are exited.
    if (now >= playableAsset->duration) Stop();
}

void TimelineDirector::AdvanceTime() {
    const double clock = Time::realtimeSinceStartupAsDouble();
    const double elapsed = clock - lastClock;
    // Updated even when the time is not advancing. After 10 s at speed 0, going back to speed 1
    // therefore adds none of those 10 s.
    lastClock = clock;
    if (!playing || rootSpeed <= 0.0) return;
    AudioSource* source = timeSource.Get();
    if (source && playableAsset) {
        for (std::size_t i = 0; i < bindings.size() && i < playableAsset->audioTracks.size(); ++i) {
            if (bindings[i].source.Get() != source || !bindings[i].started || !source->isPlayingClip()) continue;
            // The playhead replaces the clock step, so no drift builds up. A clip starting at 2
            // with its playhead at 3.5 gives audioTime 5.5, and with latency 0.1 time() is 5.4.
            // When no started binding of this source is playing its clip, the clock step below
            // applies.
            audioTime = source->timeAsDouble() + playableAsset->audioTracks[i].clipStart;
            return;
        }
    }
    audioTime += elapsed * rootSpeed;
}

void TimelineDirector::StartDueAudio() {
    if (!playableAsset) return;
    for (std::size_t i = 0; i < bindings.size() && i < playableAsset->audioTracks.size(); ++i) {
        Binding& binding = bindings[i];
        const TimelineAudioTrack& track = playableAsset->audioTracks[i];
        AudioSource* source = binding.source.Get();
        // The started flag stays set after a clip has run out, which keeps it from being started
        // again on later frames.
        if (!source || binding.started || !track.clip || audioTime < track.clipStart) continue;
        if (audioTime >= track.clipStart + static_cast<double>(track.clip->length)) continue;
        source->SetClip(track.clip);
        source->Play();
        // Makes up for a late start: at audioTime 5, a clip that starts at 2 begins 3 s in.
        source->SetTime(static_cast<float>(audioTime - track.clipStart));
        binding.started = true;
    }
}

void TimelineDirector::EnterAndExitClips(double now) {
    for (TrackState& state : mixers) {
        const std::vector<TimelineClip>& clips = state.track->clips;
        // The last clip taken from the cursor now starts in the future, so the time was moved back
        // past it. Take clips 0 to 10 and 5 to 6, both inside at 5.5: a jump to 2 pauses both with
        // reachedEnd false, resets the cursor and plays the first again below.
        const bool movedBack = state.next > 0 && clips[state.byStart[state.next - 1]].start > now;
        if (movedBack) {
            for (std::size_t index : state.inside)
                if (state.mixer) state.mixer->ClipPause(index, false);
            state.inside.clear();
            state.next = 0;
        }
        // Exits first, in entering order, so a lane sees its earlier clip leave before the next enters.
        std::size_t kept = 0;
        for (std::size_t index : state.inside) {
            const TimelineClip& clip = clips[index];
            if (now >= clip.end() || now < clip.start) {
                if (state.mixer) state.mixer->ClipPause(index, now >= clip.end());
            } else {
                // Packs the remaining clips to the front in place, keeping their entering order.
                state.inside[kept++] = index;
            }
        }
        state.inside.resize(kept);
        while (state.next < state.byStart.size() && clips[state.byStart[state.next]].start <= now) {
            const std::size_t index = state.byStart[state.next++];
            // A clip the time jumped over completely moves the cursor on but gets neither ClipPlay
            // nor ClipPause.
            if (now < clips[index].end()) {
                state.inside.push_back(index);
                if (state.mixer) state.mixer->ClipPlay(index);
            }
        }
    }
}

void TimelineDirector::ExitAllClips(double now) {
    for (TrackState& state : mixers) {
        for (std::size_t index : state.inside)
            if (state.mixer) state.mixer->ClipPause(index, now >= state.track->clips[index].end());
        state.inside.clear();
    }
    ResetClipCursors();
}

void TimelineDirector::ResetClipCursors() {
    for (TrackState& state : mixers) {
        state.inside.clear();
        state.next = 0;
    }
}
