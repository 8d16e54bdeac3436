#pragma once
#include "engine/Object.h"
#include "engine/Vector2.h"

class Note;
class NoteDefinition;
class RhythmClip;
class RhythmProcessor;

// What the timeline runs for one rhythm clip: spawns the clip's note while the time is in its spawn
// window, updates it from the clip's timing and removes it outside the window.
class RhythmBehaviour {
public:
    RhythmBehaviour(RhythmClip& clip, RhythmProcessor* processor, bool hasData);
    ~RhythmBehaviour();
    RhythmBehaviour(const RhythmBehaviour&) = delete;
    RhythmBehaviour& operator=(const RhythmBehaviour&) = delete;

    // spawnRange: x seconds before the clip's start, y after its end.
    void MixerProcessFrame(double time, Vector2 spawnRange);
    void OnBehaviourPlay();
    void OnBehaviourPause(bool reachedEnd);
    void SpawnNote();
    void RemoveNote();

    bool IsNoteSpawned() const { return m_IsNoteSpawned; }
    bool MissingDefinition() const { return m_MissingDefinition; }
    Note* SpawnedNote() const { return m_Note.Get(); }
    const RhythmClip& GetRhythmClip() const { return *m_RhythmClip; }

private:
    RhythmClip* m_RhythmClip;
    RhythmProcessor* m_Processor;
    Ref<Note> m_Note;
    bool m_IsNoteSpawned = false;
    bool m_MissingDefinition = false;
};
