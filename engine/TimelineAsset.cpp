/*
 * Finds the latest end over unsorted tracks; audio tracks without a clip are skipped, and an empty
 * timeline gives 0.
 */
#include "engine/TimelineAsset.h"

#include <algorithm>

double TimelineAsset::ContentEnd() const {
    double end = 0.0;
    for (const TimelineAudioTrack& audio : audioTracks)
        if (audio.clip) end = std::max(end, audio.clipStart + static_cast<double>(audio.clip->length));
    for (const auto& track : tracks)
        for (const TimelineClip& clip : track->clips) end = std::max(end, clip.end());
    return end;
}
