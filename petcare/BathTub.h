#pragma once
#include <cstdint>
#include <vector>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/Quaternion.h"
#include "engine/Routine.h"
#include "engine/Slider.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/VirtualCamera.h"
#include "petcare/PetCareAction.h"
#include "runner/SwipeInputButton.h"

// The bath: the pet is lowered into the tub, the player soaps it until most of its foam bubbles show,
// then showers them off one by one; the last pop saves the pet clean. The back button leaves without
// saving. Positions are local to the bathroom's layout; times are TempData::time. Main thread.
class BathTub : public PetCareAction {
public:
    static constexpr float SoapSampleEvery = 0.15f;
    static constexpr float HesitationSeconds = 3.0f;
    static constexpr float SoapReach = 0.6f;
    static constexpr float SoapedShare = 0.8f;
    static constexpr float DragReach = 10.0f;
    static constexpr float ReturnSpeed = 5.0f;  // units per second
    static constexpr float SoapHeldZ = -0.69f;  // local depth of the soap while it is dragged
    static constexpr Vector3 SoapStart{0.315f, 0.36f, -0.84f};
    static constexpr Vector3 SoapItemsStart{1.455f, 0.0f, 2.04f};
    static constexpr Vector3 ShowerRest{0.0f, -1.25f, 0.0f};
    static constexpr Vector3 PetRest{20.05f, 0.0f, -3.3f};
    // The layer of the foam bubbles: the spray meets only these, the drags hit everything else.
    static constexpr int BubbleLayer = 21;

    Ref<VirtualCamera> bathCam;
    Ref<GameObject> soapBar;
    Ref<GameObject> showerHose;
    Ref<GameObject> closestBubble;
    Ref<GameObject> tutorialHand;
    std::vector<Ref<GameObject>> bubbleArray;
    Ref<ParticleSystem> showerParticle;
    std::vector<Ref<ParticleSystem>> completeParticles;
    Ref<GameObject> petHolder;
    Ref<GameObject> showerHead;
    Ref<GameObject> soap;
    Ref<GameObject> soapItemsHolder;
    Ref<Button> btnBath;
    Ref<Button> btnBack;
    Ref<SwipeInputButton> btnShowerDrag;
    Ref<SwipeInputButton> btnSoapDrag;
    Ref<Camera> petCamera;
    Material* matShower = nullptr;  // owned by the scene
    Material* matSoap = nullptr;
    Ref<LineRenderer> showerHosePipe;
    // What the player sees of the bath's course: the water falling while the spray plays, and a bar
    // of the phase's progress (the foam raised towards the share needed, then the foam washed off).
    Ref<GameObject> showerWater;
    Ref<Slider> progress;
    std::int32_t roomHitMask = -1;
    Vector3 originalSoapPosition;
    Vector3 originalSoapItemsPosition;
    Quaternion originalSoapRotation = Quaternion::identity();
    int activeBubbles = 0;
    bool showerIsBeingHeld = false;
    bool soapIsBeingHeld = false;
    bool finishedWashing = false;
    RoutineHandle soapUpPetRoutine = 0;
    RoutineHandle showerRoutine = 0;
    // Which phase runs; a phase's handle stays set until the bath ends.
    bool soapPhaseRunning = false;
    bool showerPhaseRunning = false;

    bool InverseShine() const override { return true; }
    PetCareActionType ActionType() const override { return PetCareActionType::Bath; }
    void OnSystemStart() override;
    void OnActionStarted() override;
    void OnActionEnd() override;
    bool DidComplete() override;
    bool CanDoAction() override;
    void ShineObject() override;
    void ResetShine() override;

    void ActivateAction();
    void ExitButtonOnPress();
    // Makes the pet fully dirty; for a debugging control.
    void ManualSpawn();
    void ShineMaterial(Material* material, const char* property, float from, float to);

    void StartSoap(const PointerEventData& eventData);
    void ReleaseSoap(const PointerEventData& eventData);
    void MoveSoap(const PointerEventData& eventData, Vector2 delta);
    void StartShower(const PointerEventData& eventData);
    void ReleaseShower(const PointerEventData* eventData);
    void MoveShower(const PointerEventData& eventData, Vector2 delta);

    int ShowingBubbles() const;
    // The bar's value: the soap phase's raised bubbles against those needed, then the shower's share
    // of the foam washed off since it started. Each is 0..1.
    static float SoapProgress(int raised, int total);
    static float ShowerProgress(int showing, int atStart);
    // The cleanliness the shower shows: the share of bubbles gone, from the level at its start to 1.
    // No bubbles at all counts as clean.
    static float ShownCleanliness(int showing, int total, float startLevel);

private:
    Routine WaitToSoapUpPet();
    Routine ShowerPetDown();
    void SoapSample();
    void ShowHand(Vector2 anchor);
    void HideHand();
    void UpdateHose();
    void ShowProgress(bool shown, float value);
    bool DragHit(Vector2 screenPoint, Vector3& point) const;
    float lastHeldTime = 0.0f;
    float showerStartLevel = 1.0f;
    int showerStartBubbles = 0;
};
