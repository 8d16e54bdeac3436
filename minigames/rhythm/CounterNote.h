#pragma once
#include "minigames/rhythm/Note.h"

// A note hit by a count of taps (its clip's IntParameter, at least 1); judged perfect at the last tap,
// by the taps left over when its clip ends.
class CounterNote : public Note {
public:
    int StartCounter() const { return m_StartCounter; }
    int Counter() const { return m_Counter; }
    void SetCounter(int value) { m_Counter = value; }

    void Initialize(const RhythmClipData& data) override;
    void DeactivateNote() override;
    void OnTriggerInput(const InputEventData& input) override;

protected:
    void HybridUpdate(double timeFromStart, double timeFromEnd) override;

private:
    int m_StartCounter = 1;
    int m_Counter = 1;
};
