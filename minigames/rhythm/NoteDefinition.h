#pragma once
#include <string>

#include "engine/Prefab.h"
#include "minigames/rhythm/ClipDurationType.h"

struct TimelineClip;

// One note kind: the template of its object (which carries a Note) and how its clips take their
// length from the tempo.
class NoteDefinition {
public:
    std::string name;
    const Prefab* m_NotePrefab = nullptr;  // owned by the scene that plays the song
    ClipDurationType m_ClipDuration = ClipDurationType::Free;
    float m_ScaledCrochetValue = 1.2f;

    const Prefab* NotePrefab() const { return m_NotePrefab; }
    ClipDurationType ClipDuration() const { return m_ClipDuration; }
    // Sets the clip's duration from the tempo by ClipDuration (Free leaves it). bpm > 0.
    void SetClipDuration(TimelineClip& clip, float bpm) const;
};
