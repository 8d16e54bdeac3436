/*
 * Gathers the rhythm clips of a song into one sorted list per track, built at the first call of
 * RhythmClips. The lists hold pointers into the tracks' own clips, so those must not be added to
 * or removed afterwards.
 */
#include "minigames/rhythm/BeatscrollAsset.h"

#include <algorithm>

#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmTrack.h"

std::vector<const TimelineClip*> BeatscrollAsset::GetClipsInTrack(const RhythmTrack& track) {
    std::vector<const TimelineClip*> clips;
    for (const TimelineClip& clip : track.clips)
        if (dynamic_cast<const RhythmClip*>(clip.asset.get())) clips.push_back(&clip);
    // Stable, so clips with equal starts keep their track order.
    std::stable_sort(clips.begin(), clips.end(), [](const TimelineClip* a, const TimelineClip* b) { return a->start < b->start; });
    return clips;
}

const std::vector<std::vector<const TimelineClip*>>& BeatscrollAsset::RhythmClips() const {
    // A flag, because an empty list is also a valid result.
    if (!beatsBuilt) {
        for (const auto& track : tracks)
            if (const auto* rhythm = dynamic_cast<const RhythmTrack*>(track.get())) m_Beats.push_back(GetClipsInTrack(*rhythm));
        beatsBuilt = true;
    }
    return m_Beats;
}

std::size_t BeatscrollAsset::RhythmClipCount() const {
    std::size_t count = 0;
    for (const auto& list : RhythmClips()) count += list.size();
    return count;
}
