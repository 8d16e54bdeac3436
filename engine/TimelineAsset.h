#pragma once
#include <memory>
#include <vector>

#include "engine/AudioClip.h"

// What a clip of a timeline track carries; tracks of a game derive their own kinds.
class TimelineClipAsset {
public:
    virtual ~TimelineClipAsset() = default;
};

// One clip of a track: seconds on the timeline.
struct TimelineClip {
    double start = 0.0;
    double duration = 0.0;
    std::shared_ptr<TimelineClipAsset> asset;
    double end() const { return start + duration; }
};

// A track of clips, in stored order (not necessarily sorted). Games derive their track kinds.
class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;
    std::vector<TimelineClip> clips;
};

// A track playing one audio clip from clipStart on the timeline.
struct TimelineAudioTrack {
    double clipStart = 0.0;
    const AudioClip* clip = nullptr;
};

// A timeline: audio tracks and clip tracks in output order, and its length in seconds.
class TimelineAsset {
public:
    virtual ~TimelineAsset() = default;
    std::vector<TimelineAudioTrack> audioTracks;
    std::vector<std::unique_ptr<TimelineTrack>> tracks;
    // Seconds; the director stops when its time reaches it.
    double duration = 0.0;
    // The latest end of any clip or audio clip.
    double ContentEnd() const;
};
