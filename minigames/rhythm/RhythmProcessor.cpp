/*
 * Makes notes from prefabs and carries signals between them and the rest of the game.
 * CreateNewNote takes a clone from the pool, gives it the clip's data, shows it and subscribes to
 * it; from then on the note's signals are raised again on this component's own, so a listener
 * connects here once instead of to single notes. Input runs the other way: TriggerInput tells the
 * listeners, then looks the lane up by its index and passes the input to that lane's current note.
 */
#include "minigames/rhythm/RhythmProcessor.h"

#include "engine/GameObject.h"
#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/NoteDefinition.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/TrackObject.h"

void RhythmProcessor::Awake() {
    if (!m_RhythmDirector) m_RhythmDirector = gameObject().GetComponent<RhythmDirector>();
}

Note* RhythmProcessor::CreateNewNote(const NoteDefinition& definition, RhythmClip& clip) {
    if (!definition.m_NotePrefab) return nullptr;
    // Notes live beside the processor, in its scene.
    GameObject* object = PoolManager::Instantiate(*definition.m_NotePrefab, &gameObject());
    Note* note = object->GetComponent<Note>();
    // A prefab whose clone carries no Note hands the object back at once, so callers must expect
    // null.
    if (!note) {
        PoolManager::Destroy(object, true);
        return nullptr;
    }
    note->Initialize(clip.m_RhythmClipData);
    object->SetActive(true);
    RegisterToNoteEvents(*note);
    return note;
}

void RhythmProcessor::DestroyNote(Note* note) {
    if (!note) return;
    if (PoolManager::HasInstance()) {
        PoolManager::Destroy(&note->gameObject());
    } else {
        GameObject::Destroy(&note->gameObject());
    }
}

void RhythmProcessor::RegisterToNoteEvents(Note& note) {
    // insert reports false for a note met before; connecting a reused note again would raise each
    // of its events twice.
    if (!m_PooledNotes.insert(&note).second) return;
    // The note and this processor live and die with the same scene; the handle guards the order.
    Ref<RhythmProcessor> self(this);
    note.OnNoteTriggerEvent.Connect([self](NoteTriggerEventData& data) {
        if (RhythmProcessor* p = self.Get()) p->OnNoteTriggerEvent.Raise(data);
    });
    note.OnInitialize.Connect([self](Note* n) {
        if (RhythmProcessor* p = self.Get()) p->OnNoteInitializeEvent.Raise(n);
    });
    note.OnReset.Connect([self](Note* n) {
        if (RhythmProcessor* p = self.Get()) p->OnNoteResetEvent.Raise(n);
    });
    note.OnActivate.Connect([self](Note* n) {
        if (RhythmProcessor* p = self.Get()) p->OnNoteActivateEvent.Raise(n);
    });
    note.OnDeactivate.Connect([self](Note* n) {
        if (RhythmProcessor* p = self.Get()) p->OnNoteDeactivateEvent.Raise(n);
    });
}

void RhythmProcessor::TriggerInput(InputEventData& input) {
    OnTriggerInputEvent.Raise(input);
    // Listeners have heard the input by now, even one that fits no lane. With four lanes, trackID
    // 3 goes on and 4 stops at the size check below.
    if (!m_RhythmDirector || input.trackID < 0) return;
    const auto& lanes = m_RhythmDirector->TrackObjects();
    if (static_cast<std::size_t>(input.trackID) >= lanes.size() || !lanes[static_cast<std::size_t>(input.trackID)]) return;
    if (Note* note = lanes[static_cast<std::size_t>(input.trackID)]->CurrentNote()) note->OnTriggerInput(input);
}
