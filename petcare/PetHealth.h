#pragma once
#include <array>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Routine.h"
#include "engine/VirtualCamera.h"
#include "engine/WrapMode.h"
#include "petcare/PetCareAction.h"

class MenuPetHealth;

// The bathroom's first-aid cabinet, the care action Health: opens its doors, moves to the treatment
// view and opens the health screen. Main thread.
class PetHealth : public PetCareAction {
public:
    static constexpr float DoorTurns = 0.33f;
    static constexpr float DoorSeconds = 1.3f;
    static constexpr float OpenWait = 1.5f;
    static constexpr float RestingShine = 0.5f;

    Ref<Button> openHealthMenuBtn;
    // The button's object, shown while the house shows the bathroom.
    Ref<GameObject> cabinetButton;
    Ref<VirtualCamera> cabinetCam;
    Ref<VirtualCamera> healthCam;
    Ref<GameObject> leftDoor, rightDoor;
    Ref<GameObject> petHolder;
    // The health screen this cabinet opens.
    Ref<MenuPetHealth> healthMenu;
    // The cabinet's own two shine materials, which the scene builder lists in shineMaterial.
    std::array<Material, 2> cabinetMaterials;
    // Whether the house's need was Health when the screen opened.
    bool openedForNeed = false;
    // The tired idle clip's own wrap mode, put back when the health screen closes.
    WrapMode tiredIdleLoop = WrapMode::Loop;

    PetCareActionType ActionType() const override { return PetCareActionType::Health; }
    void OnSystemStart() override;
    void OnActionStarted() override;
    void SlowUpdate() override;
    void ShineObject() override;
    void ResetShine() override;

    Routine TransitionToFirstAid();
    void ResetCamera();

protected:
    void Update() override;

private:
    bool buttonBound = false;
    bool shineWarned = false;
};
