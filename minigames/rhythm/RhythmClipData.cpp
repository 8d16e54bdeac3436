/*
 * Builds a clip's run-time data from its asset and looks up its lane through the director.
 */
#include "minigames/rhythm/RhythmClipData.h"

#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmDirector.h"

RhythmClipData::RhythmClipData(RhythmClip* clip, ::RhythmDirector* director, int trackId, double start, double duration)
    : m_RhythmDirector(director), m_TrackID(trackId), m_ClipStart(start), m_RealDuration(duration),
      m_ClipParameters(clip ? clip->m_ClipParameters : RhythmClipParameters{}), m_RhythmClip(clip) {}

TrackObject* RhythmClipData::GetTrackObject() const {
    if (!m_RhythmDirector || m_TrackID < 0) return nullptr;
    // The lane is looked up anew at each call, so changes to the director's list show up; an ID
    // past its end gives null.
    const auto& lanes = m_RhythmDirector->TrackObjects();
    return static_cast<std::size_t>(m_TrackID) < lanes.size() ? lanes[static_cast<std::size_t>(m_TrackID)] : nullptr;
}
