#pragma once
#include "petcare/PetCareAction.h"

// The games console in the recreation room: the way into the fruit slicing scene.
class PlayFruitGame : public PetCareAction {
public:
    PetCareActionType ActionType() const override { return PetCareActionType::Game; }
    void OnActionStarted() override;
};
