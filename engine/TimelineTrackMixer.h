#pragma once
#include <cstddef>

// What a timeline director runs for one clip track while it plays; made at each graph build and
// destroyed at the next build or with the director.
class TimelineTrackMixer {
public:
    virtual ~TimelineTrackMixer() = default;
    // Once per frame the timeline plays, with its time in seconds.
    virtual void ProcessFrame(double time) = 0;
    // The time entered clip `clip` (an index into the track's clips) while playing.
    virtual void ClipPlay(std::size_t /*clip*/) {}
    // The time left it, or the timeline stopped inside it; reachedEnd when the time is at or past its end.
    virtual void ClipPause(std::size_t /*clip*/, bool /*reachedEnd*/) {}
};
