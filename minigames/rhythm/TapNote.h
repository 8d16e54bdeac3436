#pragma once
#include "minigames/rhythm/Note.h"

// A note hit by one tap; due at its clip's middle (0 % there, 100 % at its start and end).
class TapNote : public Note {
public:
    void DeactivateNote() override;
    void OnTriggerInput(const InputEventData& input) override;

protected:
    void HybridUpdate(double timeFromStart, double timeFromEnd) override;
    // Hides the note and reports the input judged against the clip's middle.
    void JudgeAgainstMiddle(const InputEventData& input);
};
