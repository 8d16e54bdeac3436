/*
 * Drives the notes of one rhythm track. The constructor settles each rhythm clip's length and
 * data, gives it a behaviour and sorts the clips by start; ProcessFrame then passes the time and
 * spawn range to the behaviours. In windowed mode a cursor walks the sorted clips as their spawn
 * time comes, and the live list holds those with a spawned note, so a frame does not visit the
 * whole track.
 */
#include "minigames/rhythm/RhythmMixerBehaviour.h"

#include <algorithm>

#include "engine/Log.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmTrack.h"

RhythmMixerBehaviour::RhythmMixerBehaviour(RhythmTrack& track, RhythmDirector& owner, bool windowedFrames)
    : director(owner), windowed(windowedFrames) {
    // The tempo must be current before SetClipDuration below uses it.
    director.RefreshBpm();
    const auto& lanes = director.TrackObjects();
    const bool laneKnown = !lanes.empty() && track.ID() >= 0 && static_cast<std::size_t>(track.ID()) < lanes.size();
    if (!laneKnown) Log::Error("The Rhythm Director is Missing a Track Data for index: " + std::to_string(track.ID()));
    // Indexed like track.clips, with null where a clip's asset is not a RhythmClip.
    behaviours.resize(track.clips.size());
    for (std::size_t i = 0; i < track.clips.size(); ++i) {
        TimelineClip& clip = track.clips[i];
        auto* asset = dynamic_cast<RhythmClip*>(clip.asset.get());
        if (!asset) continue;
        if (laneKnown) {
            // The length first, so the data every note judges by is the length the timeline plays.
            track.SetClipDuration(*asset, clip, director.Bpm());
            asset->m_RhythmClipData = RhythmClipData(asset, &director, track.ID(), clip.start, clip.duration);
        }
        behaviours[i] = std::make_unique<RhythmBehaviour>(*asset, director.GetRhythmProcessor(), laneKnown);
        byStart.push_back(i);
        longest = std::max(longest, asset->m_RhythmClipData.m_RealDuration);
    }
    // A stable sort, so clips with equal starts keep their track order.
    std::stable_sort(byStart.begin(), byStart.end(), [&](std::size_t a, std::size_t b) {
        return track.clips[a].start < track.clips[b].start;
    });
    starts.reserve(byStart.size());
    for (std::size_t index : byStart) starts.push_back(behaviours[index]->GetRhythmClip().m_RhythmClipData.m_ClipStart);
    live.reserve(byStart.size());
    inLive.assign(behaviours.size(), 0);
}

std::size_t RhythmMixerBehaviour::SpawnedCount() const {
    std::size_t count = 0;
    for (const auto& behaviour : behaviours)
        if (behaviour && behaviour->IsNoteSpawned()) ++count;
    return count;
}

void RhythmMixerBehaviour::ProcessFrame(double time) {
    const Vector2 range = director.SpawnTimeRange();
    if (!windowed) {
        for (const auto& behaviour : behaviours)
            if (behaviour) behaviour->MixerProcessFrame(time, range);
        return;
    }
    ProcessWindowed(time, range);
}

void RhythmMixerBehaviour::ProcessWindowed(double time, Vector2 range) {
    if (started && time < lastTime) {
        // Back to the first clip that can be in the window again: one starting no earlier than the
        // window's end minus the longest clip.
        const double earliest = time - static_cast<double>(range.y) - longest;
        cursor = static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(), earliest) - starts.begin());
    }
    started = true;
    lastTime = time;
    // The spawned notes first, in spawning order; those that left the window go.
    std::size_t kept = 0;
    // The list is compacted in place; kept never passes the entry being read, so no unread index
    // is overwritten.
    for (std::size_t index : live) {
        RhythmBehaviour& behaviour = *behaviours[index];
        behaviour.MixerProcessFrame(time, range);
        if (behaviour.IsNoteSpawned()) {
            live[kept++] = index;
        } else {
            inLive[index] = 0;
        }
    }
    live.resize(kept);
    // Then every clip whose spawn time has come.
    const double spawnUntil = time + static_cast<double>(range.x);
    // The cursor passes a clip whether or not it spawns a note, so one that does not is skipped
    // until time runs backwards.
    while (cursor < byStart.size() && starts[cursor] <= spawnUntil) {
        const std::size_t index = byStart[cursor++];
        // After a rewind the cursor meets clips that are still live; they were processed above and
        // must not be listed twice.
        if (inLive[index]) continue;
        RhythmBehaviour& behaviour = *behaviours[index];
        behaviour.MixerProcessFrame(time, range);
        if (behaviour.IsNoteSpawned()) {
            live.push_back(index);
            inLive[index] = 1;
        }
    }
}

void RhythmMixerBehaviour::ClipPlay(std::size_t clip) {
    // The index is that of track.clips, so it may name a clip without a behaviour.
    if (clip < behaviours.size() && behaviours[clip]) behaviours[clip]->OnBehaviourPlay();
}

void RhythmMixerBehaviour::ClipPause(std::size_t clip, bool reachedEnd) {
    if (clip < behaviours.size() && behaviours[clip]) behaviours[clip]->OnBehaviourPause(reachedEnd);
}
