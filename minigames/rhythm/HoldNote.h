#pragma once
#include "minigames/rhythm/Note.h"

// A note pressed half a beat after its clip starts and released half a beat before it ends; judged by
// the signed mean of the two offsets, so an early press and an equally late release cancel.
class HoldNote : public Note {
public:
    Transform* m_StartNote = nullptr;  // the press marker
    Transform* m_EndNote = nullptr;    // the release marker
    bool m_AutoPerfectRelease = false;
    bool m_RemoveNoteIfMissed = true;

    bool Holding() const { return m_Holding; }

    void Initialize(const RhythmClipData& data) override;
    void DeactivateNote() override;
    void OnTriggerInput(const InputEventData& input) override;

protected:
    void HybridUpdate(double timeFromStart, double timeFromEnd) override;

private:
    bool m_Holding = false;
    double m_StartHoldTimeOffset = 0.0;
    InputEventData m_AutoRelease{0, 1};
};
