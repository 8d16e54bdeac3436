#pragma once
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Routine.h"
#include "engine/Slider.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/VirtualCamera.h"
#include "petcare/PetCareAction.h"
#include "petcare/PettingDetector.h"

// Brushing with the built hairbrush: the pet walks to the brush spot and a bar fills over 6.5 s while
// the player holds the brush near its fur; every gain adds a quarter of itself to the saved
// cleanliness. The back arrow leaves, keeping what was gained. Positions are local to the bathroom's
// layout. Main thread.
class PetBrushing : public PetCareAction {
public:
    static constexpr float FillSeconds = 6.5f;
    static constexpr float CleanPerBar = 0.25f;
    static constexpr float OnTargetReach = 0.7f;  // sideways world units from the target
    static constexpr float BrushDepth = 5.35f;    // in front of the pet camera
    static constexpr float MinHeight = 10.4f, MaxHeight = 11.0f;
    static constexpr float MinDepth = 7.1f, MaxDepth = 8.0f;
    static constexpr Vector3 BrushRest{20.35f, 0.4f, -5.531f};
    static constexpr Vector3 PetSpot{20.6f, 0.0f, -3.3f};
    static constexpr Vector3 PetRest{20.05f, 0.0f, -3.3f};

    Ref<GameObject> hairbrush;
    Ref<GameObject> progressBar;
    Ref<GameObject> inMinigameHitbox;
    Ref<Slider> currentProgress;
    Ref<VirtualCamera> brushingCam;
    Ref<Camera> petCamera;
    Ref<PettingDetector> brushingDetector;
    Ref<ParticleSystem> hair;
    std::vector<Ref<ParticleSystem>> completeParticles;
    Ref<GameObject> hairbrushTransform;
    Ref<GameObject> petHolder;
    Ref<Button> endBrushingButton;
    RoutineHandle brushingRoutine = 0;
    float totalFill = 0.0f;
    float soundInterval = 0.2f;
    bool isCurrentlyBrushing = false;
    bool finishedBrushing = false;
    bool isPaused = false;
    bool inEndingAnim = false;
    bool letGoInEndingAnim = true;
    Vector3 brushTarget;

    PetCareActionType ActionType() const override { return PetCareActionType::Brush; }
    void OnSystemStart() override;
    void OnActionStarted() override;
    bool DidComplete() override;
    bool CanDoAction() override;
    void ShineObject() override;
    void ResetShine() override;

    void BrushButtonOnDrag(Vector2 previous, Vector2 current);
    void BrushButtonOnRelease();
    void BackArrowOnPressed();
    void StopAndStartProgress(bool start);
    void IncreaseProgress(float fill);
    void ReturnBrush();
    void EndBrushingAnim();
    void ReactivateUI();

private:
    Routine Brushing();
    void StartProgress();
    void StopProgress();
    Vector3 HairPosition() const;
    bool brushingSequenceRunning = false;
};
