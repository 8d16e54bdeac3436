#pragma once
#include "petcare/PetCareAction.h"

// A care activity whose own game is not built yet: done the moment it starts, so the house, its
// tutorials and its needs can go through it.
class CareActionStandIn : public PetCareAction {
public:
    PetCareActionType type = PetCareActionType::None;

    PetCareActionType ActionType() const override { return type; }
    void OnActionStarted() override;
};
