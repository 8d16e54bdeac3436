#pragma once
#include "engine/TimelineAsset.h"
#include "minigames/rhythm/RhythmClipData.h"
#include "minigames/rhythm/RhythmClipParameters.h"

class NoteDefinition;

// The asset of one rhythm clip: one note. Its data is filled when its track's mixer is built.
class RhythmClip : public TimelineClipAsset {
public:
    const NoteDefinition* m_NoteDefinition = nullptr;
    RhythmClipParameters m_ClipParameters;
    RhythmClipData m_RhythmClipData;

    const NoteDefinition* GetNoteDefinition() const { return m_NoteDefinition; }
    const RhythmClipParameters& ClipParameters() const { return m_ClipParameters; }
};
