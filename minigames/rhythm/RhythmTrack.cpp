/*
 * Hands the timeline clip and tempo to the note definition; without one the clip stays untouched.
 */
#include "minigames/rhythm/RhythmTrack.h"

#include "minigames/rhythm/NoteDefinition.h"
#include "minigames/rhythm/RhythmClip.h"

void RhythmTrack::SetClipDuration(RhythmClip& asset, TimelineClip& clip, float bpm) {
    if (asset.m_NoteDefinition) asset.m_NoteDefinition->SetClipDuration(clip, bpm);
}
