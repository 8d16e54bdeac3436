#pragma once
#include "engine/Button.h"
#include "engine/VirtualCamera.h"
#include "petcare/PetCareAction.h"

// The games console in the recreation room: the way into the fruit slicing scene.
class PlayFruitGame : public PetCareAction {
public:
    Ref<Button> playGameBtn;
    Ref<VirtualCamera> gameCam;

    static constexpr int CameraPriority = 11;
    // The shine's rest value and its peak.
    static constexpr float ShineRest = -0.2f;
    static constexpr float ShinePeak = 0.55f;

    PetCareActionType ActionType() const override { return PetCareActionType::Game; }
    void OnSystemStart() override;
    bool CanDoAction() override;
    void OnActionStarted() override;
    void ShineObject() override;
    void ResetShine() override;

protected:
    // The play button shows only in the recreation room.
    void Update() override;

private:
    void WriteShine(float amount);
};
