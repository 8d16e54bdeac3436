#pragma once
#include "minigames/rhythm/RhythmClipParameters.h"

class RhythmClip;
class RhythmDirector;
class TrackObject;

// The run-time data of one clip, copied whole into each note it spawns. Seconds on the timeline.
struct RhythmClipData {
    RhythmDirector* m_RhythmDirector = nullptr;
    int m_TrackID = 0;
    double m_ClipStart = 0.0;
    double m_RealDuration = 0.0;
    RhythmClipParameters m_ClipParameters;
    RhythmClip* m_RhythmClip = nullptr;

    RhythmClipData() = default;
    // The parameters come from the clip.
    RhythmClipData(RhythmClip* clip, RhythmDirector* director, int trackId, double start, double duration);

    RhythmDirector* Director() const { return m_RhythmDirector; }
    int TrackID() const { return m_TrackID; }
    double ClipStart() const { return m_ClipStart; }
    double RealDuration() const { return m_RealDuration; }
    double ClipEnd() const { return m_ClipStart + m_RealDuration; }
    const RhythmClipParameters& ClipParameters() const { return m_ClipParameters; }
    RhythmClip* GetRhythmClip() const { return m_RhythmClip; }
    // The director's lane of this clip; null without a director or outside its lanes.
    TrackObject* GetTrackObject() const;
};
