/*
 * Ties one clip's note to the timeline's time. Each processed frame compares the time with the
 * clip's spawn window, creates the note through the processor on entry, updates it inside and
 * gives it back on leaving. The play and pause calls reach only a spawned note. A clip marked as
 * missing its definition stays without a note for good.
 */
#include "minigames/rhythm/RhythmBehaviour.h"

#include "engine/Log.h"
#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/NoteDefinition.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmProcessor.h"

namespace {
void WarnMissing(const NoteDefinition* definition) {
    Log::Warning("The Rhythm Object Definition " + (definition ? definition->name : std::string("None")) +
                 " for this clip is missing, or its prefab is missing or the prefab does note contain a Note component.");
}
}  // namespace

RhythmBehaviour::RhythmBehaviour(RhythmClip& clip, RhythmProcessor* processor, bool hasData)
    : m_RhythmClip(&clip), m_Processor(processor) {
    const NoteDefinition* definition = clip.m_NoteDefinition;
    if (!definition || !definition->m_NotePrefab || !definition->m_NotePrefab->build) {
        m_MissingDefinition = true;
        WarnMissing(definition);
    }
    // A clip without its lane's data spawns nothing (its track already logged why).
    if (!hasData) m_MissingDefinition = true;
}

RhythmBehaviour::~RhythmBehaviour() { RemoveNote(); }

void RhythmBehaviour::MixerProcessFrame(double time, Vector2 spawnRange) {
    if (m_MissingDefinition) return;
    const RhythmClipData& data = m_RhythmClip->m_RhythmClipData;
    const double fromStart = time - data.m_ClipStart;
    const double fromEnd = time - data.ClipEnd();
    // With a clip from 10 to 11 s and a range of (2, 1), the note exists from 8 s up to, but not
    // including, 12 s.
    if (fromStart >= -static_cast<double>(spawnRange.x) && fromEnd < static_cast<double>(spawnRange.y)) {
        if (!m_IsNoteSpawned) SpawnNote();
        // If the note was destroyed elsewhere the flag stays set, so no second one is spawned
        // until the window has been left.
        if (Note* note = m_Note.Get()) note->TimelineUpdate(fromStart, fromEnd);
    } else if (m_IsNoteSpawned) {
        RemoveNote();
    }
}

void RhythmBehaviour::OnBehaviourPlay() {
    if (Note* note = m_Note.Get(); note && m_IsNoteSpawned) note->OnClipStart();
}

void RhythmBehaviour::OnBehaviourPause(bool reachedEnd) {
    // A pause in the middle of the clip does not stop the note; only reaching the end does.
    if (Note* note = m_Note.Get(); note && m_IsNoteSpawned && reachedEnd) note->OnClipStop();
}

void RhythmBehaviour::SpawnNote() {
    if (!m_Processor) return;
    m_Note = m_Processor->CreateNewNote(*m_RhythmClip->m_NoteDefinition, *m_RhythmClip);
    if (!m_Note) {
        // The template made no Note: this clip never spawns.
        m_MissingDefinition = true;
        WarnMissing(m_RhythmClip->m_NoteDefinition);
        return;
    }
    m_IsNoteSpawned = true;
}

void RhythmBehaviour::RemoveNote() {
    // Makes repeated calls harmless, so the destructor can call this whether or not the note was
    // removed before.
    if (!m_IsNoteSpawned) return;
    if (Note* note = m_Note.Get()) RhythmProcessor::DestroyNote(note);
    m_Note.Reset();
    m_IsNoteSpawned = false;
}
