#pragma once
#include "petcare/PetCareAction.h"

// The drums in the recreation room: the way into the rhythm game's scene.
class RhythmGameNeed : public PetCareAction {
public:
    PetCareActionType ActionType() const override { return PetCareActionType::Rhythm; }
    void OnActionStarted() override;
};
