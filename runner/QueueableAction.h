#pragma once

// A gesture that came too early and waits to be applied: a jump swiped while the pet was still
// falling runs at the next landing, if that comes soon enough.
class QueueableAction {
public:
    enum class QueueableActionType { JUMP = 0 };

    QueueableActionType Type = QueueableActionType::JUMP;
    // TempData::time when the action was queued, seconds.
    float TimeOfArrival = 0.0f;
};
