#pragma once
#include "petcare/PetCareAction.h"

// Stroking the pet. Until the petting game exists a stroke is done the moment it starts, and it is
// what completes the petting tutorial.
class PetPetting : public PetCareAction {
public:
    PetCareActionType ActionType() const override { return PetCareActionType::Stroke; }
    void OnActionStarted() override;
};
