#pragma once
#include "engine/TimelineAsset.h"

class RhythmClip;

// A timeline track of rhythm clips: one lane of notes.
class RhythmTrack : public TimelineTrack {
public:
    int m_ID = 0;  // the lane: an index into the director's track objects
    int ID() const { return m_ID; }
    // Passes to the clip's note definition, if it has one.
    virtual void SetClipDuration(RhythmClip& asset, TimelineClip& clip, float bpm);
};
