#pragma once
#include "petcare/PetCareAction.h"

// Holds the place of an action whose activity is not in the house yet, so that the array keeps its
// order. It never starts: a need of its type shows its bubble and tapping it does nothing.
class PlaceholderPetCareAction : public PetCareAction {
public:
    PetCareActionType type = PetCareActionType::None;

    PetCareActionType ActionType() const override { return type; }
    bool CanDoAction() override { return false; }
};
