#pragma once
#include "engine/Object.h"
#include "minigames/rhythm/Note.h"

class Label;

// A note hit by a count of taps (its clip's IntParameter, at least 1); judged perfect at the last tap,
// by the taps left over when its clip ends. Its label shows the taps still to come, on the interface
// over the note as the main camera sees it, while the note shows.
class CounterNote : public Note {
public:
    // On a full-screen interface rectangle, anchored at its centre; the note's own.
    Ref<Label> m_CounterText;

    int StartCounter() const { return m_StartCounter; }
    int Counter() const { return m_Counter; }
    // Stores the count and shows it as a decimal number.
    void SetCounter(int value);

    void Initialize(const RhythmClipData& data) override;
    void DeactivateNote() override;
    void OnTriggerInput(const InputEventData& input) override;

protected:
    void HybridUpdate(double timeFromStart, double timeFromEnd) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    int m_StartCounter = 1;
    int m_Counter = 1;
};
