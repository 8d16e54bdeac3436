#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "petcare/PetCareAction.h"

// The drums in the recreation room: the way into the rhythm game's scene.
class RhythmGameNeed : public PetCareAction {
public:
    Ref<GameObject> petHolder;
    Ref<Button> playGameBtn;
    Ref<VirtualCamera> rhythmCam;

    static constexpr int CameraPriority = 11;
    // The shine runs from ShineStart to ShinePeak and rests at ShineRest.
    static constexpr float ShineStart = -0.2f;
    static constexpr float ShinePeak = 0.55f;
    static constexpr float ShineRest = -0.4f;

    PetCareActionType ActionType() const override { return PetCareActionType::Rhythm; }
    void OnSystemStart() override;
    void OnActionStarted() override;
    bool CanDoAction() override;
    void ShineObject() override;
    void ResetShine() override;

protected:
    // The play button shows only in the recreation room.
    void Update() override;

private:
    void WriteShine(float amount);
};
