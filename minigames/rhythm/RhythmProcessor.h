#pragma once
#include <unordered_set>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "minigames/rhythm/InputEventData.h"
#include "minigames/rhythm/NoteTriggerEventData.h"

class Note;
class NoteDefinition;
class RhythmClip;
class RhythmDirector;

// The note factory and event hub: makes notes from the pool, relays every note's events to the
// scoring and effect listeners, and gives each lane input to the lane's current note only.
class RhythmProcessor : public Component {
public:
    Signal<InputEventData&> OnTriggerInputEvent;
    Signal<NoteTriggerEventData&> OnNoteTriggerEvent;
    Signal<Note*> OnNoteInitializeEvent, OnNoteResetEvent, OnNoteActivateEvent, OnNoteDeactivateEvent;

    RhythmDirector* m_RhythmDirector = nullptr;  // taken from this object when not set
    RhythmDirector* GetRhythmDirector() const { return m_RhythmDirector; }

    // An initialised, shown note for the clip from the pool; null when the template makes no Note.
    Note* CreateNewNote(const NoteDefinition& definition, RhythmClip& clip);
    // Back to the pool (destroyed when there is none); nothing for a missing note.
    static void DestroyNote(Note* note);
    virtual void TriggerInput(InputEventData& input);

protected:
    void Awake() override;

private:
    void RegisterToNoteEvents(Note& note);

    std::unordered_set<const Note*> m_PooledNotes;  // every note subscribed to, once
};
